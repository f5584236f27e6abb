/*
 * Builds a handful of tiny glyphs from text pictures and checks how they are packed, measured and
 * drawn. Pictures go through a TBGlyphPacker into one TBFontGlyphs, which the drawing and
 * measuring tests share and only read; rendered images come back as text rows to compare with the
 * expected ones. The packing, offset and consistency tests leave that set aside and make their own
 * entries, so that exact bytes and sizes can be checked.
 */
#include "toolbox/graphics/tb_font_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The first row gives the width and the byte pitch, so the other rows must not be longer: their
// bits could land in the next row.
struct GlyphPicture {
  char code;
  int8_t left;
  int8_t top;
  uint8_t advance;
  std::vector<std::string> rows;  // 'X' ink, anything else none
};

// Packs pictures into a glyph set; every glyph has the cell height 4.
TBFontGlyphs MakeGlyphs(const std::vector<GlyphPicture>& pictures) {
  TBGlyphPacker packer;
  // Codes without a picture are packed too, as 0 x 0 entries with no advance, so that they also
  // carry the cell height.
  for (int code = 0; code < 256; ++code) {
    TBGlyph entry;
    entry.cellHeight = 4;
    std::vector<uint8_t> bits;
    int32_t pitch = 0;
    for (const GlyphPicture& picture : pictures) {
      // Where char is signed, codes above 127 are negative and would match no value of the loop
      // without the cast.
      if (uint8_t(picture.code) != code) continue;
      entry.left = picture.left;
      entry.top = picture.top;
      entry.advance = picture.advance;
      entry.height = uint8_t(picture.rows.size());
      entry.width = uint8_t(picture.rows.empty() ? 0 : picture.rows[0].size());
      // Whole bytes per row: 3 pixels take 1 byte, 40 take 5.
      pitch = (entry.width + 7) / 8;
      bits.assign(size_t(pitch) * entry.height, 0);
      for (size_t r = 0; r < picture.rows.size(); ++r) {
        for (size_t c = 0; c < picture.rows[r].size(); ++c) {
          // The leftmost pixel is the top bit: column 9 goes into byte 1 as 0x80 >> 1 = 0x40.
          if (picture.rows[r][c] == 'X') bits[r * pitch + c / 8] |= uint8_t(0x80 >> (c % 8));
        }
      }
    }
    EXPECT_TRUE(packer.Add(uint8_t(code), entry, bits.data(), pitch));
  }
  TBFontGlyphs glyphs;
  EXPECT_TRUE(glyphs.Assign(packer.Glyphs(), std::move(packer.Data())));
  return glyphs;
}

// 'a' is a small glyph one row below the top line; 'w' is 40 pixels wide, so its rows take two
// words; 'r' starts three pixels right of the pen; ' ' has no bitmap.
const TBFontGlyphs& TestGlyphs() {
  // Built on first use, so a failed check in MakeGlyphs is reported by whichever test asks first.
  static const TBFontGlyphs glyphs = MakeGlyphs({
      {'a', 0, 1, 4, {"X.X", ".X."}},
      {'w', -1, 0, 40, {"X..............................XX......X"}},
      {'r', 3, 0, 1, {"X"}},
      {' ', 0, 0, 2, {}},
  });
  return glyphs;
}

// Draws into an 8-bit image of '.' and returns its rows, ink as '#'.
std::vector<std::string> Render8(const char* text, int32_t x, int32_t y, TBRect clip, int32_t width = 12,
                                 int32_t height = 5) {
  const int32_t stride = (width + 3) & ~3;
  std::vector<uint8_t> pixels(size_t(stride) * height, '.');
  // Ink and background are printable characters, so the image bytes can be compared as strings.
  TestGlyphs().Draw({pixels.data(), stride, width, height, 8, clip, '#'}, text, x, y);
  std::vector<std::string> rows;
  for (int32_t r = 0; r < height; ++r) rows.emplace_back(reinterpret_cast<char*>(&pixels[size_t(r) * stride]), width);
  return rows;
}

// Clips are left, top, width, height: {0, 3, 12, 2} below covers rows 3 and 4.
constexpr TBRect kAll = {0, 0, 12, 5};

struct DrawCase {
  const char* what;
  const char* text;
  int32_t x, y;
  TBRect clip;
  std::vector<std::string> expected;
};

// Ink columns are pen plus left offset plus bitmap column. 'w' has ink in columns 0, 31, 32 and 39
// and a left offset of -1, so at x = -30 it starts at -31 and shows columns 0, 1 and 8; at x = -32
// only its last pixel is left, in column 6.
TEST(TBFontGlyphsTest, DrawsInkInsideTheClipOnly) {
  // In "ara" the pen stands at 2, 6 and 7. The 'r' would ink column 9, the first one past the
  // clip, and that ends the text, although the last 'a' would have ink in column 7.
  const DrawCase cases[] = {
      {"plain", "a a", 1, 0, kAll,
       {"............", ".#.#...#.#..", "..#.....#...", "............", "............"}},
      {"a glyph partly left of the clip is cut", "aa", -5, 0, kAll,
       {"............", ".#..........", "#...........", "............", "............"}},
      {"a glyph whose advance only touches the clip is kept, its ink left of it", "a", -4, 0, kAll,
       {"............", "............", "............", "............", "............"}},
      {"the first glyph at the right edge ends the text", "ara", 2, 0, {0, 0, 9, 5},
       {"............", "..#.#.......", "...#........", "............", "............"}},
      {"rows are cut at the top", "a", 0, 1, {0, 3, 12, 2},
       {"............", "............", "............", ".#..........", "............"}},
      {"rows are cut at the bottom", "a", 0, 0, {0, 0, 12, 2},
       {"............", "#.#.........", "............", "............", "............"}},
      {"nothing with the top line at the bottom edge", "a", 0, 5, kAll,
       {"............", "............", "............", "............", "............"}},
      {"nothing when the cell ends above the clip", "a", 0, -5, kAll,
       {"............", "............", "............", "............", "............"}},
      {"a two-word row cut at the left inside its first word", "w", -30, 0, kAll,
       {"##......#...", "............", "............", "............", "............"}},
      {"a two-word row cut past its first word", "w", -32, 0, kAll,
       {"......#.....", "............", "............", "............", "............"}},
      {"a clip larger than the image is cut to it", "w", 1, 0, {-10, -10, 100, 100},
       {"#...........", "............", "............", "............", "............"}},
      {"an empty clip draws nothing", "a", 0, 0, {3, 3, 0, 2},
       {"............", "............", "............", "............", "............"}},
  };
  for (const DrawCase& c : cases) {
    EXPECT_EQ(Render8(c.text, c.x, c.y, c.clip), c.expected) << c.what;
  }
}

TEST(TBFontGlyphsTest, SixteenBitImagesGetTheWholeValue) {
  const int32_t width = 6, height = 3, stride = 12;
  std::vector<uint8_t> pixels(size_t(stride) * height, 0);
  // Bit 16 of the value does not fit a pixel, so 0x17C1F has to arrive as 0x7C1F. The clip stops
  // one column short of the image, so ink in column 5 would show that only the image edge was
  // respected.
  TestGlyphs().Draw({pixels.data(), stride, width, height, 16, {0, 0, 5, 3}, 0x17C1F}, "aa", 1, 0);
  auto at = [&](int x, int y) {
    uint16_t v;
    std::memcpy(&v, &pixels[size_t(y) * stride + x * 2], 2);
    return v;
  };
  const std::vector<std::string> expected = {"......", ".#.#..", "..#..."};  // the second 'a' is past the clip
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      EXPECT_EQ(at(x, y), expected[y][x] == '#' ? 0x7C1F : 0) << x << "," << y;
    }
  }
}

TEST(TBFontGlyphsTest, NothingForNoTextOrAnUnknownDepth) {
  // The fill of 1 differs from the drawing value 9, so a single written pixel shows up.
  std::vector<uint8_t> pixels(64, 1);
  TestGlyphs().Draw({pixels.data(), 8, 8, 8, 8, {0, 0, 8, 8}, 9}, nullptr, 0, 0);
  TestGlyphs().Draw({pixels.data(), 8, 4, 8, 24, {0, 0, 4, 8}, 9}, "a", 0, 0);
  EXPECT_EQ(pixels, std::vector<uint8_t>(64, 1));
}

TEST(TBFontGlyphsTest, Measures) {
  const TBFontGlyphs& glyphs = TestGlyphs();
  // Only advances count; the left offset of 'w' does not shorten the sum.
  EXPECT_EQ(glyphs.TextWidth("a w"), 4 + 2 + 40);
  EXPECT_EQ(glyphs.TextWidth(""), 0);
  EXPECT_EQ(glyphs.TextWidth(nullptr), 0);
  EXPECT_EQ(glyphs.TextHeight("a"), 4);
  EXPECT_EQ(glyphs.TextHeight(""), 0);
  EXPECT_EQ(glyphs.MaxAdvance(), 40);
  EXPECT_EQ(glyphs.MaxHeight(), 4);
}

TEST(TBFontGlyphsTest, PackerLaysRowsOutAsLittleEndianWordsLeftmostPixelHigh) {
  TBGlyphPacker packer;
  const uint8_t rows[] = {0x80, 0x00, 0x00, 0x01, 0x80};  // pixels 0, 31 and 32 of a 33-pixel row
  ASSERT_TRUE(packer.Add('x', {0, 0, 0, 33, 1, 34, 1}, rows, 5));
  EXPECT_EQ(packer.Glyphs()['x'].offset, 0);
  // The 33 pixels need two words. The first four bytes form 0x80000001, stored as 01 00 00 80; the
  // fifth becomes the top byte of the second word, and the rest is zero padding.
  EXPECT_EQ(packer.Data(), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80}));
  ASSERT_TRUE(packer.Add('y', {0, 0, 0, 1, 1, 2, 1}, rows, 1));
  EXPECT_EQ(packer.Glyphs()['y'].offset, 2);  // in words
}

TEST(TBFontGlyphsTest, PackerRefusesGlyphsBeyondTheSixteenBitOffsets) {
  // 64 x 255 glyphs take 510 words each: the 129th would start at word 65790.
  TBGlyphPacker packer;
  const std::vector<uint8_t> rows(8 * 255, 0xFF);
  const TBGlyph entry = {0, 0, 0, 64, 255, 64, 255};
  int added = 0;
  while (added < 256 && packer.Add(uint8_t(added), entry, rows.data(), 8)) ++added;
  // Offsets count the words of the glyphs before: the 129th glyph starts at 128 * 510 = 65280,
  // which still fits 16 bits, and the next one at 65790 does not.
  EXPECT_EQ(added, 129);
}

TEST(TBFontGlyphsTest, GlyphsMustLieInsideTheData) {
  TBGlyphTable table{};
  table['a'] = {3, 0, 0, 8, 2, 8, 2};  // two one-word rows from word 3: bytes 12 to 20
  TBFontGlyphs glyphs;
  // The end at byte 20 is exclusive, so 20 bytes are just enough and 19 are one short.
  EXPECT_FALSE(glyphs.Assign(table, std::vector<uint8_t>(19)));
  EXPECT_TRUE(glyphs.Assign(table, std::vector<uint8_t>(20)));
  table['b'] = {0xFFFF, 0, 0, 0, 0, 5, 2};  // no bitmap: its offset is never read
  EXPECT_TRUE(TBFontGlyphs::Consistent(table, 20));
}

}  // namespace
