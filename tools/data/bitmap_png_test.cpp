/*
 * Runs the topng and frompng commands and the functions beneath them on real files in the test
 * directory. Pictures are made with the table writer, sent through PNG and compared index by
 * index, so the writers, the converters and the table reader all have to agree. The last test
 * checks the exit codes: 2 for wrong usage, 1 for a file that cannot be converted.
 */
#include "tools/data/bitmap_png.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

namespace {

class BitmapPngTest : public ::testing::Test {
 protected:
  // Names of this test's own, as tests run side by side.
  std::string Path(const char* name) {
    return ::testing::TempDir() + "pondara_png_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
  }
  void Write(const std::string& path, const std::string& bytes) { ASSERT_TRUE(plat::WriteFileAtomically(path, bytes)); }
  void TearDown() override {
    // A test that writes a file under a new name must add it here. Removing a name that a test
    // never wrote does no harm, as the result is ignored.
    for (const char* n : {"in.tbb", "out.png", "back.tbb", "back.bmp", "game.pal", "sixteen.tbb", "sixteen.png"})
      std::remove(Path(n).c_str());
  }
};

TEST_F(BitmapPngTest, IndexedPicturesSurviveTheRoundTrip) {
  const TBPalette palette = FishingPalette();
  Write(Path("game.pal"), WriteRiffPalette(palette));
  BitmapPicture p(9, 4, 1);
  // Zero on the diagonal, otherwise 97 to 134. Indices come back unchanged only if no lower
  // palette entry has the same colour, because the reader picks the lowest. Width 9 also leaves
  // padding at the row ends.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) p.Row(y)[x] = uint8_t(x == y ? 0 : 96 + x + 10 * y);
  // The small picture in front makes the test fail if --index 1 is ignored.
  const std::vector<BitmapPicture> pictures = {BitmapPicture(2, 2, 1), p};
  std::string tbb;
  ASSERT_TRUE(WriteTbb(pictures, &palette, tbb));
  Write(Path("in.tbb"), tbb);

  EXPECT_EQ(RunToPngCommand({"topng", Path("in.tbb"), Path("out.png"), "--index", "1"}), 0);
  for (const char* out : {"back.tbb", "back.bmp"}) {
    EXPECT_EQ(RunFromPngCommand({"frompng", Path("out.png"), Path(out), "--palette", Path("game.pal")}), 0);
    TBBitmapTable* table = TBBitmapTable::Open(Path(out), TBBitmapTable::kLoadOnAccess);
    const TBBitmap* b = table->GetBitmap(0);
    ASSERT_NE(b, nullptr) << out;
    ASSERT_EQ(b->width, 9);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(b->pixels[y * b->stride + x], p.Row(y)[x]) << out << " " << x << "," << y;
    table->Release();
  }
}

TEST_F(BitmapPngTest, SixteenBitPicturesKeepTheirColours) {
  BitmapPicture p(3, 1, 2);
  // The middle colour has red 4, green 17 and blue 20, so swapped channels would show.
  const uint16_t colours[3] = {0x7FFF, 0x1234 & 0x7FFF, 0x001F};
  for (int x = 0; x < 3; ++x) {
    // Low byte first, as WriteBitmapPng reads it.
    p.Row(0)[2 * x] = uint8_t(colours[x]);
    p.Row(0)[2 * x + 1] = uint8_t(colours[x] >> 8);
  }
  std::string tbb;
  const std::vector<BitmapPicture> pictures = {p};
  ASSERT_TRUE(WriteTbb(pictures, nullptr, tbb));
  Write(Path("sixteen.tbb"), tbb);
  std::string error;
  ASSERT_TRUE(ConvertToPng(Path("sixteen.tbb"), Path("sixteen.png"), nullptr, 0, error)) << error;
  // Back through a palette holding exactly those colours.
  TBPaletteEntry e[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {}, {0, 0, 255, 0}};
  // The same widening from five bits to eight as the converter does, giving (33, 140, 165).
  e[2] = {uint8_t((0x1234 >> 10 & 31) << 3 | (0x1234 >> 10 & 31) >> 2), uint8_t((0x1234 >> 5 & 31) << 3 | (0x1234 >> 5 & 31) >> 2),
          uint8_t((0x1234 & 31) << 3 | (0x1234 & 31) >> 2), 0};
  const TBPalette palette(e, 0, 4);
  BitmapPicture back;
  ASSERT_TRUE(ReadPngInPalette(Path("sixteen.png"), palette, back, error)) << error;
  EXPECT_EQ(back.Row(0)[0], 1);
  EXPECT_EQ(back.Row(0)[1], 2);
  EXPECT_EQ(back.Row(0)[2], 3);
}

TEST_F(BitmapPngTest, BadArgumentsAndFiles) {
  EXPECT_EQ(RunToPngCommand({"topng", Path("in.tbb")}), 2);
  // The input does not exist here; the answer is still 2, not 1, because the options are checked
  // first.
  EXPECT_EQ(RunToPngCommand({"topng", Path("in.tbb"), Path("out.png"), "--index", "x"}), 2);
  EXPECT_EQ(RunFromPngCommand({"frompng", Path("out.png"), Path("back.tbb")}), 2);
  // The ending is refused before the palette "p" is looked for.
  EXPECT_EQ(RunFromPngCommand({"frompng", Path("out.png"), Path("back.gif"), "--palette", "p"}), 2);
  EXPECT_EQ(RunToPngCommand({"topng", Path("missing.tbb"), Path("out.png")}), 1);
  // A good palette, so that the failure below comes from the PNG.
  Write(Path("game.pal"), WriteRiffPalette(FishingPalette()));
  Write(Path("in.tbb"), "not a png");
  EXPECT_EQ(RunFromPngCommand({"frompng", Path("in.tbb"), Path("back.tbb"), "--palette", Path("game.pal")}), 1);
}

}  // namespace
