/*
 * Turns the words of a command into a request and the request into a PNG. RunFishViewCommand
 * parses and hands over to RenderFishingView, which mounts the river's volumes, points the shared
 * section map at the section, opens a scene where the angler stands and writes either the play
 * window's frame or the whole picture. The order matters: the section record, the map and the tile
 * pictures are read from the mounted volumes.
 */
#include "tools/data/fishing_view_png.h"

#include <cstdio>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_volume.h"
#include "tools/data/bitmap_png.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/river_section.h"
#include "world/section_map.h"

namespace {

constexpr const char* kUsage =
    "fishview INSTALL RIVER SECTION COLUMN ROW|start HEADING|water OUT.png [--play WxH] [--sky 0..2]";

}  // namespace

bool RenderFishingView(const FishingViewRequest& given, const std::string& out, std::string& error) {
  FishingViewRequest request = given;
  // With "start" the column and row are still 0 here and pass; the real ones are worked out once
  // the volumes are mounted.
  if (request.river < 1 || request.river > 49 || request.section < 0 || request.section > 9 || request.column < 0 ||
      request.column >= kSectionColumns || request.row < 0 || request.row >= kSectionRows) {
    error = "river 1..49, section 0..9, column 0..639 and row 0..479";
    return false;
  }
  if (!MountRiverVolumes(request.install, request.river, error)) return false;
  if (request.atStart) {
    RiverRecord record;
    if (!ReadRiverSection(request.river, request.section, record)) {
      error = RiverFileName(request.river, request.section) + ": cannot be read";
      TBUnmountAllVolumes();
      return false;
    }
    const TBPoint start = SectionStartPosition(record, request.section);
    request.column = ScreenColumnOf(start.x);
    request.row = ScreenRowOf(start.y);
  }
  // SectionCell takes no river or section, so the shared map has to be set before the cell is
  // looked up and the scene opened.
  CurrentSectionMap().SetSection(request.river, request.section);
  CurrentSectionMap().Invalidate();
  // An empty screen is only worth a note; the picture is still drawn.
  if (CellScreenNumber(SectionCell(request.column, request.row)) == 0) {
    std::fprintf(stderr, "pondara-data: note: screen (%d, %d) of section %d is empty\n", request.column, request.row,
                 request.section);
  }

  FishingViewScene scene;
  const bool play = request.playWidth > 0 && request.playHeight > 0;
  scene.SetPlaySize(play ? request.playWidth : kScreenSize, play ? request.playHeight : kScreenSize);
  // The middle of the screen in river pixels: with screens of 840, column 10 gives 10 * 840 + 420
  // = 8820.
  FishingViewScene::Stand stand{{request.column * kScreenSize + kScreenSize / 2, request.row * kScreenSize + kScreenSize / 2},
                                request.heading};
  // Replaces both the place and the heading, so it has to come before Open, which takes the final
  // stand.
  if (request.faceWater) stand = scene.StandFacingWater(stand.at, request.sky);
  if (!scene.Open(stand.at.x, stand.at.y, stand.heading, request.sky)) {
    error = "the tile pictures cannot be opened";
    return false;
  }
  TBPalette palette;
  if (!scene.LoadPalette(palette)) {
    error = "no palette for the pictures";
    return false;
  }
  bool written = false;
  if (play) {
    TBBuffer frame(scene.VisibleRect().w, scene.VisibleRect().h, true, 8);
    frame.Clear(0);
    scene.DrawFrame(frame);
    written = WriteBitmapPng(frame.AsBitmap(), &palette, out, error);
  } else {
    // DrawFrame is not used for the whole view, so the objects have to be put into the scene's own
    // picture before it is written.
    scene.DrawObjectsIntoPicture();
    written = WriteBitmapPng(scene.picture().AsBitmap(), &palette, out, error);
  }
  // The result is kept in written so that a failed write also closes the scene and then unmounts
  // the volumes.
  scene.Close();
  TBUnmountAllVolumes();
  return written;
}

int RunFishViewCommand(const CommandArgs& given) {
  // "start" stands for both the column and the row.
  CommandArgs args = given;
  FishingViewRequest request;
  // The short form has one word fewer; putting in a second "0" moves the heading to args[6] and
  // the output to args[7], as in the long form.
  if (args.size() > 4 && args[4] == "start") {
    request.atStart = true;
    args.insert(args.begin() + 5, "0");
    args[4] = "0";
  }
  // Eight words plus options in pairs make an even count, which also guarantees that args[i + 1]
  // exists in the option loop.
  if (args.size() < 8 || args.size() % 2 != 0) return ReportUsage(kUsage);
  request.install = args[1];
  if (!ParseIntArgument(args[2], request.river) || !ParseIntArgument(args[3], request.section) || !ParseIntArgument(args[4], request.column) ||
      !ParseIntArgument(args[5], request.row)) {
    return ReportUsage(kUsage);
  }
  if (args[6] == "water") {
    request.faceWater = true;
  } else if (!ParseIntArgument(args[6], request.heading)) {
    return ReportUsage(kUsage);
  }
  for (size_t i = 8; i < args.size(); i += 2) {
    if (args[i] == "--play") {
      if (std::sscanf(args[i + 1].c_str(), "%dx%d", &request.playWidth, &request.playHeight) != 2 ||
          request.playWidth <= 0 || request.playHeight <= 0) {
        return ReportUsage(kUsage);
      }
    } else if (args[i] != "--sky" || !ParseIntArgument(args[i + 1], request.sky) || request.sky < 0 || request.sky > 2) {
      return ReportUsage(kUsage);
    }
  }
  std::string error;
  // River, section, column and row ranges are checked in there, so a bad one is reported as a
  // failure, not with the usage text.
  if (!RenderFishingView(request, args[7], error)) return ReportFailure(error);
  return 0;
}
