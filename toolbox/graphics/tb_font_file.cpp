/*
 * Translates between the bytes of a font chunk and its contents in memory. Decoding reads version,
 * name, glyph entries and data in file order into a local copy, checks that the glyphs fit the
 * data, and hands the copy over only when everything held. Encoding writes the same order, so the
 * two must be changed together.
 */
#include "toolbox/graphics/tb_font_file.h"

#include <new>

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/resources/tb_endian.h"

namespace {

// A zero-terminated string of at most maxBytes bytes, the terminator included.
bool ReadString(TBByteReader& reader, std::string& text, size_t maxBytes) {
  text.clear();
  for (size_t i = 0; i < maxBytes; ++i) {
    const char c = static_cast<char>(reader.U8());
    if (reader.Failed()) return false;
    if (c == '\0') return true;
    text.push_back(c);
  }
  return false;
}

// Reads one 8-byte entry. A short read is not noticed here; the decoder tests the reader after the
// last entry and the data.
TBGlyph ReadGlyph(TBByteReader& reader) {
  TBGlyph glyph;
  glyph.offset = reader.U16();
  // Signed on file: -2 is stored as 0xFE and must come back as -2.
  glyph.left = static_cast<int8_t>(reader.U8());
  glyph.top = static_cast<int8_t>(reader.U8());
  glyph.width = reader.U8();
  glyph.height = reader.U8();
  glyph.advance = reader.U8();
  glyph.cellHeight = reader.U8();
  return glyph;
}

}  // namespace

int TBDecodeFontChunk(std::span<const uint8_t> chunk, TBFontFileContents& contents) {
  TBByteReader reader(chunk);
  const uint16_t version = reader.U16();
  if (reader.Failed() || version > kTBFontVersion) return kTBBadData;

  TBFontFileContents read;
  // Files below version 1001 go straight from the version to the entries.
  if (version == kTBFontVersion && !ReadString(reader, read.faceName, kTBFontFaceNameMax + 1)) return kTBBadData;
  for (TBGlyph& glyph : read.glyphs) glyph = ReadGlyph(reader);
  const uint32_t dataSize = reader.U32();
  const std::span<const uint8_t> data = reader.Bytes(dataSize);
  // Passed before the allocation below, so a false size cannot ask for more memory than the chunk
  // has bytes.
  if (reader.Failed() || !TBFontGlyphs::Consistent(read.glyphs, dataSize)) return kTBBadData;

  try {
    read.data.assign(data.begin(), data.end());
  } catch (const std::bad_alloc&) {
    return kTBNoMemory;
  }
  contents = std::move(read);
  return kTBOk;
}

std::string TBEncodeFontChunk(const TBFontFileContents& contents) {
  std::string out;
  TBAppendLE16(out, kTBFontVersion);
  out.append(contents.faceName.substr(0, kTBFontFaceNameMax));
  out.push_back('\0');
  for (const TBGlyph& g : contents.glyphs) {
    TBAppendLE16(out, g.offset);
    out.push_back(static_cast<char>(g.left));
    out.push_back(static_cast<char>(g.top));
    out.push_back(static_cast<char>(g.width));
    out.push_back(static_cast<char>(g.height));
    out.push_back(static_cast<char>(g.advance));
    out.push_back(static_cast<char>(g.cellHeight));
  }
  TBAppendLE32(out, static_cast<uint32_t>(contents.data.size()));
  out.append(contents.data.begin(), contents.data.end());
  return out;
}
