#include "world/depth.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_bitmap.h"
#include "world/fake_river.h"

namespace {

TEST(Depth, RefineTable) {
  struct Case { int coarse; int detail; int depth; };
  const Case cases[] = {
      {0, 5, 0},     {0, 255, 0},  // dry whatever the detail says
      {20, 255, 20}, {300, 255, 300},
      {20, 1, 3},    // 2 is below 10: plus 1
      {20, 9, 18},   {20, 10, 20}, {20, 4, 10},  // 8 + 4 is capped at 10
      {100, 15, 150}, {20, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RefineDepth(c.coarse, uint8_t(c.detail)), c.depth) << c.coarse << " " << c.detail;
}

TEST(Depth, Names) {
  EXPECT_EQ(DepthPictureName(3, 0, 0, 0), "D0300000.TBB");
  EXPECT_EQ(DepthPictureName(12, 4, 24, 18), "D1242418.TBB");
}

TEST(Depth, WithoutPicturesTheCoarseDepthAndTheViewDecide) {
  ForgetDepthDetail();
  FakeRiver river;
  river.riverNumber = 47;  // no such pictures anywhere
  river.SetScreen(3, 4, 6, 0, 0);
  ScopedWorldSeam seam(river);
  const int32_t x = 3 * kScreenSize + 10;
  const int32_t y = 4 * kScreenSize + 10;
  EXPECT_EQ(DetailDepth(x, y), 120);
  EXPECT_EQ(DetailDepth(x + kScreenSize, y), 0);
  EXPECT_EQ(DetailDepth(-1, y), 0);
  EXPECT_EQ(WaterDepth(x, y), 120);
  river.waterPixel = 0;  // drawn as land
  EXPECT_EQ(WaterDepth(x, y), 0);
  river.waterPixel = 100;
  EXPECT_EQ(WaterDepth(x, y), 120);
  ForgetDepthDetail();
}

// The default seam's reading of the travelling view's half-scale picture, under a fake river.
struct TravelViewRiver : FakeRiver {
  int WaterPixel(int32_t x, int32_t y) override { return WorldSeam::WaterPixel(x, y); }
};

TEST(Depth, TheTravellingViewsPictureSaysWhereTheWaterIs) {
  ForgetDepthDetail();
  TravelViewRiver river;
  river.riverNumber = 47;
  river.SetScreen(1, 1, 4, 0, 0);
  river.SetScreen(0, 1, 4, 0, 0);
  ScopedWorldSeam seam(river);
  uint8_t pixels[8 * 8];
  for (int i = 0; i < 64; ++i) pixels[i] = (i % 8) < 4 ? 100 : 40;  // water on the left half
  TBBitmap picture{8, 8, 1, 8, pixels, nullptr};
  const int32_t originX = 840, originY = 840;
  SetTravelViewPicture(&picture, originX, originY);
  struct Case { int mode; int32_t x, y; int depth; };
  const Case cases[] = {
      {kGameModeTravel, originX + 2 * 3, originY, 80},          // water
      {kGameModeTravel, originX + 2 * 4, originY, 0},           // drawn as land
      {kGameModeTravel, originX + 2 * 8, originY + 2, 80},      // off the picture: the depth alone
      {kGameModeTravel, originX - 1, originY, 80},
      {kGameModeRiverMap, originX + 2 * 4, originY, 80},        // the map shows no picture
  };
  for (const auto& c : cases) {
    river.mode = c.mode;
    EXPECT_EQ(WaterDepth(c.x, c.y), c.depth) << c.x - originX;
  }
  SetTravelViewPicture(nullptr, 0, 0);
  ForgetDepthDetail();
}

}  // namespace
