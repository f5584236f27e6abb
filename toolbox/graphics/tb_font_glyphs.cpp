/*
 * Holds one-bit glyph bitmaps, measures text and draws it into 8 or 16 bit pixels. The packer
 * stores each row as 32-bit words with the leftmost pixel in bit 31, and DrawGlyph relies on that
 * layout to find ink by counting leading zeros. Assign accepts only a table whose bitmaps lie
 * within the data, which is why drawing reads words without checking again. Draw clips each glyph
 * and passes just its visible part on.
 */
#include "toolbox/graphics/tb_font_glyphs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "toolbox/resources/tb_endian.h"

namespace {

// Through unsigned char, since a signed char above 127 would give a negative index.
const TBGlyph& GlyphOf(const TBGlyphTable& glyphs, char c) { return glyphs[static_cast<unsigned char>(c)]; }

}  // namespace

bool TBGlyphPacker::Add(uint8_t code, const TBGlyph& entry, const uint8_t* rows, int32_t pitch) {
  const size_t words = data_.size() / 4;
  // Offsets count words in 16 bits, so a bitmap can start no later than word 65535. Refusing here
  // leaves the packer unchanged.
  if (words > 0xFFFF) return false;
  TBGlyph& glyph = glyphs_[code];
  glyph = entry;
  glyph.offset = uint16_t(words);
  // Each row as whole big-endian words makes the leftmost pixel bit 31; stored little-endian.
  const int32_t rowBytes = (int32_t{glyph.width} + 7) / 8;
  for (int32_t row = 0; row < glyph.height; ++row) {
    const uint8_t* source = rows + int64_t{pitch} * row;
    for (int32_t first = 0; first < rowBytes; first += 4) {
      uint32_t word = 0;
      // Bytes past the row become zero and are not read from the source. A row 10 pixels wide with
      // bytes C0 40 gives the word C0400000, stored as 00 00 40 C0.
      for (int32_t index = first; index < first + 4; ++index) word = word << 8 | (index < rowBytes ? source[index] : 0u);
      uint8_t stored[4];
      TBPutLE32(stored, word);
      data_.insert(data_.end(), stored, stored + 4);
    }
  }
  return true;
}

bool TBFontGlyphs::Consistent(const TBGlyphTable& glyphs, size_t dataSize) {
  return std::all_of(glyphs.begin(), glyphs.end(), [dataSize](const TBGlyph& g) {
    const int64_t bytes = TBGlyphBytes(g);
    // A glyph without a bitmap may carry any offset. Otherwise offset 1 with 8 bytes ends at 1 * 4
    // + 8 = 12 and needs at least 12 bytes of data.
    return bytes == 0 || int64_t{g.offset} * 4 + bytes <= static_cast<int64_t>(dataSize);
  });
}

bool TBFontGlyphs::Assign(const TBGlyphTable& glyphs, std::vector<uint8_t> data) {
  // On refusal the glyphs and data already held stay in place.
  if (!Consistent(glyphs, data.size())) return false;
  glyphs_ = glyphs;
  data_ = std::move(data);
  return true;
}

int32_t TBFontGlyphs::TextWidth(const char* text) const {
  int32_t width = 0;
  for (const char* p = text; p && *p; ++p) width += GlyphOf(glyphs_, *p).advance;
  return width;
}

// The tallest cell among the characters, 0 for null or empty text. A newline is looked up like any
// other character and starts no new line.
int32_t TBFontGlyphs::TextHeight(const char* text) const {
  int32_t height = 0;
  for (const char* p = text; p && *p; ++p) height = std::max<int32_t>(height, GlyphOf(glyphs_, *p).cellHeight);
  return height;
}

int32_t TBFontGlyphs::MaxAdvance() const {
  return std::max_element(glyphs_.begin(), glyphs_.end(),
                          [](const TBGlyph& a, const TBGlyph& b) { return a.advance < b.advance; })
      ->advance;
}

int32_t TBFontGlyphs::MaxHeight() const {
  return std::max_element(glyphs_.begin(), glyphs_.end(),
                          [](const TBGlyph& a, const TBGlyph& b) { return a.cellHeight < b.cellHeight; })
      ->cellHeight;
}

void TBFontGlyphs::Draw(const TBPixelSpan& span, const char* text, int32_t x, int32_t y) const {
  if (!text || !span.pixels || (span.bitsPerPixel != 8 && span.bitsPerPixel != 16)) return;
  const TBRect clip = TBIntersect(span.clip, TBRect{0, 0, span.width, span.height});
  if (clip.Empty()) return;
  const int64_t left = clip.x, top = clip.y, right = clip.Right(), bottom = clip.Bottom();
  // The pen runs in 64 bits so that no text position can overflow.
  int64_t penX = x;
  const int64_t penY = y;
  if (penY >= bottom || penY + glyphs_[0].cellHeight < top || penX >= right) return;

  const char* p = text;
  while (*p && penX + GlyphOf(glyphs_, *p).advance < left) penX += GlyphOf(glyphs_, *p++).advance;

  for (; *p; ++p) {
    const TBGlyph& glyph = GlyphOf(glyphs_, *p);
    int64_t gx = penX + glyph.left;
    int64_t gy = penY + glyph.top;
    if (gx >= right) break;
    int64_t columns = std::min<int64_t>(glyph.width, right - gx);
    int64_t rows = std::min<int64_t>(glyph.height, bottom - gy);
    int64_t skipColumns = 0, skipRows = 0;
    // A glyph 5 wide at -2 with the clip at 0 skips 2 columns and draws 3 from 0. Counts may fall
    // to zero or below when nothing is visible, which the test further down catches.
    if (gx < left) {
      skipColumns = left - gx;
      columns -= skipColumns;
      gx = left;
    }
    if (gy < top) {
      skipRows = top - gy;
      rows -= skipRows;
      gy = top;
    }
    if (columns > 0 && rows > 0) {
      DrawGlyph(span, glyph, int32_t(skipColumns), int32_t(skipRows), int32_t(columns), int32_t(rows), int32_t(gx),
                int32_t(gy));
    }
    // Advances for glyphs without visible ink too, so spaces keep their width.
    penX += glyph.advance;
  }
}

// Writes the ink of the visible part of one glyph: columns skipColumns .. skipColumns + columns
// and rows skipRows .. skipRows + rows of its bitmap, placed at destX, destY. Whole words are
// tested at once and a word is left as soon as none of its remaining bits is set.
void TBFontGlyphs::DrawGlyph(const TBPixelSpan& span, const TBGlyph& glyph, int32_t skipColumns, int32_t skipRows,
                             int32_t columns, int32_t rows, int32_t destX, int32_t destY) const {
  const int32_t rowBytes = TBGlyphRowWords(glyph) * 4;
  const int32_t bytesPerPixel = span.bitsPerPixel / 8;
  const int32_t endColumn = skipColumns + columns;
  const uint8_t* source = data_.data() + size_t{glyph.offset} * 4 + size_t(skipRows) * rowBytes;
  uint8_t* destRow = span.pixels + int64_t{destY} * span.stride + int64_t{destX} * bytesPerPixel;
  const uint8_t value8 = static_cast<uint8_t>(span.value);
  const uint16_t value16 = static_cast<uint16_t>(span.value);

  for (int32_t row = 0; row < rows; ++row, source += rowBytes, destRow += span.stride) {
    // Starts at the word holding the first visible column: column 35 starts at 32.
    for (int32_t first = skipColumns & ~31; first < endColumn; first += 32) {
      uint32_t bits = TBGetLE32(source + first / 8);
      // For columns 35 to 39 the first mask drops 3 bits on the left and the second keeps the top
      // 8, together 1F000000. Both shifts lie between 1 and 31, as a shift by 32 would be
      // undefined.
      if (skipColumns > first) bits &= 0xFFFFFFFFu >> (skipColumns - first);
      if (endColumn < first + 32) bits &= ~(0xFFFFFFFFu >> (endColumn - first));
      while (bits != 0) {
        const int bit = std::countl_zero(bits);
        bits &= ~(0x80000000u >> bit);
        // Bit 3 of the word at 32 is column 35; less the 35 skipped it lands on the first
        // destination pixel.
        uint8_t* pixel = destRow + int64_t{first + bit - skipColumns} * bytesPerPixel;
        if (bytesPerPixel == 1) {
          *pixel = value8;
        } else {
          // Copied as bytes because the address need not be aligned for a 16-bit store.
          std::memcpy(pixel, &value16, sizeof value16);
        }
      }
    }
  }
}
