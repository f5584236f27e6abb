/*
 * Draws one section of a river as a map, one square of a single colour for each cell. The cell's
 * depth and screen number and the flow's speed at the same column and row together choose the
 * colour. The command checks its arguments, mounts the volumes, reads the flow and selects the
 * section before it draws, as each of these depends on the one before.
 */
#include "tools/data/course_map_png.h"

#include <algorithm>

#include "tools/data/bitmap_png.h"
#include "world/flow_file.h"
#include "world/section_map.h"
#include "world/world_coords.h"

namespace {

constexpr const char* kUsage = "coursemap INSTALL RIVER SECTION OUT.png [--scale N] [--area COLUMN ROW WIDTH HEIGHT]";

// The options after OUT.png; false for anything else.
bool ParseOptions(const CommandArgs& args, size_t first, int& scale, CourseMapArea& area) {
  // Each option moves past itself and its values, two arguments or five. An option with too few
  // values left falls through to the final false, and a repeated option overrides the earlier one.
  for (size_t i = first; i < args.size();) {
    if (args[i] == "--scale" && i + 1 < args.size()) {
      if (!ParseIntArgument(args[i + 1], scale) || scale < 1 || scale > kCourseMapMaxSide) return false;
      i += 2;
    } else if (args[i] == "--area" && i + 4 < args.size()) {
      // Only the start must lie inside the section. A width or height reaching past the edge is
      // accepted and cut down when the picture is made.
      if (!ParseIntArgument(args[i + 1], area.column) || !ParseIntArgument(args[i + 2], area.row) ||
          !ParseIntArgument(args[i + 3], area.columns) || !ParseIntArgument(args[i + 4], area.rows) ||
          area.column < 0 || area.row < 0 || area.column >= kSectionColumns || area.row >= kSectionRows ||
          area.columns < 1 || area.rows < 1) {
        return false;
      }
      i += 5;
    } else {
      return false;
    }
  }
  return true;
}

// The tests run by priority: fast water hides its depth, and any flow on a cell without water is
// marked as stray. Slow or still water shows its depth, and the rest is land or a cell with no
// screen.
uint8_t MapColour(uint32_t cell, int courseSpeed) {
  const bool water = CellCoarseDepth(cell) > 0;
  if (courseSpeed >= kFastWaterSpeed && water) return kCourseMapFast;
  if (courseSpeed > 0 && !water) return kCourseMapStray;
  // The top four bits are the depth step, 1 to 15 for water; step 3 gives kCourseMapWater + 2. A
  // step of 0 would land below the water colours.
  if (water) return uint8_t(kCourseMapWater + (cell >> 28) - 1);
  return CellScreenNumber(cell) != 0 ? kCourseMapLand : kCourseMapNoScreen;
}

}  // namespace

TBPalette CourseMapPalette() {
  // Four single colours and fifteen water steps make 19, so the colour constants have to stay
  // within 0 to 18.
  TBPaletteEntry entries[19];
  entries[kCourseMapNoScreen] = {40, 40, 40, 0};
  entries[kCourseMapLand] = {128, 150, 96, 0};
  // Step 1 gives (169, 208, 242) and step 15 gives (15, 40, 130), so no channel drops below zero
  // and wraps in the cast.
  for (int step = 1; step <= 15; ++step) {
    // Shallow water pale, deep water dark.
    entries[kCourseMapWater + step - 1] = {uint8_t(180 - step * 11), uint8_t(220 - step * 12), uint8_t(250 - step * 8), 0};
  }
  entries[kCourseMapFast] = {230, 50, 40, 0};
  entries[kCourseMapStray] = {250, 220, 40, 0};
  return TBPalette(entries, 0, 19);
}

BitmapPicture CourseMapPicture(const std::function<uint32_t(int, int)>& cell, const FlowMap& flow, CourseMapArea area,
                               int scale) {
  // The start is clamped before the size, which leaves at least one column and one row and keeps
  // the limits below valid.
  area.column = std::clamp(area.column, 0, kSectionColumns - 1);
  area.row = std::clamp(area.row, 0, kSectionRows - 1);
  area.columns = std::clamp(area.columns, 1, kSectionColumns - area.column);
  area.rows = std::clamp(area.rows, 1, kSectionRows - area.row);
  // The longer side times the scale stays within kCourseMapMaxSide. The inner maximum keeps the
  // upper limit at 1 when the area alone is larger than that, since clamp needs its limits in
  // order.
  scale = std::clamp(scale, 1, std::max(1, kCourseMapMaxSide / std::max(area.columns, area.rows)));
  BitmapPicture picture(area.columns * scale, area.rows * scale, 1);
  for (int r = 0; r < area.rows; ++r) {
    for (int c = 0; c < area.columns; ++c) {
      const int column = area.column + c, row = area.row + r;
      const uint8_t colour = MapColour(cell(column, row), flow.Speed(column, row));
      for (int y = 0; y < scale; ++y) std::fill_n(picture.Row(r * scale + y) + c * scale, scale, colour);
    }
  }
  return picture;
}

int RunCourseMapCommand(const CommandArgs& args) {
  // The subcommand's name counts as the first argument, so the four required ones make five and
  // the options start at index 5.
  if (args.size() < 5) return ReportUsage(kUsage);
  int river = 0;
  int section = 0;
  int scale = 1;
  CourseMapArea area;
  if (!ParseIntArgument(args[2], river) || !ParseIntArgument(args[3], section) || section < 0 ||
      section >= kRiverSections || !ParseOptions(args, 5, scale, area)) {
    return ReportUsage(kUsage);
  }
  std::string error;
  if (!MountRiverVolumes(args[1], river, error)) return ReportFailure(error);
  FlowMap flow;
  if (!ReadFlowFile(FlowFileName(river, section), flow)) {
    return ReportFailure(FlowFileName(river, section) + ": missing or not 307200 bytes");
  }
  // SectionCell is given only a column and a row, so the current section map must be on this river
  // and section before the picture is drawn.
  CurrentSectionMap().SetSection(river, section);
  CurrentSectionMap().Invalidate();
  const BitmapPicture picture = CourseMapPicture(SectionCell, flow, area, scale);
  const TBPalette palette = CourseMapPalette();
  if (!WriteBitmapPng(picture.View(), &palette, args[4], error)) return ReportFailure(error);
  return 0;
}
