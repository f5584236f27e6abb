/*
 * Checks text tables end to end: the tests write small files, load them at chosen first numbers
 * and read the strings back by number. They cover decoding, sharing and overlap of tables, refused
 * files, sections and the game's own table. Loaded tables are process-wide state, so the fixture
 * destroys what a test leaves behind.
 */
#include "toolbox/resources/tb_text.h"

#include <gtest/gtest.h>

#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

class TBTextTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }

  // Goes through Count and Get as a caller would. Without a covering table Count gives 0 and the
  // result is empty, so no null reaches the string constructor.
  std::vector<std::string> TableStrings(int first) {
    std::vector<std::string> strings;
    for (int n = first; n < first + TBText::Count(first); ++n) strings.push_back(TBText::Get(n));
    return strings;
  }
};

using Strings = std::vector<std::string>;

TEST_F(TBTextTest, LinesAndEscapes) {
  const struct {
    const char* what;
    // A std::string with a given length, since one case holds 0 bytes at which a plain literal
    // would be cut.
    std::string file;
    int flags;
    Strings expected;
  } cases[] = {
      {"plain lines", "one\r\ntwo\r\n", 0, {"one", "two"}},
      {"empty lines take numbers", "\r\n\r\nthree\r\n", 0, {"", "", "three"}},
      {"line feed escapes", "A\\nB\\rC\r\n", 0, {"A\nB\nC"}},
      {"continued line", "first \\\r\nhalf\r\nnext\r\n", 0, {"first half", "next"}},
      {"other escapes", "a\\\\b\\%c\r\n", 0, {"a\\b%c"}},
      {"last line without CR LF", "kept\r\nlost", 0, {"kept"}},
      {"backslash as the last byte", "kept\r\nlost\\", 0, {"kept"}},
      {"bare LF is dropped", "a\nb\r\n", 0, {"ab"}},
      {"plain backslashes", "C:\\new\\\r\n", kTBTextPlainBackslashes, {"C:\\new\\"}},
      {"empty file", "", 0, {}},
      {"0 bytes neither end a string nor take a number", std::string("a\0b\r\nx\\\0y\r\nc\r\n", 14), 0,
       {"ab", "xy", "c"}},
  };
  for (const auto& c : cases) {
    WriteFile("t.res", c.file);
    TBText* table = TBText::Load(500, "t.res", c.flags);
    ASSERT_NE(table, nullptr) << c.what;
    EXPECT_EQ(TableStrings(500), c.expected) << c.what;
    // The number just past the last line must stay unanswered, which also shows that an unfinished
    // last line got no number.
    EXPECT_EQ(TBText::Get(500 + static_cast<int>(c.expected.size())), nullptr) << c.what;
    // The table has to be destroyed here: the next case reuses the name "t.res", and Load would
    // otherwise share the old strings.
    EXPECT_EQ(table->Release(), 1) << c.what;
    EXPECT_EQ(TBText::Get(500), nullptr) << c.what;
  }
}

TEST_F(TBTextTest, SameFileIsSharedAndLastLoadedAnswersFirst) {
  WriteFile("a.res", "a0\r\na1\r\na2\r\n");
  WriteFile("b.res", "b0\r\n");
  TBText* a = TBText::Load(10001, "a.res");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TBText::Load(777, "A.RES"), a);  // already loaded: its own numbers stay
  EXPECT_EQ(a->references(), 2);
  // The table b covers 10002 alone, so 10003 still falls through to index 2 of a.
  TBText* b = TBText::Load(10002, "b.res");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(TBText::Get(10002), "b0");
  EXPECT_STREQ(TBText::Get(10003), "a2");
  EXPECT_EQ(TBText::Count(10001), 3);

  // Both cover 10002: the one that answers it goes.
  EXPECT_EQ(TBText::ReleaseByNumber(10002), 1);
  // Releasing b by number left both references of a in place; the next two calls drop them, and
  // only the second destroys the table.
  EXPECT_EQ(a->references(), 2);
  EXPECT_STREQ(TBText::Get(10002), "a1");
  EXPECT_EQ(TBText::ReleaseByNumber(10002), 0);
  EXPECT_EQ(TBText::ReleaseByNumber(10002), 1);
  EXPECT_EQ(TBText::Get(10001), nullptr);
  EXPECT_EQ(TBText::ReleaseByNumber(10001), 0);
}

TEST_F(TBTextTest, TablesSharingAFirstNumberAreReleasedByItNewestFirst) {
  WriteFile("screens.res", "s0\r\n");
  WriteFile("special.res", "p0\r\np1\r\n");
  ASSERT_NE(TBText::Load(10001, "screens.res"), nullptr);
  // Equal first numbers do not replace the older table; they only hide it until the newer one is
  // released.
  ASSERT_NE(TBText::Load(10001, "special.res"), nullptr);
  EXPECT_STREQ(TBText::Get(10001), "p0");
  EXPECT_EQ(TBText::ReleaseByNumber(10001), 1);
  EXPECT_STREQ(TBText::Get(10001), "s0");
  EXPECT_EQ(TBText::ReleaseByNumber(10001), 1);
  EXPECT_EQ(TBText::Get(10001), nullptr);
  // Destruction must also end the registration by name, or a later Load would find a dead table.
  EXPECT_EQ(TBResource::FindByName("screens.res"), nullptr);
  EXPECT_EQ(TBResource::FindByName("special.res"), nullptr);
}

TEST_F(TBTextTest, MissingFilesAndModulesGiveNone) {
  EXPECT_EQ(TBText::Load(1, "missing.res"), nullptr);
  // This file exists on disk, so the refusal comes from its extension and not from a failed open.
  WriteFile("strings.dll", "MZ");
  EXPECT_EQ(TBText::Load(1, "strings.dll"), nullptr);
  EXPECT_EQ(TBText::Load(1, "STRINGS.EXE"), nullptr);
  EXPECT_EQ(TBResource::FindByName("strings.dll"), nullptr);
  EXPECT_EQ(TBText::Get(1), nullptr);
  EXPECT_EQ(TBText::Count(1), 0);
}

TEST_F(TBTextTest, Sections) {
  // 100 !one 101 a 102 b 103 !two 104 c 105 !three 106 d 107 e
  WriteFile("s.res", "!one\r\na\r\nb\r\n!two\r\nc\r\n!three\r\nd\r\ne\r\n");
  ASSERT_NE(TBText::Load(100, "s.res"), nullptr);
  EXPECT_EQ(TBText::FindSection(100, '!', 1), 101);
  // The markers stand at 100, 103 and 105, so the third one leads to 106.
  EXPECT_EQ(TBText::FindSection(100, '!', 3), 106);
  EXPECT_EQ(TBText::FindSection(100, '!', 4), 0);
  EXPECT_EQ(TBText::FindSection(104, '!', 1), 104);  // counted from the line before
  // The search starts at 103, where "!two" counts as the first marker and "!three" at 105 as the
  // second.
  EXPECT_EQ(TBText::FindSection(104, '!', 2), 106);
  EXPECT_EQ(TBText::FindSection(100, '#', 1), 0);
  EXPECT_EQ(TBText::FindSection(100, '!', 0), 0);
  EXPECT_EQ(TBText::SectionLength(101), 2);
  EXPECT_EQ(TBText::SectionLength(104), 1);
  EXPECT_EQ(TBText::SectionLength(106), 2);  // runs to the table's last line, not past it
  // At the table's first number there is no line before it to supply a marker, so all 8 lines are
  // counted.
  EXPECT_EQ(TBText::SectionLength(100), 8);
  EXPECT_EQ(TBText::SectionLength(99), 0);
}

TEST_F(TBTextTest, GameTextIsLoadedOnceAndStays) {
  // This failure must not be remembered: the same call succeeds below once the volume is mounted.
  EXPECT_EQ(GameText(1), nullptr);  // no table yet
  WriteFile("v.tbv", TBMakeTestVolume({{"PONDARA.RES", "OK\r\nCancel\r\n"}}));
  ASSERT_TRUE(TBMountVolume("v.tbv", 0));
  EXPECT_STREQ(GameText(1), "OK");
  EXPECT_STREQ(GameText(2), "Cancel");
  // 140002 is index 1 of a table starting at 140001, the same string as GameText(2).
  EXPECT_STREQ(TBText::Get(140002), "Cancel");
  EXPECT_EQ(GameText(0), nullptr);
  EXPECT_EQ(GameText(3), nullptr);
  EXPECT_EQ(TBText::ReleaseByNumber(140001), 0);  // locked resident
  EXPECT_STREQ(GameText(1), "OK");
}

}  // namespace
