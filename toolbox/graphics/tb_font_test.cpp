#include "toolbox/graphics/tb_font.h"

#include <gtest/gtest.h>

#include <string>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_font_file.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

class TBFontTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }

  // A TBF file around a chunk, as the chunk layer writes it.
  static std::string FontFile(const std::string& chunk, const char* tag = "TBF:") {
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
  EXPECT_EQ(loaded->references(), 2);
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
  EXPECT_NE(b, a);
  EXPECT_EQ(b->FaceName(), "Garamond");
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
  TBTrueTypeFont huge("Arial", 250);  // its glyphs do not fit their entries
  EXPECT_EQ(TBFont::Add(huge), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBBadData);
}

TEST_F(TBFontTest, BadFilesAreRefusedWithTheirStatus) {
  TBFontFileContents contents;
  contents.glyphs['A'] = {0, 0, 0, 8, 2, 9, 12};
  contents.data.assign(8, 0xFF);
  const std::string chunk = TBEncodeFontChunk(contents);
  std::string newer = chunk;
  TBPutLE16(newer.data(), 1002);
  std::string pastData = chunk;
  TBPutLE16(&pastData[2 + 1 + 'A' * 8], 1);  // version, empty name, then entry 'A'

  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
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
    TBSetStatus(kTBOk);
    EXPECT_EQ(TBFont::Load(c.name), nullptr) << c.name;
    EXPECT_EQ(TBGetStatus(), c.status) << c.name;
  }
  TBSetStatus(kTBOk);
  EXPECT_EQ(TBFont::Load("missing.tbf"), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBFileNotOpened);

  WriteFile("good.tbf", FontFile(chunk));
  TBFont* good = TBFont::Load("good.tbf");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->TextWidth("AA"), 18);
}

}  // namespace
