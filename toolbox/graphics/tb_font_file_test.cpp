/*
 * Checks the font chunk format by encoding sample contents and decoding them again, whole or
 * damaged. The damaged chunks are made by patching a good one at computed byte positions, so those
 * positions follow the file layout and must change with it. A refused chunk must also leave the
 * caller's contents as they were.
 */
#include "toolbox/graphics/tb_font_file.h"

#include <gtest/gtest.h>

#include <string>

#include "toolbox/core/tb_status.h"
#include "toolbox/resources/tb_endian.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Glyphs other than 'A' have no bitmap, so their offset of 0 needs no data. 'A' has two rows of
// one 4-byte word from byte 4 and ends at byte 12, exactly the data size, so the bounds check is
// met at its limit.
TBFontFileContents SampleContents(std::string faceName) {
  TBFontFileContents contents;
  contents.faceName = std::move(faceName);
  for (int c = 0; c < 256; ++c) contents.glyphs[c] = {0, -1, 2, 0, 0, uint8_t(c % 9), 12};
  contents.glyphs['A'] = {1, -2, 3, 5, 2, 6, 12};  // two one-word rows from byte 4
  contents.data = {9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 0x80};
  return contents;
}

void ExpectSame(const TBFontFileContents& a, const TBFontFileContents& b) {
  EXPECT_EQ(a.faceName, b.faceName);
  EXPECT_EQ(a.glyphs, b.glyphs);
  EXPECT_EQ(a.data, b.data);
}

TEST(TBFontFileTest, RoundTripsEveryFaceNameLength) {
  // A name of 31 characters fills the 32 bytes the name may take with its terminator; the
  // entries after it must still be read from the right place.
  for (const std::string& name : {std::string(), std::string("Garamond"), std::string(31, 'N')}) {
    const TBFontFileContents written = SampleContents(name);
    TBFontFileContents read;
    ASSERT_EQ(TBDecodeFontChunk(Bytes(TBEncodeFontChunk(written)), read), kTBOk) << name;
    ExpectSame(read, written);
  }
}

TEST(TBFontFileTest, LongFaceNamesAreCutToThirtyOneCharacters) {
  TBFontFileContents read;
  ASSERT_EQ(TBDecodeFontChunk(Bytes(TBEncodeFontChunk(SampleContents(std::string(40, 'L')))), read), kTBOk);
  EXPECT_EQ(read.faceName, std::string(31, 'L'));
}

TEST(TBFontFileTest, VersionsBeforeTheFaceNameHaveNone) {
  const TBFontFileContents written = SampleContents("Old");
  std::string chunk = TBEncodeFontChunk(written);
  // Removes the four bytes of "Old" and its terminator.
  chunk.erase(2, 4);  // version, then the entries directly
  TBPutLE16(chunk.data(), 1000);
  TBFontFileContents read;
  ASSERT_EQ(TBDecodeFontChunk(Bytes(chunk), read), kTBOk);
  EXPECT_EQ(read.faceName, "");
  EXPECT_EQ(read.glyphs, written.glyphs);
  EXPECT_EQ(read.data, written.data);
}

TEST(TBFontFileTest, BadChunksAreRefusedAndLeaveTheContentsAlone) {
  const std::string good = TBEncodeFontChunk(SampleContents("Face"));
  const size_t entries = 2 + 5;                // after the version and "Face\0"
  const size_t dataSizeAt = entries + 256 * 8;  // the 32-bit data size
  struct Case {
    const char* what;
    std::string chunk;
  };
  std::vector<Case> cases;
  std::string newer = good;
  TBPutLE16(newer.data(), 1002);
  cases.push_back({"a newer version", newer});
  // Puts 32 bytes without a zero where the name belongs, the most the reader takes before giving
  // up.
  std::string unterminated = good.substr(0, 2) + std::string(32, 'x') + good.substr(entries);
  cases.push_back({"a face name without its terminator", unterminated});
  std::string tooLong = good;
  // One more than the 12 bytes that follow.
  TBPutLE32(&tooLong[dataSizeAt], 13);
  cases.push_back({"a data size past the chunk", tooLong});
  std::string pastData = good;
  TBPutLE16(&pastData[entries + 'A' * 8], 2);  // rows at bytes 8 to 16 of 12
  cases.push_back({"a glyph past the data", pastData});
  // Tries each shorter length, the empty chunk included, so a cut inside any field is met.
  for (size_t cut = 0; cut < good.size(); ++cut) cases.push_back({"a chunk cut short", good.substr(0, cut)});

  for (const Case& c : cases) {
    // Filled beforehand so that a decoder writing before its checks are done would replace the
    // name.
    TBFontFileContents contents = SampleContents("Kept");
    EXPECT_EQ(TBDecodeFontChunk(Bytes(c.chunk), contents), kTBBadData) << c.what << " (" << c.chunk.size() << ")";
    EXPECT_EQ(contents.faceName, "Kept") << c.what;
  }
}

}  // namespace
