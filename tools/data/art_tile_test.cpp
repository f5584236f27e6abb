/*
 * Draws the wooden tile through its content step and checks the written table: one picture, one
 * byte a pixel, every index within the interface range.
 */
#include <gtest/gtest.h>

#include "toolbox/graphics/tb_bitmap_table.h"
#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddTileArt(DataSet& data);

namespace {

using ArtTileTest = ArtStepTest;

TEST_F(ArtTileTest, TheTileKeepsToColoursNoPaletteChanges) {
  RunStep(AddTileArt);
  TBBitmapTable* table = TBBitmapTable::Open(Path("tile.tbb"), TBBitmapTable::kLoadOnAccess);
  ASSERT_EQ(table->GetCount(), 1);
  const TBBitmap* tile = table->GetBitmap(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->bytesPerPixel, 1);
  for (int y = 0; y < tile->height; ++y)
    for (int x = 0; x < tile->width; ++x) {
      const int i = tile->pixels[y * tile->stride + x];
      // ASSERT stops at the first stray pixel, where EXPECT could report all 256 * 128 of them.
      ASSERT_TRUE(i >= palette_plan::kInterface.first && i <= palette_plan::kInterface.Last()) << x << ", " << y;
    }
  table->Release();
}

}  // namespace
