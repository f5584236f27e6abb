#include "tools/data/course_map_png.h"

#include <algorithm>

#include "tools/data/bitmap_png.h"
#include "world/flow_file.h"
#include "world/section_map.h"
#include "world/world_coords.h"

namespace {

constexpr const char* kUsage = "coursemap INSTALL RIVER SECTION OUT.png [--scale N]";
constexpr int kMaxScale = 4;

uint8_t MapColour(uint32_t cell, int courseSpeed) {
  const bool water = CellCoarseDepth(cell) > 0;
  if (courseSpeed >= kFastWaterSpeed && water) return kCourseMapFast;
  if (courseSpeed > 0 && !water) return kCourseMapStray;
  if (water) return uint8_t(kCourseMapWater + (cell >> 28) - 1);
  return CellScreenNumber(cell) != 0 ? kCourseMapLand : kCourseMapNoScreen;
}

}  // namespace

TBPalette CourseMapPalette() {
  TBPaletteEntry entries[19];
  entries[kCourseMapNoScreen] = {40, 40, 40, 0};
  entries[kCourseMapLand] = {128, 150, 96, 0};
  for (int step = 1; step <= 15; ++step) {
    // Shallow water pale, deep water dark.
    entries[kCourseMapWater + step - 1] = {uint8_t(180 - step * 11), uint8_t(220 - step * 12), uint8_t(250 - step * 8), 0};
  }
  entries[kCourseMapFast] = {230, 50, 40, 0};
  entries[kCourseMapStray] = {250, 220, 40, 0};
  return TBPalette(entries, 0, 19);
}

BitmapPicture CourseMapPicture(const std::function<uint32_t(int, int)>& cell, const FlowMap& flow, int scale) {
  scale = std::clamp(scale, 1, kMaxScale);
  BitmapPicture picture(kSectionColumns * scale, kSectionRows * scale, 1);
  for (int row = 0; row < kSectionRows; ++row) {
    for (int column = 0; column < kSectionColumns; ++column) {
      const uint8_t colour = MapColour(cell(column, row), flow.Speed(column, row));
      for (int y = 0; y < scale; ++y) std::fill_n(picture.Row(row * scale + y) + column * scale, scale, colour);
    }
  }
  return picture;
}

int RunCourseMapCommand(const CommandArgs& args) {
  if (args.size() != 5 && args.size() != 7) return ReportUsage(kUsage);
  int river = 0;
  int section = 0;
  int scale = 1;
  if (!ParseIntArgument(args[2], river) || !ParseIntArgument(args[3], section) || section < 0 ||
      section >= kRiverSections) {
    return ReportUsage(kUsage);
  }
  if (args.size() == 7 && (args[5] != "--scale" || !ParseIntArgument(args[6], scale) || scale < 1 || scale > kMaxScale)) {
    return ReportUsage(kUsage);
  }
  std::string error;
  if (!MountRiverVolumes(args[1], river, error)) return ReportFailure(error);
  FlowMap flow;
  if (!ReadFlowFile(FlowFileName(river, section), flow)) {
    return ReportFailure(FlowFileName(river, section) + ": missing or not 307200 bytes");
  }
  CurrentSectionMap().SetSection(river, section);
  CurrentSectionMap().Invalidate();
  const BitmapPicture picture = CourseMapPicture(SectionCell, flow, scale);
  const TBPalette palette = CourseMapPalette();
  if (!WriteBitmapPng(picture.View(), &palette, args[4], error)) return ReportFailure(error);
  return 0;
}
