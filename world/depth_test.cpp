#include "world/depth.h"

#include <gtest/gtest.h>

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

}  // namespace
