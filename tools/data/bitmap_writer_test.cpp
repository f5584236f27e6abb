/*
 * Sends generated data through each writer and back through the toolbox's own decoder or reader,
 * and compares the bytes. Sample makes plain byte runs for the compressor; Picture makes whole
 * pictures for the TBB and BMP tests. The generators use fixed seeds and are shared by all cases
 * of a test, so adding or reordering cases changes the data of those after them.
 */
#include "tools/data/bitmap_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "toolbox/graphics/tb_bitmap_table_test_file.h"
#include "toolbox/graphics/tb_bmp_reader.h"
#include "toolbox/graphics/tb_pixel_block.h"
#include "tools/data/palette_plan.h"

namespace {

std::vector<uint8_t> Sample(const char* kind, size_t n, std::mt19937& rng) {
  std::vector<uint8_t> v(n);
  const std::string k = kind;
  for (size_t i = 0; i < n; ++i) {
    // "far repeat" copies from 800 bytes back once past byte 1500, within the 1024 the format can
    // reach; shorter samples of it are purely random.
    if (k == "random") v[i] = uint8_t(rng());
    else if (k == "constant") v[i] = 42;
    else if (k == "stripes") v[i] = uint8_t((i / 7) % 5);
    else if (k == "far repeat") v[i] = i < 1500 ? uint8_t(rng()) : v[i - 1500 + 700];
    else v[i] = rng() % 4 == 0 ? uint8_t(rng()) : uint8_t(i % 13);  // mixed
  }
  return v;
}

TEST(BitmapWriterTest, CompressionRoundTrips) {
  std::mt19937 rng(5);
  for (const char* kind : {"random", "constant", "stripes", "far repeat", "mixed"}) {
    // 0 to 3 lie around the shortest copy. Random data is nearly all literals, so 300 and 70000
    // bytes push the item count past 0xFF and 0xFFFF into its wider forms.
    for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(300), size_t(70000)}) {
      const std::vector<uint8_t> in = Sample(kind, n, rng);
      const std::string packed = EncodeCompressed(in);
      // The 16 spare bytes let a decoder that runs too far show it in its count.
      std::vector<uint8_t> out(n + 16, 0xCD);
      const int delivered = TBDecodeCompressed({reinterpret_cast<const uint8_t*>(packed.data()), packed.size()}, out);
      ASSERT_EQ(delivered, int(n)) << kind << " " << n;
      EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin())) << kind << " " << n;
      if (std::string(kind) == "constant" && n == 70000) {
        // One literal and 1061 copies come to 2259 bytes with flags and count, below the limit of
        // 3500.
        EXPECT_LT(packed.size(), n / 20);
      }
    }
  }
}

BitmapPicture Picture(int w, int h, int bpp, std::mt19937& rng) {
  BitmapPicture p(w, h, bpp);
  // Only w * bpp bytes of a row are filled; the padding stays zero.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * bpp; ++x) p.Row(y)[x] = rng() % 3 ? uint8_t(x / 3 + y) : uint8_t(rng());
  return p;
}

TEST(BitmapWriterTest, TablesRoundTripThroughTheReader) {
  std::mt19937 rng(8);
  const TBPalette palette = FishingPalette();
  for (int bpp : {1, 2}) {
    // 13 pixels leave row padding at both depths, and the 1 x 1 picture is too small to gain from
    // compression, so the stored form is read as well.
    const std::vector<BitmapPicture> pictures = {Picture(13, 5, bpp, rng), Picture(64, 40, bpp, rng),
                                                 Picture(1, 1, bpp, rng)};
    std::string file;
    ASSERT_TRUE(WriteTbb(pictures, bpp == 1 ? &palette : nullptr, file));
    OpenedTable table(file, TBBitmapTable::kLoadOneByOne);
    ASSERT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->BytesPerPixel(), bpp);
    if (bpp == 1) {
      EXPECT_TRUE(table->Palette()->Equals(palette));
    }
    // Reading backwards makes the reader depend on the offset table, not on the order of the
    // records.
    for (int i = 2; i >= 0; --i) {
      const TBBitmap* b = table->GetBitmap(i);
      ASSERT_NE(b, nullptr) << i;
      EXPECT_EQ(b->width, pictures[i].width);
      EXPECT_EQ(b->height, pictures[i].height);
      // The comparison covers the row padding too, so both sides must use the same stride.
      EXPECT_TRUE(std::equal(pictures[i].pixels.begin(), pictures[i].pixels.end(), b->pixels)) << i;
    }
  }
  std::string file;
  // Refused in turn: no pictures, mixed depths, and 8 bits without a palette.
  EXPECT_FALSE(WriteTbb({}, &palette, file));
  const std::vector<BitmapPicture> mixed = {BitmapPicture(2, 2, 1), BitmapPicture(2, 2, 2)};
  EXPECT_FALSE(WriteTbb(mixed, &palette, file));
  const std::vector<BitmapPicture> eight = {BitmapPicture(2, 2, 1)};
  EXPECT_FALSE(WriteTbb(eight, nullptr, file));
}

TEST(BitmapWriterTest, BmpFilesRoundTripThroughTheReader) {
  std::mt19937 rng(9);
  const TBPalette palette = FishingPalette();
  for (int bpp : {1, 2}) {
    const BitmapPicture p = Picture(7, 3, bpp, rng);
    std::string file;
    ASSERT_TRUE(WriteBmp(p, bpp == 1 ? &palette : nullptr, file));
    TBBmpPicture back;
    ASSERT_TRUE(TBReadBmp({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, back));
    EXPECT_EQ(back.width, 7);
    // Equal only if the reader turns the bottom-up rows round again.
    EXPECT_EQ(back.pixels, p.pixels);
    if (bpp == 1) {
      EXPECT_TRUE(back.palette->Equals(palette));
    }
  }
}

}  // namespace
