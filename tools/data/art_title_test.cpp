#include <gtest/gtest.h>

#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddTitleArt(DataSet& data);

namespace {

using ArtTitleTest = ArtStepTest;

TEST_F(ArtTitleTest, TheLeapEndsWhereTheGlitterLoopGoesOn) {
  RunStep(AddTitleArt);
  TBAnim* anim = Load("title2.ANM");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->FirstFrame(1), 0);
  EXPECT_EQ(anim->FrameCount(1), 8);
  EXPECT_EQ(anim->FirstFrame(2), 8);
  EXPECT_EQ(anim->FrameCount(2), 48);

  std::vector<std::vector<uint8_t>> loop;
  for (int f = 0; f < 8; ++f) {
    loop.push_back(DrawnFrame(*anim, f));
    EXPECT_FALSE(IndicesUsed(loop.back()).count(0)) << "frame " << f << " leaves a hole";
  }
  EXPECT_NE(loop[0], loop[4]);
  // Mid-leap the fish is there; at the end the picture is the loop's next frame.
  EXPECT_NE(DrawnFrame(*anim, 8 + 18), loop[(8 + 18) % 8]);
  EXPECT_EQ(DrawnFrame(*anim, 8 + 47), loop[7]);
}

TEST_F(ArtTitleTest, WaterAndSkyKeepToTheirColours) {
  RunStep(AddTitleArt);
  const TBPalette palette = Palette("title2.pal");
  const TBPalette game = FishingPalette();
  for (int i : {0, 9, 35, 50, 79, 246, 255}) EXPECT_EQ(palette.Entry(i), game.Entry(i)) << "entry " << i;
  TBAnim* anim = Load("title2.ANM");
  ASSERT_NE(anim, nullptr);
  const std::vector<uint8_t> frame = DrawnFrame(*anim, 0);
  // Open water down the middle below the horizon, and the sky above the lettering.
  for (int y = 300; y < 480; ++y) EXPECT_TRUE(palette_plan::IsWater(frame[size_t(y) * 640 + 320])) << "y " << y;
  for (int x = 0; x < 640; x += 7) EXPECT_FALSE(palette_plan::IsWater(frame[size_t(4) * 640 + x])) << "x " << x;
}

}  // namespace
