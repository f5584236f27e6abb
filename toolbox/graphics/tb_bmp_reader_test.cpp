/*
 * Writes small BMP files from a BmpSpec and checks that TBReadBmp returns the expected pixels, or
 * refuses the file and leaves the picture empty. Pixel values encode their position, so swapped
 * rows or wrong padding show up in the comparisons. The last test opens such a file as a bitmap
 * table to check the fallback.
 */
#include "toolbox/graphics/tb_bmp_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "toolbox/graphics/tb_bitmap_table_test_file.h"

namespace {


// The tests fill this with braces, so field order matters: {3, 2, 8, 0, true, true} is a
// core-header picture with a file header.
struct BmpSpec {
  int width = 3, height = 2, bits = 8;
  uint32_t compression = 0;
  bool fileHeader = true;
  bool core = false;
};

// Pixel (x, y) counted from the top is x + 10 * y (24 bits: that value in red, green and blue).
std::string Bmp(const BmpSpec& b) {
  std::string s;
  if (b.fileHeader) {
    s += "BM";
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0);
  }
  if (b.core) {
    Put32(s, 12);
    Put16(s, b.width);
    Put16(s, b.height);
    Put16(s, 1);
    Put16(s, b.bits);
  } else {
    Put32(s, 40);
    Put32(s, uint32_t(b.width));
    Put32(s, uint32_t(b.height));
    Put16(s, 1);
    Put16(s, b.bits);
    Put32(s, b.compression);
    // The fields are image size, two resolutions, colors used and important colors. Zero colors
    // used makes the reader take the 256 entries written below.
    for (int i = 0; i < 5; ++i) Put32(s, 0);
  }
  if (b.bits <= 8) {
    for (int i = 0; i < 256; ++i) {
      s += std::string{char(i), char(i / 2), char(255 - i)};  // blue, green, red
      if (!b.core) s.push_back(0);
    }
  }
  const int rows = b.height < 0 ? -b.height : b.height;
  const int rowBytes = ((b.width * b.bits / 8) + 3) & ~3;
  for (int r = 0; r < rows; ++r) {
    // With a positive height the last row goes first: for 2 rows, r = 0 writes y = 1.
    const int y = b.height < 0 ? r : rows - 1 - r;
    std::string row;
    for (int x = 0; x < b.width; ++x) {
      const int v = x + 10 * y;
      if (b.bits == 8) row.push_back(char(v));
      if (b.bits == 16) Put16(row, v);
      if (b.bits == 24) row += std::string{char(v), char(v), char(v)};
    }
    row.resize(rowBytes, 0);
    s += row;
  }
  return s;
}

// The span does not own the bytes, so the string has to outlive it. A temporary passed inside one
// call expression lasts long enough.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(BmpReaderTest, ReadsEachKind) {
  const BmpSpec kinds[] = {
      {3, 2, 8},
      {3, 2, 8, 0, false},
      {3, 2, 8, 0, true, true},
      {3, 2, 16},
      {3, 2, 24},
      {3, -2, 8},  // rows stored top down
  };
  for (const auto& k : kinds) {
    TBBmpPicture pic;
    ASSERT_TRUE(TBReadBmp(Bytes(Bmp(k)), pic)) << k.bits;
    EXPECT_EQ(pic.width, 3);
    EXPECT_EQ(pic.height, 2);
    const int bpp = k.bits == 8 ? 1 : 2;
    ASSERT_EQ(pic.bytesPerPixel, bpp);
    // Three pixels take 3 or 6 bytes, rounded up to 4 or 8.
    const size_t stride = bpp == 1 ? 4 : 8;
    auto at = [&](int x, int y) {
      const uint8_t* p = pic.pixels.data() + y * stride + x * bpp;
      return bpp == 1 ? *p : p[0] | p[1] << 8;
    };
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const int v = x + 10 * y;
        EXPECT_EQ(at(x, y), k.bits == 24 ? TBRemapColor(uint8_t(v), uint8_t(v), uint8_t(v)) : v) << k.bits;
      }
    if (k.bits == 8) {
      ASSERT_NE(pic.palette, nullptr);
      // Entry 10 was written as blue 10, green 5, red 245, and the palette entry lists red first.
      EXPECT_EQ(pic.palette->Entry(10), (TBPaletteEntry{245, 5, 10, 0}));
    }
  }
}

TEST(BmpReaderTest, RefusesOtherKindsAndShortFiles) {
  std::string truncated = Bmp({});
  truncated.resize(truncated.size() - 1);
  std::string noHeader = Bmp({});
  // What remains is the 14-byte file header, the header size and half of the width.
  noHeader.resize(20);
  // Sides that claim far more rows than the file holds (a whole row of 24 bits, then the end).
  std::string hugeSides = Bmp({32767, 1, 24});
  // Bytes 22 and 23 are the low half of the height, behind 14 bytes of file header, the header
  // size and the width. They turn 1 into 0x7FFF = 32767, which is within the side limit, so the
  // missing rows must cause the refusal.
  hugeSides[22] = char(0xFF);
  hugeSides[23] = char(0x7F);
  std::string hugeCore = Bmp({3, 2, 16, 0, true, true});
  // In the core header the width sits at 4 and the height at 6, two bytes each; both become 32767.
  hugeCore[14 + 4] = hugeCore[14 + 6] = char(0xFF);
  hugeCore[14 + 5] = hugeCore[14 + 7] = char(0x7F);
  const std::string files[] = {Bmp({3, 2, 8, 1}), Bmp({3, 2, 4}), Bmp({3, 2, 32}), Bmp({0, 2, 8}), truncated, noHeader, "",
                               hugeSides, hugeCore};
  for (const auto& f : files) {
    TBBmpPicture pic;
    EXPECT_FALSE(TBReadBmp(Bytes(f), pic));
    EXPECT_TRUE(pic.pixels.empty());
  }
}

TEST(BmpReaderTest, ATableFallsBackToTheBmpReader) {
  OpenedTable table(Bmp({5, 3, 8}), TBBitmapTable::kLoadOnAccess);
  ASSERT_EQ(table->GetCount(), 1);
  const TBBitmap* b = table->GetBitmap(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 5);
  EXPECT_EQ(b->stride, 8);
  // Row 2, column 4 in rows of 8 bytes: 4 + 10 * 2 = 24.
  EXPECT_EQ(b->pixels[8 * 2 + 4], 24);
  EXPECT_EQ(b->remap, table->Palette()->Remap());
  // The picture must also come back through the fallback after being dropped.
  table->Unload(0);
  ASSERT_NE(table->GetBitmap(0), nullptr);
  EXPECT_EQ(table->GetBitmap(0)->pixels[8 * 2 + 4], 24);
}

}  // namespace
