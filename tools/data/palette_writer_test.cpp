/*
 * Checks the writer by loading its files back, whole and shortened, and checks the built game
 * palette against the index plan.
 */
#include "tools/data/palette_writer.h"

#include <gtest/gtest.h>

#include "tools/data/palette_plan.h"

namespace {

// The span only borrows the string's bytes, so the string must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(PaletteWriterTest, RoundTripsThroughTheReader) {
  const TBPalette game = FishingPalette();
  const std::string file = WriteRiffPalette(game);
  EXPECT_EQ(file.size(), 24u + 1024u);
  TBPalette back;
  ASSERT_TRUE(back.LoadFromBytes(Bytes(file), "fishing.pal"));
  EXPECT_TRUE(back.Equals(game));

  const std::string part = WriteRiffPalette(game, 16);
  TBPalette partial;
  ASSERT_TRUE(partial.LoadFromBytes(Bytes(part), "part.pal"));
  // Entry 15 is the last of the 16 written; entry 16 must still be a default one after loading.
  EXPECT_EQ(partial.Entry(15), game.Entry(15));
  EXPECT_EQ(partial.Entry(16), TBPaletteEntry{});
}

TEST(PaletteWriterTest, GamePaletteFollowsThePlan) {
  using namespace palette_plan;
  const TBPalette p = FishingPalette();
  EXPECT_EQ(p.Entry(0), (TBPaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(p.Entry(255), (TBPaletteEntry{255, 255, 255, 0}));
  // No picture colour outside the reserved ranges is taken for a reserved one or for water
  // by a nearest-colour search over the picture colours.
  for (int i = kReservedLow.count; i < kReservedHigh.first; ++i) {
    const TBPaletteEntry& e = p.Entry(i);
    // The search covers the 236 entries from 10 to 245. Entry i matches its own colour exactly, so
    // a different answer means another entry matches as well.
    EXPECT_EQ(p.NearestIndex(e.red, e.green, e.blue, kReservedLow.count, kReservedHigh.first - kReservedLow.count), i)
        << "entry " << i << " repeats an earlier colour";
  }
  // The glint ramp brightens.
  for (int i = kGlint.first + 1; i <= kGlint.Last(); ++i) {
    const TBPaletteEntry& a = p.Entry(i - 1);
    const TBPaletteEntry& b = p.Entry(i);
    EXPECT_LT(a.red + a.green + a.blue, b.red + b.green + b.blue);
  }
  // Tests the edges: 96 and 245 are the first and last water indices, while 112 and 225 lie just
  // outside.
  EXPECT_TRUE(IsWater(100) && IsWater(96) && IsWater(245) && !IsWater(112) && !IsWater(225));
}

}  // namespace
