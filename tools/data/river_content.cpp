/*
 * Turns river definitions into the game's files. The screens of all rivers are composed first,
 * which also collects the tiles they use; then each river is laid out on a thread of its own,
 * while another thread may draw the shared tiles. The workers fill only their own results, and the
 * calling thread packs these into the data set after joining them. A failure is recorded there
 * with Fail and ends the work early.
 */
#include "tools/data/river_content.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "tools/data/palette_plan.h"
#include "tools/data/res_writer.h"
#include "tools/data/river_course.h"
#include "tools/data/river_record.h"
#include "tools/data/river_objects.h"
#include "tools/data/river_screens.h"
#include "tools/data/whitecaps.h"
#include "tools/data/volume_writer.h"
#include "world/depth.h"
#include "world/flow_file.h"
#include "world/section_joins.h"
#include "world/section_map.h"

namespace rivers {
namespace {

constexpr const char* kTileSets[kSkyKinds] = {"tbcr.bmp", "tbpr.bmp", "tbsr.bmp"};

std::vector<uint32_t> SectionMapCells(const SectionPlan& plan) {
  std::vector<uint32_t> cells(plan.cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const PlacedScreen& p = plan.cells[i];
    SectionCellFields f;
    f.screen = p.screen;
    f.orientation = p.rotation;
    f.currentSpeed = p.speed;
    // Keeps the top four bits of the 16-bit direction: 16384 becomes 4 and 65535 becomes 15.
    f.currentDirection = uint8_t((p.direction / 4096) & 15);
    f.coarseDepth = p.depthSteps;
    cells[i] = p.screen ? EncodeSectionCell(f) : 0;
  }
  return cells;
}

// Only course cells get an entry. The speed comes from the same placed screens as in
// SectionMapCells, so the two files agree on it.
FlowMap SectionFlow(const SectionPlan& plan) {
  FlowMap map;
  for (const CourseStep& step : plan.course) {
    const PlacedScreen& p = plan.At(step.column, step.row);
    map.Set(step.column, step.row, p.speed, p.direction);
  }
  return map;
}

// The screen's depth factors as they lie on the map, turned like the screen.
uint8_t TurnedDepth(const ComposedScreen& screen, int rotation, int x, int y) {
  constexpr int last = kDepthPixelsPerScreen - 1;
  int fx = x, fy = y;  // the file pixel that lands on (x, y)
  // Looks back from the map to the file, so each map pixel gets exactly one value. Rotation counts
  // 4 per quarter turn clockwise: at 4, map pixel (0, 0) takes file pixel (0, last), the bottom
  // left corner.
  switch (rotation) {
    case 4: fx = y; fy = last - x; break;
    case 8: fx = last - x; fy = last - y; break;
    case 12: fx = last - y; fy = x; break;
    default: break;
  }
  return screen.depth[size_t(fy * kDepthPixelsPerScreen + fx)];
}

// Cuts the section into square blocks of screens and makes one picture for a block in which some
// screen has depth. The pixels stay unallocated until the first such screen is drawn, so an empty
// picture marks a block that needs no entry.
void AddDepthPictures(int river, const SectionPlan& plan, const std::vector<ComposedScreen>& shared,
                      const std::vector<ComposedScreen>& specials, const TBPalette& palette,
                      std::vector<std::pair<std::string, std::string>>& out) {
  for (int br = 0; br * kDepthBlockScreens < kSectionRows; ++br)
    for (int bc = 0; bc * kDepthBlockScreens < kSectionColumns; ++bc) {
      BitmapPicture picture;
      for (int r = 0; r < kDepthBlockScreens; ++r)
        for (int c = 0; c < kDepthBlockScreens; ++c) {
          const int column = bc * kDepthBlockScreens + c, row = br * kDepthBlockScreens + r;
          if (!SectionPlan::Inside(column, row)) continue;
          const PlacedScreen& p = plan.At(column, row);
          if (p.depthSteps == 0 || p.screen == 0) continue;
          const bool special = p.screen > kSpecialScreenBase;
          // Numbers count from one in both libraries, with the river's own screens above
          // kSpecialScreenBase: shared screen 7 is index 6, and kSpecialScreenBase + 2 is index 1.
          const size_t index = size_t(p.screen - (special ? kSpecialScreenBase : 0) - 1);
          const std::vector<ComposedScreen>& library = special ? specials : shared;
          if (index >= library.size()) continue;
          if (picture.pixels.empty()) {
            picture = BitmapPicture(kDepthBlockPixels, kDepthBlockPixels, 1);
            std::fill(picture.pixels.begin(), picture.pixels.end(), kNoDepthDetail);
          }
          for (int y = 0; y < kDepthPixelsPerScreen; ++y)
            for (int x = 0; x < kDepthPixelsPerScreen; ++x)
              picture.Row(r * kDepthPixelsPerScreen + y)[c * kDepthPixelsPerScreen + x] =
                  TurnedDepth(library[index], p.rotation, x, y);
        }
      if (picture.pixels.empty()) continue;
      std::string bytes;
      if (WriteTbb(std::span(&picture, 1), &palette, bytes))
        out.emplace_back(DepthPictureName(river, plan.section, bc, br), std::move(bytes));
    }
}

std::vector<ScreenRecord> Records(const std::vector<ComposedScreen>& screens) {
  std::vector<ScreenRecord> records;
  for (const ComposedScreen& s : screens) records.push_back(s.record);
  return records;
}

// One river's volume entries.
struct RiverFiles {
  std::vector<std::pair<std::string, std::string>> entries;
  std::string error;
};

// Runs on a worker thread: it only reads its shared arguments and writes to `files`, which belongs
// to this river. An error leaves the entries incomplete, so the caller looks at `error` before
// packing.
void BuildRiver(const RiverDefinition& river, const std::vector<ComposedScreen>& shared,
                const std::vector<ComposedScreen>& specials, const TBPalette& palette, RiverFiles& files) {
  const std::array<SectionPlan, kSections> plans = LayOutRiver(river);
  for (const SectionPlan& plan : plans) {
    const int s = plan.section;
    files.entries.emplace_back(RiverFileNameOf(river.number, s), RiverFileBytes(river, plans, s));
    std::string map;
    if (!WriteSectionMap(SectionMapCells(plan), map)) {
      files.error = SectionMapFileName(river.number, s) + ": the section map cannot be written";
      return;
    }
    files.entries.emplace_back(SectionMapFileName(river.number, s), std::move(map));
    files.entries.emplace_back(FlowFileName(river.number, s), FlowFileBytes(SectionFlow(plan)));
    AddDepthPictures(river.number, plan, shared, specials, palette, files.entries);
  }
  char name[32];
  std::snprintf(name, sizeof name, "rspcl%02d.scr", river.number);
  files.entries.emplace_back(name, WriteScreenLibrary(Records(specials)));
}

// The descriptions of the river selection screen, one block after the (river + 1)-th "@" line.
bool AddDescriptions(const std::vector<RiverDefinition>& rivers, DataSet& data) {
  int last = 0;
  for (const RiverDefinition& r : rivers) last = std::max(last, r.number);
  std::vector<std::string> lines;
  // Numbers without a river still get their "@" line, because a block is found by counting those
  // lines: with river 3 alone, @0 to @3 are written and the text follows @3.
  for (int n = 0; n <= last; ++n) {
    lines.push_back("@" + std::to_string(n));
    for (const RiverDefinition& r : rivers) {
      if (r.number != n) continue;
      size_t start = 0;
      // Splits at line feeds. The `<=` lets the part after the last one through even when it is
      // empty: "a\n" gives "a" and "", and an empty description gives one empty line.
      while (start <= r.description.size()) {
        const size_t end = std::min(r.description.find('\n', start), r.description.size());
        lines.push_back(r.description.substr(start, end - start));
        start = end + 1;
      }
    }
  }
  std::string descriptions, error;
  if (!WriteResText(lines, descriptions, error)) {
    data.Fail("lakecdtn.res: " + error);
    return false;
  }
  data.AddResource("lakecdtn.res", std::move(descriptions));
  return true;
}

// The screens the rivers are laid out from: the shared library and each river's own, with every
// tile they use in the atlas.
struct RiverScreens {
  TileAtlas atlas;
  std::vector<ComposedScreen> shared;
  std::vector<std::vector<ComposedScreen>> specials;
};

// specials[i] belongs to rivers[i]. LandTypesInUse fixes the order of a river's own screens, and
// LayOutRiver works out their numbers from the same list.
RiverScreens ComposeRiverScreens(const std::vector<RiverDefinition>& rivers) {
  RiverScreens screens;
  screens.shared = ComposeSharedLibrary(screens.atlas);
  for (const RiverDefinition& r : rivers)
    screens.specials.push_back(ComposeSpecialScreens(LandTypesInUse(r), r.number, screens.atlas));
  return screens;
}

// Each river's volume, the section joins and the descriptions; false when one cannot be made.
bool AddRiverFiles(const std::vector<RiverDefinition>& rivers, const RiverScreens& screens, const TBPalette& palette,
                   DataSet& data) {
  // The rivers are independent of each other: one thread each, joined in river order.
  std::vector<RiverFiles> files(rivers.size());
  // `files` has its full size before the first thread starts, so no element moves while a worker
  // writes to it. Each worker takes `i` by value, since the loop goes on changing it.
  std::vector<std::thread> workers;
  for (size_t i = 0; i < rivers.size(); ++i)
    workers.emplace_back([&, i] { BuildRiver(rivers[i], screens.shared, screens.specials[i], palette, files[i]); });
  for (std::thread& w : workers) w.join();

  for (size_t i = 0; i < rivers.size(); ++i) {
    std::string volume, error;
    if (!files[i].error.empty() || !PackVolume(files[i].entries, {}, volume, error)) {
      data.Fail(RiverVolumeName(rivers[i].number) + ": " + (files[i].error.empty() ? error : files[i].error));
      return false;
    }
    data.install_files[RiverVolumeName(rivers[i].number)] = std::move(volume);
  }
  SectionJoins joins;
  int last = 0;
  for (const RiverDefinition& r : rivers) {
    for (int j = 0; j < kJoinsPerRiver; ++j) joins.Set(r.number, j, SectionEdge(r.joinEdge));
    last = std::max(last, r.number);
  }
  data.AddResource(kSectionJoinsFile, SectionJoinsText(joins, last + 1));
  return AddDescriptions(rivers, data);
}

}  // namespace

// The width of 2 pads with a space: river 3 gives "RIVER 3.TBV" and river 12 gives "RIVER12.TBV".
std::string RiverVolumeName(int river) {
  char name[16];
  std::snprintf(name, sizeof name, "RIVER%2u.TBV", unsigned(river));
  return name;
}

void AddRiverVolumes(const std::vector<RiverDefinition>& rivers, DataSet& data) {
  const TBPalette palette = FishingPalette();
  // The screens are composed here too, because the depth pictures and the river's own library are
  // made from them; the atlas is filled but not drawn. A failure shows only in `data`.
  AddRiverFiles(rivers, ComposeRiverScreens(rivers), palette, data);
}

void AddRivers(const std::vector<RiverDefinition>& rivers, DataSet& data) {
  const TBPalette palette = FishingPalette();
  const RiverScreens screens = ComposeRiverScreens(rivers);
  // The tiles are drawn while the rivers are built.
  std::array<std::vector<BitmapPicture>, kSkyKinds> tiles;
  std::vector<BitmapPicture> overlays;
  // The atlas is complete and only read from here on. `tiles` and `overlays` belong to the artist
  // thread until the join.
  std::thread artist([&] {
    tiles = RenderTiles(screens.atlas.Keys(), palette);
    overlays = RenderOverlays(palette);
  });
  const bool built = AddRiverFiles(rivers, screens, palette, data);
  // Must come before the early return: destroying a std::thread that is still joinable ends the
  // program, and the artist uses these locals by reference.
  artist.join();
  if (!built) return;

  data.AddResource("screensr.scr", WriteScreenLibrary(Records(screens.shared)));
  for (int sky = 0; sky < kSkyKinds; ++sky) {
    std::string bytes;
    if (!WriteTbb(tiles[size_t(sky)], &palette, bytes)) {
      data.Fail(std::string(kTileSets[sky]) + ": the tiles cannot be written");
      return;
    }
    data.AddResource(kTileSets[sky], std::move(bytes));
  }
  std::string overlayBytes;
  if (!WriteTbb(overlays, &palette, overlayBytes)) {
    data.Fail("tt.bmp: the overlays cannot be written");
    return;
  }
  data.AddResource("tt.bmp", std::move(overlayBytes));
  AddRiverObjects(data);
  AddWhitecaps(data);
}

}  // namespace rivers

void AddRiverContent(DataSet& data) { rivers::AddRivers(rivers::RiverDefinitions(), data); }
