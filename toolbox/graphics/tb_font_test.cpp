/*
 * Checks fonts made from TrueType faces, saved to and loaded from TBF files, shared by reference
 * count and used by buffers to draw text. Bad files are variations of one good chunk, built in
 * memory and then altered, mislabelled or cut, so each differs from a loadable file in one known
 * way. Tests that expect a refusal reset the global status first and read it afterwards.
 */
#include "toolbox/graphics/tb_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_font_file.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

class TBFontTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    // Some tests end with fonts still referenced; destroying them here keeps them from being found
    // by the next test.
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }

  // The chunk of a font whose 'A' is an 8 x 2 block of ink with an advance of 9.
  static std::string BlockFontChunk() {
    TBFontFileContents contents;
    contents.glyphs['A'] = {0, 0, 0, 8, 2, 9, 12};
    // Two rows of one 4-byte word each. The ink bits beyond column 7 are padding that the width of
    // 8 keeps out of the drawing.
    contents.data.assign(8, 0xFF);
    return TBEncodeFontChunk(contents);
  }
  TBFont* LoadBlockFont() {
    WriteFile("block.tbf", FontFile(BlockFontChunk()));
    return TBFont::Load("block.tbf");
  }

  // A TBF file around a chunk, as the chunk layer writes it.
  static std::string FontFile(const std::string& chunk, const char* tag = "TBF:") {
    // Exactly four tag characters are taken, without a terminator, so the header is 8 bytes with
    // the size.
    std::string file(tag, 4);
    TBAppendLE32(file, uint32_t(chunk.size()));
    return file + chunk;
  }
};

TEST_F(TBFontTest, SavedFontsLoadBackAndAreShared) {
  // The longest face name a font keeps: written with its terminator it fills 32 bytes.
  const std::string face(31, 'F');
  TBTrueTypeFont truetype(face, 14);
  TBFont* added = TBFont::Add(truetype);
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(added->Save("saved.tbf"));

  TBFont* loaded = TBFont::Load("saved.tbf");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->FaceName(), face);
  EXPECT_EQ(loaded->Glyphs().Glyphs(), added->Glyphs().Glyphs());
  EXPECT_EQ(loaded->Glyphs().Data(), added->Glyphs().Data());
  EXPECT_EQ(loaded->TextWidth("Trout"), added->TextWidth("Trout"));
  EXPECT_EQ(loaded->MaxHeight(), 14);

  EXPECT_EQ(TBFont::Load(Path("saved.tbf")), loaded);  // the same full path
  // The second load returned the same font and counted one more reference, so it takes two
  // releases to let it go.
  EXPECT_EQ(loaded->references(), 2);
  // Release gives 0 while references remain and 1 when the last one goes. The added font is a
  // separate object with a count of its own.
  EXPECT_EQ(loaded->Release(), 0);
  EXPECT_EQ(loaded->Release(), 1);
  EXPECT_EQ(added->Release(), 1);
}

TEST_F(TBFontTest, AddingTheSameFaceObjectTwiceGivesTheSameFont) {
  TBTrueTypeFont first("Garamond", 18), second("Garamond", 18);
  TBFont* a = TBFont::Add(first);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TBFont::Add(first), a);
  EXPECT_EQ(a->references(), 2);
  TBFont* b = TBFont::Add(second);
  // The face object decides, not its name and height, which are equal here.
  EXPECT_NE(b, a);
  EXPECT_EQ(b->FaceName(), "Garamond");
}

TEST_F(TBFontTest, AFaceMadeWhereAnotherStoodIsNotTakenForIt) {
  // Faces of two sizes made in turn in the same place, as a caller's local variables are.
  std::vector<TBFont*> fonts;
  for (int height : {18, 30}) {
    const TBTrueTypeFont face("Garamond", height);
    // The font of the first pass is still referenced, so an identity resting on the face's address
    // alone could return it for the second size.
    fonts.push_back(TBFont::Add(face));
    ASSERT_NE(fonts.back(), nullptr);
  }
  EXPECT_NE(fonts[0], fonts[1]);
  EXPECT_LT(fonts[0]->MaxHeight(), fonts[1]->MaxHeight());
  for (TBFont* f : fonts) f->Release();
}

TEST_F(TBFontTest, FacesThatCannotBeRenderedAreRefused) {
  TBClearDebugReports();
  TBSetStatus(kTBOk);
  TBTrueTypeFont none("Arial", 0);
  EXPECT_EQ(TBFont::Add(none), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBBadData);
  ASSERT_FALSE(TBDebugReports().empty());
  EXPECT_EQ(TBDebugReports().back(), "TBFont::Add()\nA non-true-type Windows font can not be added.");

  TBSetStatus(kTBOk);
  // Width, height and advance have 8 bits in an entry, so 255 at most, and the left and top
  // offsets are signed, so 127 at most.
  TBTrueTypeFont huge("Arial", 250);  // its glyphs do not fit their entries
  EXPECT_EQ(TBFont::Add(huge), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBBadData);
}

TEST_F(TBFontTest, BadFilesAreRefusedWithTheirStatus) {
  const std::string chunk = BlockFontChunk();
  std::string newer = chunk;
  TBPutLE16(newer.data(), 1002);
  std::string pastData = chunk;
  // An offset of 1 moves the 8-byte bitmap to bytes 4 to 12 of data that is only 8 bytes long.
  TBPutLE16(&pastData[2 + 1 + 'A' * 8], 1);  // version, empty name, then entry 'A'

  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  // "cut.tbf" keeps the size field of the whole chunk, so it promises more bytes than the file
  // has. "short.tbf" has a size that matches its shortened chunk, which ends inside the glyph
  // entries.
  const Case cases[] = {
      {"text.tbf", "\x01\x02 not a chunk file", kTBBadData},
      {"other.tbf", FontFile(chunk, "TBB:"), kTBBadData},
      {"newer.tbf", FontFile(newer), kTBBadData},
      {"pastdata.tbf", FontFile(pastData), kTBBadData},
      {"cut.tbf", FontFile(chunk).substr(0, 8 + 2 + 1 + 256 * 8 + 4 + 3), kTBBadData},
      {"short.tbf", FontFile(chunk.substr(0, 2 + 1 + 100)), kTBBadData},
      {"empty.tbf", "", kTBBadData},
  };
  for (const Case& c : cases) {
    WriteFile(c.name, c.bytes);
    // Without this a status left by the previous case could pass for this one's.
    TBSetStatus(kTBOk);
    EXPECT_EQ(TBFont::Load(c.name), nullptr) << c.name;
    EXPECT_EQ(TBGetStatus(), c.status) << c.name;
  }
  TBSetStatus(kTBOk);
  EXPECT_EQ(TBFont::Load("missing.tbf"), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBFileNotOpened);

  // The refusals before must not keep a good file from loading.
  TBFont* good = LoadBlockFont();
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->TextWidth("AA"), 18);
}

TEST_F(TBFontTest, BuffersDrawTextWithTheirFontColourAndClip) {
  TBFont* font = LoadBlockFont();
  ASSERT_NE(font, nullptr);
  TBBuffer palette8(16, 2, true, 8), direct16(16, 2, true, 16);
  palette8.SetColor(5);
  palette8.SetClipRect(0, 0, 12, 2);
  palette8.SetFlags(kTBXor | kTBBehind);  // the draw modes do not apply to text
  palette8.SetFont(font);
  palette8.DrawText("AA", 1, 0);
  // Drawn twice on purpose: with exclusive-or the second pass would erase the first.
  palette8.DrawText("AA", 1, 0);
  direct16.SetColor(kTBColorRGB555 | 0x7C00);
  direct16.SetFont(font);
  TBBuffer::SetCurrent(&direct16);
  font->Draw(nullptr, "A", 4, 1);  // no buffer: the current one

  for (int32_t x = 0; x < 16; ++x) {
    // The first A covers columns 1 to 8, and its advance of 9 puts the second at 10.
    const bool inked8 = (x >= 1 && x < 9) || (x >= 10 && x < 12);  // the second A is cut by the clip
    EXPECT_EQ(palette8.GetPixel(x, 1), inked8 ? 5u : 0u) << x;
    const bool inked16 = x >= 4 && x < 12;
    EXPECT_EQ(direct16.GetPixel(x, 1), inked16 ? (kTBColorRGB555 | 0x7C00) : kTBColorRGB555) << x;
    // With the top line at 1, row 0 stays clear and the glyph's second row falls below the image.
    EXPECT_EQ(direct16.GetPixel(x, 0), kTBColorRGB555) << x;
  }

  // This is the last reference, so buffers do not count one for their font; instead their pointers
  // are cleared when it goes.
  EXPECT_EQ(font->Release(), 1);
  EXPECT_EQ(palette8.Font(), nullptr);
  EXPECT_EQ(direct16.Font(), nullptr);
}

}  // namespace
