// Content step "river-map": the river map screen ("TOPOMAP.ITF" over a planked table, the map's
// button and the strip of view buttons), and for every river one bitmap table "RMAP%02d.TBB"
// whose picture n is section n, drawn as a topographic map from the same section plans the
// section maps and flow files are written from: water by depth, white where it runs fast,
// contour lines climbing away from the river, the land tinted by its type, access points named.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"
#include "tools/data/river_course.h"
#include "tools/data/river_definitions.h"
#include "tools/data/screens_art.h"
#include "tools/data/screens_scenes.h"
#include "toolbox/graphics/tb_palette.h"
#include "world/river_map.h"

namespace {

using screens::ScreenDesign;

// The map's button: the section's 640 x 480 screens at a little under a pixel each.
constexpr TBRect kMapRect{32, 8, 576, 416};
constexpr int kFastSpeed = 10;     // course speed from which the water shows white
constexpr int kContourStep = 6;    // screens between contour lines
constexpr int kMarkerSize = 15;

// Land colours by type, low ground then high.
struct LandColours {
  Rgb low, high;
};
constexpr std::array<LandColours, rivers::kLandTypeCount> kLand = {{
    {{196, 160, 118}, {150, 96, 70}},   // canyon
    {{104, 140, 84}, {58, 92, 62}},     // conifer forest
    {{200, 190, 150}, {150, 150, 110}}, // gravel valley
    {{96, 150, 104}, {62, 110, 80}},    // coastal forest
    {{160, 196, 110}, {118, 160, 84}},  // spring meadow
    {{120, 132, 96}, {86, 100, 84}},    // boreal forest
    {{178, 190, 120}, {140, 150, 96}},  // lowland
}};
constexpr Rgb kShallow{132, 186, 214}, kDeep{24, 58, 120}, kFoam{236, 244, 248};
constexpr Rgb kContour{92, 64, 40}, kBeyond{226, 214, 186};

// Screens away from the course, 4-connected, capped.
std::vector<uint16_t> DistanceFromCourse(const rivers::SectionPlan& plan) {
  constexpr uint16_t kFar = 0xFFFF;
  std::vector<uint16_t> distance(plan.cells.size(), kFar);
  std::deque<std::pair<int, int>> queue;
  for (const rivers::CourseStep& step : plan.course) {
    distance[size_t(step.row) * kSectionColumns + step.column] = 0;
    queue.emplace_back(step.column, step.row);
  }
  constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
  while (!queue.empty()) {
    const auto [c, r] = queue.front();
    queue.pop_front();
    const uint16_t next = uint16_t(distance[size_t(r) * kSectionColumns + c] + 1);
    for (int k = 0; k < 4; ++k) {
      const int nc = c + kDx[k], nr = r + kDy[k];
      if (!rivers::SectionPlan::Inside(nc, nr)) continue;
      uint16_t& d = distance[size_t(nr) * kSectionColumns + nc];
      if (d != kFar) continue;
      d = next;
      queue.emplace_back(nc, nr);
    }
  }
  return distance;
}

// The cells under one pixel of the picture.
int CellStart(int pixel, int pixels, int cells) { return pixel * cells / pixels; }
int CellEnd(int pixel, int pixels, int cells) { return std::max(CellStart(pixel, pixels, cells) + 1, (pixel + 1) * cells / pixels); }

void DrawWaterAndLand(const rivers::SectionPlan& plan, Canvas& map) {
  const std::vector<uint16_t> distance = DistanceFromCourse(plan);
  const LandColours& land = kLand[size_t(std::clamp(plan.landType, 0, rivers::kLandTypeCount - 1))];
  for (int py = 0; py < map.Height(); ++py) {
    const int r0 = CellStart(py, map.Height(), kSectionRows), r1 = CellEnd(py, map.Height(), kSectionRows);
    for (int px = 0; px < map.Width(); ++px) {
      const int c0 = CellStart(px, map.Width(), kSectionColumns), c1 = CellEnd(px, map.Width(), kSectionColumns);
      // Water wins the pixel so that a one-screen river never breaks up.
      int water = -1, speed = 0, nearest = 0xFFFF, screens = 0;
      // The footprint grows by a screen all round so that the river reads two pixels wide.
      for (int r = std::max(r0 - 1, 0); r < std::min(r1 + 1, kSectionRows); ++r)
        for (int c = std::max(c0 - 1, 0); c < std::min(c1 + 1, kSectionColumns); ++c) {
          const rivers::PlacedScreen& cell = plan.At(c, r);
          const int d = distance[size_t(r) * kSectionColumns + c];
          nearest = std::min(nearest, d);
          if (cell.screen) ++screens;
          if (d == 0) {
            water = std::max(water, int(cell.depthSteps));
            speed = std::max(speed, int(cell.speed));
          }
        }
      if (water >= 0) {
        const Rgb deep = Mix(kShallow, kDeep, Clamp01(float(water) / 6.f));
        const Rgb c = speed >= kFastSpeed ? Mix(deep, kFoam, 0.75f) : deep;
        map.Color(px, py) = c;
        map.Material(px, py) = screens::kRiver;
        continue;
      }
      const float height = Clamp01(float(nearest) / 120.f);
      Rgb c = Mix(land.low, land.high, height);
      // Hill shading from a gentle noise, so the ground is not flat paint.
      c = c * (0.92f + 0.16f * PeriodicFractal(float(px) / 40.f, float(py) / 40.f, 64, 64, 3, uint32_t(plan.section + 7)));
      if (screens == 0) c = Mix(c, kBeyond, 0.55f);
      const bool contour = nearest % kContourStep == 0 && nearest / kContourStep > 0 &&
                           (px == 0 || CellStart(px - 1, map.Width(), kSectionColumns) == c0 || (px + py) % 2 == 0);
      if (contour) c = Mix(c, kContour, 0.55f);
      map.Color(px, py) = c;
      map.Material(px, py) = screens::kHills;
    }
  }
}

void DrawAccessPoints(const rivers::SectionPlan& plan, Canvas& map, DataSet& data) {
  for (const rivers::SectionPlan::Access& access : plan.access) {
    const float x = (access.column + 0.5f) * float(map.Width()) / kSectionColumns;
    const float y = (access.row + 0.5f) * float(map.Height()) / kSectionRows;
    map.Disc(x, y, 4.5f, 1.f, {60, 30, 20}, 1.f, screens::kLetters);
    map.Disc(x, y, 2.5f, 1.f, {240, 220, 120}, 1.f, screens::kLetters);
    if (!access.place) continue;
    TextMask label;
    if (!RenderTextMask("Garamond", 700, 16, access.place->name, 0, 2, label)) {
      data.Fail("river-map: no serif face for the access point names (is fonts-ebgaramond installed?)");
      return;
    }
    // Above the point, kept inside the map.
    const float centre = std::clamp(x, label.width / 2.f, map.Width() - label.width / 2.f);
    const float top = y - 8 - label.height < 0 ? y + 8 : y - 8 - label.height;
    screens::DrawLettering(map, label, centre, top);
  }
}

Canvas SectionPicture(const rivers::SectionPlan& plan, DataSet& data) {
  Canvas map(kMapRect.w, kMapRect.h);
  DrawWaterAndLand(plan, map);
  DrawAccessPoints(plan, map, data);
  return map;
}

// The margins beside the map hold its legend: the water deep to shallow and white, and every
// land type low to high. They also give the screen's palette every colour the maps use.
void DrawLegend(Canvas& picture) {
  const int top = kMapRect.y, height = kMapRect.h;
  for (int y = 0; y < height; ++y) {
    const float t = float(y) / float(height - 1);
    const Rgb water = t < 0.8f ? Mix(kDeep, kShallow, t / 0.8f) : Mix(kShallow, kFoam, (t - 0.8f) / 0.2f);
    for (int x = 6; x < kMapRect.x - 6; ++x) {
      picture.Color(x, top + y) = water;
      picture.Material(x, top + y) = screens::kRiver;
    }
    const int type = std::min(rivers::kLandTypeCount - 1, y * rivers::kLandTypeCount / height);
    const float band = float(y - type * height / rivers::kLandTypeCount) / float(height / rivers::kLandTypeCount);
    const Rgb ground = Mix(kLand[size_t(type)].low, kLand[size_t(type)].high, Clamp01(band));
    for (int x = kMapRect.Right() + 6; x < screens::kWidth - 6; ++x) {
      picture.Color(x, top + y) = x % 7 == 0 ? Mix(ground, kContour, 0.55f) : Mix(ground, kBeyond, (x % 3) * 0.2f);
      picture.Material(x, top + y) = screens::kHills;
    }
  }
}

bool MapScreen(const Canvas& firstSection, ScreenDesign& s) {
  s.base_name = "TOPOMAP";
  s.interface_file = kRiverMapInterface;
  s.palette_file = kRiverMapPalette;
  s.picture = screens::MapTable();
  DrawLegend(s.picture);
  for (int y = 0; y < kMapRect.h; ++y)
    for (int x = 0; x < kMapRect.w; ++x) {
      s.picture.Color(kMapRect.x + x, kMapRect.y + y) = firstSection.Color(x, y);
      s.picture.Material(kMapRect.x + x, kMapRect.y + y) = firstSection.Material(x, y);
    }
  s.panels.push_back({"map", kMapRect});
  constexpr int kTop = 430, kHeight = 46, kGap = 6;
  struct Sign {
    const char* name;
    const char* label;
    int width;
  };
  constexpr Sign kSigns[] = {{"travel", "Navigate", 104}, {"previous-section", "Upstream", 108},
                             {"next-section", "Downstream", 128}, {"fish", "Fish", 76},
                             {"boat", "Boat", 76},          {"bank-step", "Bank", 76}};
  int total = -kGap;
  for (const Sign& sign : kSigns) total += sign.width + kGap;
  int x = (screens::kWidth - total) / 2;
  uint32_t order = 1;
  for (const Sign& sign : kSigns) {
    s.buttons.push_back({sign.name, sign.label, {x, kTop, sign.width, kHeight}, 0, order++});
    x += sign.width + kGap;
  }
  return true;
}

// The palette entries each material may take, as the screen's own pictures were made.
std::vector<std::vector<int>> MapCandidates() {
  namespace plan = palette_plan;
  const std::vector<int> water = Indices({{plan::kDeepWater.first, 16}, {plan::kWater.first, plan::kWater.count}});
  const std::vector<int> land =
      Indices({{plan::kBank.first, plan::kBank.count}, {plan::kFoliage.first, plan::kFoliage.count}});
  const std::vector<int> letters = Indices({{plan::kFish.first, plan::kFish.count},
                                            {plan::kSkin.first, plan::kSkin.count},
                                            {plan::kInterface.first, plan::kInterface.count}});
  std::vector<std::vector<int>> candidates(screens::kMaterialCount, land);
  candidates[screens::kRiver] = water;
  for (int m : {int(screens::kLetters), int(screens::kWood), int(screens::kBrass), int(screens::kPaper)}) {
    candidates[size_t(m)] = letters;
  }
  return candidates;
}

// A red ring with a white heart on index 0.
BitmapPicture MarkerPicture() {
  BitmapPicture marker(kMarkerSize, kMarkerSize, 1);
  const float centre = (kMarkerSize - 1) / 2.f;
  for (int y = 0; y < kMarkerSize; ++y)
    for (int x = 0; x < kMarkerSize; ++x) {
      const float d = std::hypot(float(x) - centre, float(y) - centre);
      uint8_t index = 0;
      if (d <= 2.2f) index = uint8_t(palette_plan::kInterfaceGreys + 15);
      else if (d <= 4.5f) index = uint8_t(palette_plan::kInterfaceRed + 2);
      else if (d <= 7.2f) index = uint8_t(palette_plan::kInterfaceGreys);
      marker.Row(y)[x] = index;
    }
  return marker;
}

}  // namespace

void AddRiverMapContent(DataSet& data) {
  std::vector<ScreenId> ids;
  std::string error;
  if (!ReadScreenIds(ids, error)) return data.Fail(error);
  const std::vector<rivers::RiverDefinition>& definitions = rivers::RiverDefinitions();
  if (definitions.empty()) return;
  ScreenDesign design;
  const auto first = rivers::LayOutRiver(definitions.front());
  if (!MapScreen(SectionPicture(first[0], data), design) ||
      !screens::AddScreen(design, ScreenIdRegistry(std::move(ids)), data)) {
    return;
  }
  const std::string& paletteBytes = data.resource_entries[kRiverMapPalette];
  TBPalette palette;
  if (!palette.LoadFromBytes({reinterpret_cast<const uint8_t*>(paletteBytes.data()), paletteBytes.size()},
                             kRiverMapPalette)) {
    data.Fail("river-map: the map's palette cannot be read back");
    return;
  }
  CanvasQuantizer quantizer(palette, MapCandidates(), 10);
  for (const rivers::RiverDefinition& river : definitions) {
    std::vector<BitmapPicture> sections;
    for (const rivers::SectionPlan& plan : rivers::LayOutRiver(river)) {
      sections.push_back(quantizer.Picture(SectionPicture(plan, data), {0, 0, kMapRect.w, kMapRect.h},
                                           {kMapRect.x, kMapRect.y}));
    }
    std::string bytes;
    if (!WriteTbb(sections, &palette, bytes)) {
      data.Fail("river-map: " + RiverMapPictureName(river.number) + " cannot be written");
      return;
    }
    data.AddResource(RiverMapPictureName(river.number), std::move(bytes));
  }
  const BitmapPicture marker = MarkerPicture();
  std::string bytes;
  if (!WriteTbb(std::span(&marker, 1), &palette, bytes)) {
    data.Fail("river-map: the marker cannot be written");
    return;
  }
  data.AddResource(kRiverMapMarker, std::move(bytes));
}
