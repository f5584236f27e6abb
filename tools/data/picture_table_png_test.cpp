/*
 * Sends a small table through both commands and compares the result with the pictures it started
 * from, index by index. The second command reads the directory that the first one filled, so the
 * calls must stay in this order. The refusals come last, and the scratch files are removed at the
 * end.
 */
#include "tools/data/picture_table_png.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"

namespace {

TEST(PictureTablePngTest, ATableComesBackPictureForPictureWithItsPalette) {
  const std::string base = ::testing::TempDir() + "pondara_table_png";
  const std::string table = base + ".tbb", directory = base + "_dir", back = base + "_back.tbb";
  const TBPalette palette = FishingPalette();
  std::vector<BitmapPicture> pictures;
  for (int n = 0; n < 3; ++n) {
    BitmapPicture p(5 + n, 3, 1);
    // Index 0 lies on the diagonal; the other values run from 97 (picture 0, x 1, y 0) to 138
    // (picture 2, x 6, y 2). Widths and values differ between pictures, so a mixed-up order shows.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.Row(y)[x] = uint8_t(x == y ? 0 : 96 + 13 * n + x + 5 * y);
    pictures.push_back(p);
  }
  std::string bytes;
  ASSERT_TRUE(WriteTbb(pictures, &palette, bytes));
  ASSERT_TRUE(plat::WriteFileAtomically(table, bytes));

  EXPECT_EQ(RunTableToPngCommand({"tabletopng", table, directory}), 0);
  EXPECT_TRUE(plat::FileExists(directory + "/0002.png"));
  EXPECT_FALSE(plat::FileExists(directory + "/0003.png"));
  EXPECT_EQ(RunTableFromPngCommand({"tablefrompng", directory, back}), 0);

  TBBitmapTable* read = TBBitmapTable::Open(back, TBBitmapTable::kLoadAll);
  ASSERT_EQ(read->GetCount(), 3);
  for (int n = 0; n < 3; ++n) {
    const TBBitmap* b = read->GetBitmap(n);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->width, pictures[size_t(n)].width);
    // Rows of the bitmap lie stride bytes apart, which may be more than the width.
    for (int y = 0; y < b->height; ++y)
      for (int x = 0; x < b->width; ++x) EXPECT_EQ(b->pixels[y * b->stride + x], pictures[size_t(n)].Row(y)[x]);
  }
  ASSERT_TRUE(read->Palette());
  EXPECT_EQ(read->Palette()->Entry(230).green, palette.Entry(230).green);
  read->Release();

  // A directory without pictures or palette is refused with a message, not an empty table.
  EXPECT_EQ(RunTableFromPngCommand({"tablefrompng", base + "_none", back}), 1);
  EXPECT_EQ(RunTableToPngCommand({"tabletopng", base + "_missing.tbb", directory}), 1);
  std::filesystem::remove_all(directory);
  std::remove(table.c_str());
  std::remove(back.c_str());
}

}  // namespace
