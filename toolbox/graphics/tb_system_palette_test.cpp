/*
 * Each test starts from a known device palette and cleared Toolbox state, then reads device
 * entries back to see whether a realisation really happened. The tests cover the nudging of
 * colours, the skipping of a repeated palette and the delay of a pending one.
 */
#include "toolbox/graphics/tb_system_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SystemPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state is shared by the whole program; a realised mark left by an earlier test could make
    // a realisation here be skipped.
    TBResetPalettes();
    // The device's reserved colours: black at 0-9 except 7, white at 255, grey elsewhere.
    std::vector<TBPaletteEntry> device(256, TBPaletteEntry{128, 128, 128, 0});
    for (int i = 0; i < 10; ++i) device[i] = {0, 0, 0, 0};
    device[7] = {192, 192, 192, 0};
    device[255] = {255, 255, 255, 0};
    // Going straight to the platform layer leaves the Toolbox believing that nothing is realised
    // yet.
    plat::RealizeSystemPalette(device.data());
  }
  void TearDown() override { TBResetPalettes(); }

  static TBPalette Game() {
    std::vector<TBPaletteEntry> e(256, TBPaletteEntry{50, 60, 70, 0});
    e[20] = {255, 255, 255, 0};  // equals reserved white
    e[21] = {0, 0, 0, 0};        // equals a reserved black
    e[22] = {128, 128, 128, 0};  // equals reserved grey
    e[0] = {9, 9, 9, 0};
    return TBPalette(e.data(), 0, 256);
  }
};

TEST_F(SystemPaletteTest, LogicalPaletteKeepsReservedColoursApart) {
  const TBLogicalPalette logical = BuildLogicalPalette(Game());
  EXPECT_EQ(logical[0], (TBPaletteEntry{0, 0, 0, 0}));  // reserved entries come from the device
  EXPECT_EQ(logical[7], (TBPaletteEntry{192, 192, 192, 0}));
  EXPECT_EQ(logical[20], (TBPaletteEntry{254, 255, 255, 4}));
  // Only entries 246-255 are compared, so equalling the black at 0-9 changes nothing.
  EXPECT_EQ(logical[21], (TBPaletteEntry{0, 0, 0, 4}));
  // Nine reserved entries hold this grey, but after the first step down the colour matches none of
  // the others, so red drops by one only.
  EXPECT_EQ(logical[22], (TBPaletteEntry{127, 128, 128, 4}));
  EXPECT_EQ(logical[100], (TBPaletteEntry{50, 60, 70, 4}));
}

TEST_F(SystemPaletteTest, RealisingTheSamePaletteTwiceDoesItOnce) {
  const TBPalette game = Game();
  RealizeSystemPalette(&game);
  EXPECT_TRUE(TBWindowPalette().Equals(game));
  TBPaletteEntry shown;
  plat::GetSystemPaletteEntries(100, 1, &shown);
  EXPECT_EQ(shown.red, 50);

  // Someone else changes the device palette; the same palette again is skipped.
  std::vector<TBPaletteEntry> other(256, TBPaletteEntry{1, 1, 1, 0});
  plat::RealizeSystemPalette(other.data());
  RealizeSystemPalette(&game);
  plat::GetSystemPaletteEntries(100, 1, &shown);
  // Still the other palette's value, which proves that the second call never reached the device.
  EXPECT_EQ(shown.red, 1);
  // A null palette must return before it is dereferenced.
  RealizeSystemPalette(nullptr);
}

TEST_F(SystemPaletteTest, PendingPaletteWaitsForTheFrame) {
  const TBPalette game = Game();
  SetPendingPalette(&game);
  EXPECT_TRUE(PalettePending());
  TBPaletteEntry shown;
  plat::GetSystemPaletteEntries(100, 1, &shown);
  // Entry 100 is still the device's grey from the set-up: setting a pending palette does not touch
  // the device.
  EXPECT_EQ(shown.red, 128);
  RealizePendingPalette();
  EXPECT_FALSE(PalettePending());
  plat::GetSystemPaletteEntries(100, 1, &shown);
  EXPECT_EQ(shown.red, 50);
  SetPendingPalette(&game);
  SetPendingPalette(nullptr);
  EXPECT_FALSE(PalettePending());
}

}  // namespace
