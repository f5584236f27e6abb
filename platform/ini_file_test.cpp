/*
 * Checks the settings document first in memory and then on disk. The in-memory tests parse a
 * literal, edit it and compare either single values or the complete text, which also catches
 * unwanted changes to neighbouring lines. The disk tests share a fixture that gives each test its
 * own temporary directory, and go through the one-shot read and write functions as well as Load.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace {

using plat::IniFile;

// Takes a view and not a C string, so that a test can pass text with NUL bytes in it.
IniFile Parsed(std::string_view text) {
  IniFile file;
  file.Parse(text);
  return file;
}

TEST(IniFileTest, ReadsValuesAsWritten) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"[PONDARA]\nMusic=1\n", "pondara", "MUSIC", "1"},
      {"  [ Pondara ]  ; note\n  Reeling Speed  =  7  \n", "PONDARA", "reeling speed", "7"},
      {"[P]\r\nA=x\r\nB=y", "P", "B", "y"},                        // CR LF, no final line break
      {"[P]\nPath=\"C:\\Games\\Two Words\"\n", "P", "Path", "C:\\Games\\Two Words"},
      {"[P]\nKey=\n", "P", "Key", ""},
      {"[P]\nK=a=b\n", "P", "K", "a=b"},                          // only the first "=" splits
      {"[P]\n;Music=1\n#Sounds=1\n", "P", "Music", std::nullopt},  // comments are not keys
      {"[P]\n;Music=1\n#Sounds=1\n", "P", "#Sounds", std::nullopt},
      {"Music=1\n[P]\n", "P", "Music", std::nullopt},              // outside any section
      {"[P]\nA=1\n[Q]\nB=2\n", "P", "B", std::nullopt},
      {"[P]\nA=first\nA=second\n[p]\nA=third\n", "P", "A", "first"},
      {"[P]\nA=1\n[Q\nB=2\n", "P", "B", "2"},                     // "[Q" is no header
      {"", "P", "A", std::nullopt},
  };
  for (const Case& c : cases) {
    // The cases have no names, so a failure prints the input text to show which one it was.
    EXPECT_EQ(Parsed(c.text).Get(c.section, c.key), c.expected) << c.text;
  }
  // A NUL ends the value.
  EXPECT_EQ(Parsed(std::string_view("[P]\nA=12\0junk\n", 15)).Get("P", "A"), "12");
}

TEST(IniFileTest, WritesKeepTheRestOfTheFile) {
  IniFile file = Parsed(
      "; written by hand\n"
      "[Other]\n"
      "Keep=this\n"
      "\n"
      "[PONDARA]\n"
      "Music = 1\n"
      "Sounds=1\n"
      "; the window positions follow\n"
      "FishingX=10\n"
      "\n"
      "; last section\n"
      "[Tail]\n"
      "X=1\n");
  // The key is found without regard to case, but the line takes the caller's spelling: "Music = 1"
  // turns into "MUSIC=0".
  EXPECT_TRUE(file.Set("pondara", "MUSIC", "0"));
  // Has to land right after FishingX, the section's last key, and not behind the blank line and
  // comment that lead into [Tail].
  EXPECT_TRUE(file.Set("PONDARA", "Boat Type", "1"));
  file.Remove("PONDARA", "sounds");
  // The document ends in "X=1", so a blank line is expected before the new header.
  EXPECT_TRUE(file.Set("New", "Key", "v"));
  EXPECT_TRUE(file.Modified());
  EXPECT_EQ(file.Text(),
            "; written by hand\n"
            "[Other]\n"
            "Keep=this\n"
            "\n"
            "[PONDARA]\n"
            "MUSIC=0\n"
            "; the window positions follow\n"
            "FishingX=10\n"
            "Boat Type=1\n"
            "\n"
            "; last section\n"
            "[Tail]\n"
            "X=1\n"
            "\n"
            "[New]\n"
            "Key=v\n");
}

TEST(IniFileTest, KeepsCrLfAndEndsTheLastLine) {
  // The last line has no line end here; the written text must give it one of the file's own kind
  // before the new key follows.
  IniFile file = Parsed("[P]\r\nA=1\r\nB=2");
  EXPECT_TRUE(file.Set("P", "C", "3"));
  EXPECT_EQ(file.Text(), "[P]\r\nA=1\r\nB=2\r\nC=3\r\n");

  IniFile lf = Parsed("[P]\nA=1");
  EXPECT_TRUE(lf.Set("P", "A", "2"));
  EXPECT_EQ(lf.Text(), "[P]\nA=2\n");
}

TEST(IniFileTest, ReadsAndKeepsCrOnlyLineEnds) {
  // The two CRs in a row enclose an empty line, which has to survive the rewrite.
  IniFile cr = Parsed("[P]\rA=1\r\r; note\rB=2\r");
  EXPECT_EQ(cr.Get("P", "A"), "1");
  EXPECT_EQ(cr.Get("P", "B"), "2");
  EXPECT_TRUE(cr.Set("P", "A", "3"));
  EXPECT_EQ(cr.Text(), "[P]\rA=3\r\r; note\rB=2\r");
  // Mixed ends all end lines; the first one found is the file's own.
  IniFile mixed = Parsed("[P]\r\nA=1\rB=2\nC=3");
  EXPECT_EQ(mixed.Get("P", "B"), "2");
  EXPECT_EQ(mixed.Get("P", "C"), "3");
  // The first line end is CR LF, so the CR and the LF further down are written as CR LF too, and
  // the last line gains one.
  EXPECT_EQ(mixed.Text(), "[P]\r\nA=1\r\nB=2\r\nC=3\r\n");
}

TEST(IniFileTest, RemoveDeletesEveryCopyInTheSection) {
  // "A" and "a" are the same key and both go, while the A of section Q must stay.
  IniFile file = Parsed("[P]\nA=1\nB=2\na=3\n[Q]\nA=4\n");
  file.Remove("P", "A");
  EXPECT_EQ(file.Text(), "[P]\nB=2\n[Q]\nA=4\n");
  IniFile untouched = Parsed("[P]\nB=2\n");
  untouched.Remove("P", "A");
  untouched.Remove("Missing", "A");
  // The flag decides whether WriteIniValue saves, so removing something that is not there must
  // leave it unset.
  EXPECT_FALSE(untouched.Modified());
}

TEST(IniFileTest, ValuesComeBackUnchanged) {
  const std::string huge(200000, 'x');
  // Covers values that need added quotes (blanks at the ends, enclosing quotes), ones that do not
  // (a lone quote, comment and bracket characters inside), and one far longer than usual.
  for (const std::string& value : {std::string("plain"), std::string("  padded  "), std::string("\"quoted\""),
                                  std::string("'single'"), std::string("\""), std::string("a;b#c[d]"), huge}) {
    IniFile file;
    ASSERT_TRUE(file.Set("P", "K", value));
    EXPECT_EQ(Parsed(file.Text()).Get("P", "K"), value) << value.substr(0, 20);
  }
}

TEST(IniFileTest, RefusesWhatWouldBreakTheFile) {
  struct Case {
    std::string section, key, value;
  };
  // The first three cases have a bad value, the next six a bad key and the last three a bad
  // section. The NUL case needs its length spelled out, or the string would end at the NUL.
  const Case cases[] = {
      {"P", "K", "two\nlines"},  {"P", "K", "cr\rhere"},  {"P", "K", std::string("n\0l", 3)},
      {"P", "", "v"},            {"P", "a=b", "v"},       {"P", "[K]", "v"},
      {"P", ";K", "v"},          {"P", " K", "v"},        {"P", "K\n[X]", "v"},
      {"", "K", "v"},            {"P]", "K", "v"},        {"P\n", "K", "v"},
  };
  for (const Case& c : cases) {
    // The key already exists, so a Set that wrote before checking would overwrite "old" and raise
    // the flag.
    IniFile file = Parsed("[P]\nK=old\n");
    EXPECT_FALSE(file.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
    EXPECT_FALSE(file.Modified());
  }
}

TEST(IniFileTest, GarbageNeverBreaksReadingOrWriting) {
  // A fixed seed makes each run produce the same bytes, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // Round 0 gives an empty document and round 81 one of 2997 bytes; round 82 starts again at 34.
    const size_t length = round * 37 % 3000;
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245 + 12345;
      const char pick = char(seed >> 16);
      // Plenty of structure characters, so that headers and keys do turn up.
      const char structure[] = {'[', ']', '=', '\n', '\r', ';', 'P', 'K', ' ', '\0'};
      bytes += (seed >> 8) % 3 == 0 ? structure[(seed >> 4) % sizeof structure] : pick;
    }
    IniFile file = Parsed(bytes);
    file.Get("P", "K");
    ASSERT_TRUE(file.Set("P", "K", "value"));
    EXPECT_EQ(Parsed(file.Text()).Get("P", "K"), "value");
    // The random text may hold further copies of the key in that section, so the read afterwards
    // finds nothing only if Remove took them all.
    file.Remove("P", "K");
    EXPECT_EQ(Parsed(file.Text()).Get("P", "K"), std::nullopt);
  }
}

class IniFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/pondara-ini-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    path_ = dir_ + "/Settings.ini";
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string Contents() const {
    std::string bytes;
    // The placeholder lets a comparison tell a missing file from an empty one.
    return plat::ReadWholeFile(path_, bytes) ? bytes : "<missing>";
  }
  std::string dir_;
  std::string path_;
};

TEST_F(IniFileOnDiskTest, WritesCreateAndDeleteKeys) {
  EXPECT_TRUE(plat::WriteIniValue(path_, "P", "A", std::nullopt));
  EXPECT_FALSE(plat::FileExists(path_));  // deleting from nothing makes no file
  EXPECT_TRUE(plat::WriteIniValue(path_, "P", "A", "1"));
  EXPECT_TRUE(plat::WriteIniValue(dir_ + "/SETTINGS.INI", "p", "B", "2"));  // the same file
  EXPECT_EQ(plat::ReadIniValue(path_, "P", "b"), "2");
  EXPECT_TRUE(plat::WriteIniValue(path_, "P", "A", std::nullopt));
  // Only B is left, which shows that the writes under both spellings of the name went to one file.
  EXPECT_EQ(Contents(), "[P]\nB=2\n");
  EXPECT_FALSE(plat::WriteIniValue(dir_ + "/none/x.ini", "P", "A", "1"));
  EXPECT_EQ(plat::ReadIniValue(dir_ + "/none/x.ini", "P", "A"), std::nullopt);
}

TEST_F(IniFileOnDiskTest, NeverReplacesAFileItCannotRead) {
  const std::string big(IniFile::kMaxFileSize + 1, 'x');
  // The text starts with a valid section and key, so the failing read below shows that nothing is
  // taken from the front of an oversized file.
  ASSERT_TRUE(plat::WriteFileAtomically(path_, "[P]\nA=1\n" + big));
  IniFile file;
  EXPECT_EQ(file.Load(path_), IniFile::LoadResult::kUnreadable);
  EXPECT_EQ(plat::ReadIniValue(path_, "P", "A"), std::nullopt);
  EXPECT_FALSE(plat::WriteIniValue(path_, "P", "A", "2"));
  // The 8 is the length of "[P]\nA=1\n", so the file still has its full original size after the
  // refused write.
  EXPECT_EQ(Contents().size(), big.size() + 8);

  // A directory exists but is no regular file, so it must count as unreadable and not as missing,
  // which would allow a write.
  ASSERT_TRUE(plat::MakeDirectories(dir_ + "/folder.ini"));
  EXPECT_EQ(file.Load(dir_ + "/folder.ini"), IniFile::LoadResult::kUnreadable);
  EXPECT_FALSE(plat::WriteIniValue(dir_ + "/folder.ini", "P", "A", "2"));
  EXPECT_EQ(file.Load(dir_ + "/missing.ini"), IniFile::LoadResult::kMissing);
}

}  // namespace
