/*
 * Tries the canvas helpers against results that can be worked out by hand: the entries a material
 * may take, where fitted colours land, how noise repeats and how much area a polygon covers. The
 * tests share no state, and their inputs are fixed or hashed, so a failure repeats on the next
 * run.
 */
#include "tools/data/art_canvas.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/data/palette_plan.h"

namespace {

TEST(ArtCanvasTest, EachMaterialTakesOnlyItsOwnEntries) {
  using namespace palette_plan;
  const TBPalette palette = FishingPalette();
  const std::vector<int> water = Indices({{kDeepWater.first, 16}, {kWater.first, kWater.count}});
  const std::vector<int> land = Indices({{kBank.first, kBank.count}, {kFoliage.first, kFoliage.count}});
  // A material is a position in this list: 0 has no entries and must give index 0, 1 is water, 2
  // is land.
  CanvasQuantizer quantizer(palette, {{}, water, land}, 12);
  const std::set<int> waterSet(water.begin(), water.end()), landSet(land.begin(), land.end());
  for (int i = 0; i < 4000; ++i) {
    // Colours from everywhere, the sky's blues and the reserved white included.
    const Rgb c{Hash01(i, 0, 1) * 255, Hash01(i, 1, 1) * 255, Hash01(i, 2, 1) * 255};
    EXPECT_TRUE(waterSet.count(quantizer.Index(i % 8, i / 8, c, 1)));
    EXPECT_TRUE(landSet.count(quantizer.Index(i % 8, i / 8, c, 2)));
    EXPECT_EQ(quantizer.Index(i % 8, i / 8, c, 0), 0);
  }
}

TEST(ArtCanvasTest, FittedColoursGoToTheirIndicesOnly) {
  TBPalette palette = FishingPalette();
  const TBPalette before = palette;
  std::vector<Rgb> samples;
  for (int i = 0; i < 300; ++i) samples.push_back(i % 3 == 0 ? Rgb{200, 40, 40} : i % 3 == 1 ? Rgb{10, 20, 30} : Rgb{90, 200, 90});
  // 140 stands before 77, so brightness must follow the list and not the numbers: red goes to 140,
  // the lighter green to 77.
  const std::vector<int> indices = {12, 140, 77};
  FitPaletteColors(samples, palette, indices);
  // Dark to light over the indices in their order.
  EXPECT_EQ(palette.Entry(12), (TBPaletteEntry{10, 20, 30, 0}));
  EXPECT_EQ(palette.Entry(140), (TBPaletteEntry{200, 40, 40, 0}));
  EXPECT_EQ(palette.Entry(77), (TBPaletteEntry{90, 200, 90, 0}));
  for (int i = 0; i < kTBPaletteSize; ++i) {
    if (i != 12 && i != 140 && i != 77) {
      EXPECT_EQ(palette.Entry(i), before.Entry(i)) << i;
    }
  }
}

TEST(ArtCanvasTest, PeriodicNoiseRepeatsAcrossItsPeriod) {
  for (float x = 0; x < 6; x += 0.37f)
    for (float y = 0; y < 4; y += 0.29f) {
      // y - 4 is below zero here, so negative coordinates have to wrap as well.
      EXPECT_NEAR(PeriodicNoise(x, y, 6, 4, 3), PeriodicNoise(x + 6, y - 4, 6, 4, 3), 1e-5);
      EXPECT_NEAR(PeriodicFractal(x, y, 6, 4, 3, 9), PeriodicFractal(x - 6, y + 8, 6, 4, 3, 9), 1e-5);
    }
}

TEST(ArtCanvasTest, PolygonCoverAddsUpToItsArea) {
  struct Case {
    std::vector<PointF> points;
    float area;
  };
  // Both shapes lie wholly inside the canvas, as clipped parts would be missing from the sum. The
  // triangle has edges (16, 2) and (4, 13.5), so its area is (216 - 8) / 2 = 104.
  const Case cases[] = {
      {{{2.3f, 1.5f}, {12.8f, 1.5f}, {12.8f, 8.75f}, {2.3f, 8.75f}}, 10.5f * 7.25f},
      {{{1, 1}, {17, 3}, {5, 14.5f}}, 0.5f * std::fabs(16 * 13.5f - 2 * 4)},
  };
  for (const Case& k : cases) {
    Canvas canvas(20, 20);
    float sum = 0;
    canvas.ForPolygon(k.points, [&](int, int, float cover) { sum += cover; });
    EXPECT_NEAR(sum, k.area, k.area * 0.01f);
  }
}

}  // namespace
