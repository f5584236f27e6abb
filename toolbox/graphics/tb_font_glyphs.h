// The 256 one-bit glyphs of a bitmap font with their metrics, and the drawing of text with them
// into a plain pixel image. A glyph set is always consistent: every glyph's bitmap lies inside
// the glyph data, so drawing needs no checks of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbox/core/tb_types.h"

// One glyph entry, 8 bytes in the TBF file.
struct TBGlyph {
  uint16_t offset = 0;  // start of the bitmap in the glyph data, in 4-byte units
  int8_t left = 0;      // bitmap's horizontal offset from the pen position
  int8_t top = 0;       // bitmap's top row below the text's top line
  uint8_t width = 0;    // bitmap size in pixels
  uint8_t height = 0;
  uint8_t advance = 0;     // pen advance after the character
  uint8_t cellHeight = 0;  // the font's line height
  bool operator==(const TBGlyph&) const = default;
};

using TBGlyphTable = std::array<TBGlyph, 256>;

// Words per bitmap row: each row is (width + 31) / 32 little-endian 32-bit words, the leftmost
// pixel in bit 31 of the first word.
constexpr int32_t TBGlyphRowWords(const TBGlyph& g) { return (int32_t{g.width} + 31) / 32; }
// Bytes of glyph data the bitmap occupies (0 for a glyph without ink).
constexpr int64_t TBGlyphBytes(const TBGlyph& g) { return int64_t{g.height} * TBGlyphRowWords(g) * 4; }

// A pixel image to draw text into: height rows of stride bytes, top row first, 8 or 16 bits
// per pixel. Nothing outside the clip (cut to the image) is written. Ink pixels get the low 8
// or 16 bits of the value.
struct TBPixelSpan {
  uint8_t* pixels = nullptr;
  int32_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 8;
  TBRect clip;
  uint32_t value = 0;
};

// Builds glyph data glyph after glyph from one-bit bitmaps whose rows run most significant bit
// first (the leftmost pixel is bit 7 of a row's first byte), rows pitch bytes apart.
class TBGlyphPacker {
 public:
  // Sets the entry of a character, its offset pointing at the end of the data so far, and
  // appends its bitmap (the entry's width and height). Refused when the offset does not fit in
  // 16 bits, that is past 256 KiB of glyph data.
  bool Add(uint8_t code, const TBGlyph& entry, const uint8_t* rows, int32_t pitch);

  const TBGlyphTable& Glyphs() const { return glyphs_; }
  std::vector<uint8_t>& Data() { return data_; }

 private:
  TBGlyphTable glyphs_{};
  std::vector<uint8_t> data_;
};

class TBFontGlyphs {
 public:
  // Takes the entries and their bitmaps. Refused (false, the set left as it was) when a
  // glyph's bitmap reaches past the end of the data.
  bool Assign(const TBGlyphTable& glyphs, std::vector<uint8_t> data);
  static bool Consistent(const TBGlyphTable& glyphs, size_t dataSize);

  const TBGlyphTable& Glyphs() const { return glyphs_; }
  const std::vector<uint8_t>& Data() const { return data_; }

  // Sum of the advances of a zero-terminated string (0 for none).
  int32_t TextWidth(const char* text) const;
  // The largest cell height among the characters of the string (0 for none).
  int32_t TextHeight(const char* text) const;
  // The largest advance and cell height among all 256 glyphs.
  int32_t MaxAdvance() const;
  int32_t MaxHeight() const;

  // Draws a zero-terminated string with its top line at y, the pen starting at x; only ink
  // pixels are written.
  void Draw(const TBPixelSpan& span, const char* text, int32_t x, int32_t y) const;

 private:
  void DrawGlyph(const TBPixelSpan& span, const TBGlyph& glyph, int32_t skipColumns, int32_t skipRows,
                 int32_t columns, int32_t rows, int32_t destX, int32_t destY) const;

  TBGlyphTable glyphs_{};
  std::vector<uint8_t> data_;
};
