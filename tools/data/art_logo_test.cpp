/*
 * Runs the logo step, loads the animation it wrote back from the scratch directory and looks at
 * every frame as pixels. Each frame is drawn over index 0 and compared with the still picture,
 * bitmap 0 of table 1.
 */
#include <gtest/gtest.h>

#include "toolbox/graphics/tb_bitmap_table.h"
#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddLogoArt(DataSet& data);

namespace {

using ArtLogoTest = ArtStepTest;

// The entries no picture of the game may change.
void ExpectFixedEntries(const TBPalette& palette) {
  const TBPalette game = FishingPalette();
  for (int i = 0; i < kTBPaletteSize; ++i) {
    // The ten entries at each end are the places Windows keeps for its static colours; the
    // interface range lies between them.
    const bool fixed = i < 10 || i >= 246 || (i >= palette_plan::kInterface.first && i <= palette_plan::kInterface.Last());
    if (fixed) {
      EXPECT_EQ(palette.Entry(i), game.Entry(i)) << "entry " << i;
    }
  }
}

TEST_F(ArtLogoTest, TheLightSweepsOverThePictureAndEndsOnIt) {
  RunStep(AddLogoArt);
  ExpectFixedEntries(Palette("vantor.pal"));
  TBAnim* anim = Load("VANTOR.ANM");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->Width(), 640);
  EXPECT_EQ(anim->Height(), 480);
  EXPECT_EQ(anim->FirstFrame(1), 0);
  EXPECT_EQ(anim->FrameCount(1), anim->Count());
  ASSERT_NE(anim->Table(1), nullptr);
  const TBBitmap* still = anim->Table(1)->GetBitmap(0);
  ASSERT_NE(still, nullptr);
  std::vector<uint8_t> picture;
  for (int y = 0; y < still->height; ++y) {
    const uint8_t* row = still->pixels + y * still->stride;
    picture.insert(picture.end(), row, row + still->width);
  }

  int moving = 0;
  for (int f = 0; f < anim->Count(); ++f) {
    const std::vector<uint8_t> frame = DrawnFrame(*anim, f);
    // The buffer starts as index 0, so a 0 left over is a pixel nothing covered.
    EXPECT_FALSE(IndicesUsed(frame).count(0)) << "frame " << f << " leaves a hole";
    moving += frame != picture;
  }
  EXPECT_GT(moving, 20);
  // The timeline closes with a default Light, the same one the still is rendered with.
  EXPECT_EQ(DrawnFrame(*anim, anim->Count() - 1), picture);
}

}  // namespace
