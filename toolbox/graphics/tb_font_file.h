// The contents of the "TBF:" chunk of a font file (little-endian): version, face name (version
// 1001 on), 256 glyph entries, the data size and the glyph data.
#pragma once

#include <cstdint>
#include <string>
#include <span>
#include <vector>

#include "toolbox/graphics/tb_font_glyphs.h"

constexpr uint16_t kTBFontVersion = 1001;
// The face name holds up to 31 characters; on file it is zero-terminated, so 32 bytes at most.
constexpr size_t kTBFontFaceNameMax = 31;

struct TBFontFileContents {
  std::string faceName;
  TBGlyphTable glyphs{};
  std::vector<uint8_t> data;
};

// Reads the chunk's data. The result is a status code: kTBOk, kTBBadData for a version above
// 1001, a face name without its terminator, data cut short or glyphs that point past the glyph
// data; kTBNoMemory when the glyph data cannot be allocated.
int TBDecodeFontChunk(std::span<const uint8_t> chunk, TBFontFileContents& contents);

// The chunk's data in the current version; the face name is cut to 31 characters.
std::string TBEncodeFontChunk(const TBFontFileContents& contents);
