/*
 * Makes the light palette file from the game palette and reads each record back through the reader
 * in world/day_light.h. The interface entries must be unchanged and the mean scenery brightness
 * must stay within bounds. Then palettes made directly are compared across the day, for every
 * pairing of weather and sky.
 */
#include "tools/data/light_palettes.h"

#include <gtest/gtest.h>

#include "tools/data/palette_plan.h"
#include "world/day_light.h"

namespace {

// Mean brightness of the scenery (sky, banks, foliage, water), 0 .. 255.
double SceneryBrightness(const TBPalette& p, double (*channel)(const TBPaletteEntry&)) {
  double sum = 0;
  int count = 0;
  for (int i = palette_plan::kSky.first; i < 246; ++i) {
    // Interface entries are the same in every light and would only pull the means together.
    if (i >= palette_plan::kInterface.first && i <= palette_plan::kInterface.Last()) continue;
    sum += channel(p.Entry(i));
    ++count;
  }
  return sum / count;
}

double Luma(const TBPaletteEntry& e) { return 0.30 * e.red + 0.59 * e.green + 0.11 * e.blue; }
// Below zero for bluish colours and zero for greys, so dimming alone does not make a grey redder.
double Redness(const TBPaletteEntry& e) { return double(e.red) - e.blue; }

TEST(LightPalettes, TheFileKeepsTheInterfaceAndLightsTheDayWithoutBlackOrGlare) {
  const TBPalette base = FishingPalette();
  const std::string file = LightPaletteFile(base);
  ASSERT_EQ(file.size(), size_t(kLightRecords) * kLightRecordBytes);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  for (int index = 0; index < kLightRecords; ++index) {
    LightRecord record;
    ASSERT_TRUE(ReadLightRecord({bytes, file.size()}, index, record));
    for (int i = kLightProtectedFirst; i < kLightProtectedFirst + kLightProtectedCount; ++i) {
      // A record begins at palette entry kLightFirstEntry, hence the shift between the two
      // indexes.
      ASSERT_EQ(record[i - kLightFirstEntry], base.Entry(i)) << index << " " << i;
    }
    const TBPalette lit = LitPalette(base, record);
    const double luma = SceneryBrightness(lit, Luma);
    EXPECT_GT(luma, 25) << index;   // night is dark, not black
    EXPECT_LT(luma, 190) << index;  // midday is bright, not washed out
  }
  for (int weather = 0; weather < 3; ++weather) {
    for (int sky = 0; sky < 3; ++sky) {
      const TBPalette dawn = LightPalette(base, 0, weather, sky), noon = LightPalette(base, 9, weather, sky);
      // Slot 17 is seven eighths through the evening, with brightness 1 - 0.36 x 0.875 = 0.685
      // before weather and sky; slot 19 is night at 0.40.
      const TBPalette dusk = LightPalette(base, 17, weather, sky), night = LightPalette(base, 19, weather, sky);
      EXPECT_GT(SceneryBrightness(noon, Luma), SceneryBrightness(dusk, Luma));
      EXPECT_GT(SceneryBrightness(dusk, Luma), SceneryBrightness(night, Luma));
      EXPECT_GT(SceneryBrightness(noon, Luma), SceneryBrightness(dawn, Luma));
      // The margin of 10 asks for a visible reddening, even under the overcast sky that halves the
      // evening glow.
      EXPECT_GT(SceneryBrightness(dusk, Redness), SceneryBrightness(noon, Redness) + 10);
    }
  }
  // The game palette is the clear fair midday: the fishing view is drawn in it.
  EXPECT_TRUE(LightPalette(base, 9, 0, 0).Equals(base));
  // Overcast and rain are duller than a clear fair noon.
  EXPECT_GT(SceneryBrightness(LightPalette(base, 9, 0, 0), Luma), SceneryBrightness(LightPalette(base, 9, 2, 2), Luma));
}

}  // namespace
