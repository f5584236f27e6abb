// Depth detail pictures as the data builder writes them, read back through the depth queries.
#include <gtest/gtest.h>

#include <algorithm>

#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"
#include "world/depth.h"
#include "world/fake_river.h"

namespace {

class DepthPictureTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ForgetDepthDetail();
    river_.riverNumber = 2;
    river_.sectionNumber = 1;
  }
  void TearDown() override {
    ForgetDepthDetail();
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
  // A block picture of `size` x `size` pixels of "no detail", with a square of factor u.
  void WriteBlock(int blockColumn, int blockRow, int size, int left, int top, int side, uint8_t u) {
    BitmapPicture picture(size, size, 1);
    for (int y = 0; y < size; ++y) std::fill_n(picture.Row(y), size, kNoDepthDetail);
    for (int y = top; y < top + side; ++y) std::fill_n(picture.Row(y) + left, side, u);
    const TBPalette palette = FishingPalette();
    std::string file;
    ASSERT_TRUE(WriteTbb(std::span(&picture, 1), &palette, file));
    WriteFile(DepthPictureName(2, 1, blockColumn, blockRow), file);
  }
  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
};

TEST_F(DepthPictureTest, PixelsRefineTheCoarseDepth) {
  // Screen (1, 0) is pixels 28 .. 55 of block (0, 0); its first 14 x 14 pixels are shallower.
  WriteBlock(0, 0, kDepthBlockPixels, 28, 0, 14, 5);
  river_.SetScreen(1, 0, 5, 0, 0);  // 100
  struct Case { int32_t x, y; int depth; };
  const Case cases[] = {
      {840, 0, 50}, {840 + 14 * 30 - 1, 14 * 30 - 1, 50}, {840 + 14 * 30, 0, 100}, {840, 14 * 30, 100},
      {839, 0, 0},  // the dry screen beside it
  };
  for (const auto& c : cases) EXPECT_EQ(DetailDepth(c.x, c.y), c.depth) << c.x << "," << c.y;
  EXPECT_EQ(DepthDetailFills(), 1) << "one block is read once";
}

TEST_F(DepthPictureTest, TheNextBlockIsReadNotTheWindowsMargin) {
  const int32_t blockEdge = kDepthBlockUnits;  // screen 26
  WriteBlock(0, 0, kDepthBlockPixels, 0, 0, 10, 5);
  WriteBlock(1, 0, kDepthBlockPixels, 0, 0, 10, 15);
  river_.SetScreen(0, 0, 5, 0, 0);
  river_.SetScreen(26, 0, 5, 0, 0);
  EXPECT_EQ(DetailDepth(0, 0), 50);
  EXPECT_EQ(DetailDepth(blockEdge, 0), 150);
  EXPECT_EQ(DetailDepth(0, 0), 50);
}

TEST_F(DepthPictureTest, WhatAPictureLacksIsNoDetail) {
  // A small picture, then a block without one: nothing of the earlier pixels is left behind.
  WriteBlock(0, 0, 16, 0, 0, 16, 3);
  river_.SetScreen(0, 0, 5, 0, 0);
  river_.SetScreen(0, 26, 5, 0, 0);
  EXPECT_EQ(DetailDepth(0, 0), 30);
  EXPECT_EQ(DetailDepth(16 * 30, 0), 100);
  EXPECT_EQ(DetailDepth(0, kDepthBlockUnits), 100);
  // Another section has other pictures.
  river_.sectionNumber = 2;
  EXPECT_EQ(DetailDepth(0, 0), 100);
}

}  // namespace
