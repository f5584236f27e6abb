// The game palette, laid out by the palette plan.
#include <initializer_list>

#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

namespace {
using palette_plan::Range;

struct Rgb {
  int r, g, b;
};

// Collects colours by index until Palette() hands them on. Setting an index again replaces its
// colour, and no index is checked, so callers must stay within 0 to 255.
class PaletteBuilder {
 public:
  // Channels are cut to eight bits. Blends from Ramp lie between two stops, so they fit whenever
  // the stops do.
  void Set(int index, Rgb c) { entries_[index] = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 0}; }

  // count colours from index on, passing evenly through the given stops.
  void Ramp(int index, int count, std::initializer_list<Rgb> stops) {
    const Rgb* s = stops.begin();
    // At least one stop is needed: a single one gives a flat run of that colour.
    const int segments = int(stops.size()) - 1;
    for (int i = 0; i < count; ++i) {
      if (segments == 0) {
        Set(index + i, s[0]);
        continue;
      }
      // Position along the stops in 1/1000ths.
      const int t = count == 1 ? 0 : i * segments * 1000 / (count - 1);
      // With 4 colours and 2 stops, t runs 0, 333, 666, 1000. Capping seg at segments - 1 keeps
      // s[seg + 1] inside the stops and makes f 1000 at the end, so the last colour is exactly the
      // last stop.
      const int seg = t / 1000 < segments ? t / 1000 : segments - 1;
      const int f = t - seg * 1000;
      const Rgb a = s[seg];
      const Rgb b = s[seg + 1];
      // Division drops the fraction: the second interface red has f = 333, so its red is 96 + 124
      // * 333 / 1000 = 137. Inner stops may fall between entries: 8 colours over 3 stops step from
      // t = 857 to 1142.
      Set(index + i, {a.r + (b.r - a.r) * f / 1000, a.g + (b.g - a.g) * f / 1000, a.b + (b.b - a.b) * f / 1000});
    }
  }
  void Ramp(Range range, std::initializer_list<Rgb> stops) { Ramp(range.first, range.count, stops); }

  TBPalette Palette() const { return TBPalette(entries_, 0, kTBPaletteSize); }

 private:
  // Starts zeroed, so an index that no step sets would stay black. The plan's ranges cover all 256
  // without a gap.
  TBPaletteEntry entries_[kTBPaletteSize] = {};
};

void StandardColors(PaletteBuilder& p) {
  const Rgb low[10] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                       {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  const Rgb high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
  for (int i = 0; i < 10; ++i) {
    p.Set(palette_plan::kReservedLow[i], low[i]);
    p.Set(palette_plan::kReservedHigh[i], high[i]);
  }
}

void InterfaceColors(PaletteBuilder& p) {
  using namespace palette_plan;
  // The literal counts must match the gaps between the plan's constants, as 51 - 35 = 16 for the
  // greys; a longer ramp would run into the next role's indices.
  p.Ramp(kInterfaceGreys, 16, {{8, 8, 8}, {248, 248, 244}});
  p.Ramp(kInterfaceWood, 8, {{52, 30, 14}, {124, 80, 42}, {212, 170, 112}});
  p.Ramp(kInterfaceGold, 6, {{120, 82, 12}, {218, 170, 40}, {252, 232, 140}});
  p.Ramp(kInterfaceRed, 4, {{96, 14, 10}, {220, 52, 36}});
  p.Ramp(kInterfaceGreen, 4, {{18, 74, 26}, {82, 176, 64}});
  p.Ramp(kInterfaceBlue, 4, {{18, 38, 96}, {78, 132, 212}});
  p.Set(kInterfaceText, {20, 16, 10});
  p.Set(kInterfaceText + 1, {255, 236, 160});
  p.Set(kInterfaceText + 2, {44, 30, 20});
}

void NatureColors(PaletteBuilder& p) {
  using namespace palette_plan;
  // Where ramps share a range, their counts must add up to its size: here 18 + 7 fills the 25 sky
  // entries.
  p.Ramp(kSky.first, 18, {{38, 82, 160}, {96, 150, 214}, {176, 208, 236}});
  p.Ramp(kSky.first + 18, 7, {{150, 156, 170}, {214, 218, 226}, {250, 250, 252}});
  p.Ramp(kSkin, {{96, 56, 36}, {176, 112, 78}, {238, 190, 150}});
  p.Ramp(kGear.first, 4, {{200, 200, 70}, {240, 240, 200}});  // fly line and leader
  p.Ramp(kGear.first + 4, 4, {{90, 96, 104}, {226, 228, 232}});  // metal: reels, spoons, hooks
  p.Ramp(kDeepWater, {{8, 28, 38}, {18, 48, 60}});
  // Each entry must have a larger channel sum than the one before, which the palette test checks.
  p.Ramp(kGlint, {{26, 62, 76}, {96, 150, 166}, {250, 252, 255}});
  p.Ramp(kBank.first, 12, {{46, 32, 20}, {110, 78, 48}, {168, 130, 86}});      // earth and mud
  p.Ramp(kBank.first + 12, 8, {{150, 132, 96}, {226, 208, 164}});             // sand and gravel
  p.Ramp(kBank.first + 20, 14, {{44, 44, 46}, {112, 110, 104}, {190, 186, 176}});  // rock
  p.Ramp(kFoliage.first, 14, {{22, 46, 14}, {70, 120, 34}, {160, 196, 84}});   // grass and leaves
  p.Ramp(kFoliage.first + 14, 12, {{12, 34, 24}, {36, 78, 50}, {84, 128, 88}});  // conifers
  p.Ramp(kFoliage.first + 26, 10, {{40, 58, 20}, {130, 140, 60}, {206, 196, 120}});  // dry grass, reeds
  p.Ramp(kFoliage.first + 36, 8, {{36, 26, 20}, {96, 80, 66}, {150, 140, 128}});  // bark
  p.Ramp(kFish.first, 8, {{40, 48, 30}, {104, 112, 62}, {168, 164, 104}});     // olive backs
  p.Ramp(kFish.first + 8, 8, {{120, 124, 130}, {200, 204, 208}, {246, 246, 240}});  // silver flanks
  p.Ramp(kFish.first + 16, 6, {{130, 46, 56}, {214, 110, 120}, {248, 186, 180}});  // rainbow bands
  p.Ramp(kFish.first + 22, 6, {{150, 96, 20}, {222, 170, 60}, {250, 224, 150}});  // golden bellies
  p.Ramp(kFish.first + 28, 4, {{18, 16, 14}, {60, 52, 40}});                    // dark spots
  p.Ramp(kFish.first + 32, 4, {{196, 64, 30}, {240, 140, 70}});                 // red spots, fins
  p.Ramp(kWater.first, 12, {{14, 40, 58}, {34, 86, 104}, {72, 130, 138}});     // river blues
  p.Ramp(kWater.first + 12, 8, {{40, 72, 52}, {86, 122, 90}, {132, 160, 120}});  // green shallows
}
}  // namespace

// The three steps write separate indices, so their order does not affect the result.
TBPalette FishingPalette() {
  PaletteBuilder p;
  StandardColors(p);
  InterfaceColors(p);
  NatureColors(p);
  return p.Palette();
}

void AddPaletteContent(DataSet& data) { data.AddResource("fishing.pal", WriteRiffPalette(FishingPalette())); }
