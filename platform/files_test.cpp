/*
 * Exercises name resolution, file writing and directory lookup on the real disk. Each test gets
 * its own tree under /tmp holding Data/Rivers/Riv0101.RIV, whose mixed case gives the lookups
 * something to differ from, and the tree is deleted afterwards. The last test also changes state
 * the whole process shares, the environment and the current directory, and puts both back before
 * it compares a result.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/pondara-files-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ASSERT_TRUE(plat::MakeDirectories(dir_ + "/Data/Rivers"));
    ASSERT_TRUE(plat::WriteFileAtomically(dir_ + "/Data/Rivers/Riv0101.RIV", "river"));
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string dir_;
};

TEST_F(FilesTest, ResolvesNamesWithoutRegardToCaseOrSeparator) {
  const std::string expected = dir_ + "/Data/Rivers/Riv0101.RIV";
  for (const std::string name : {"/data/rivers/riv0101.riv", "\\DATA\\Rivers\\RIV0101.riv", "/Data/Rivers/Riv0101.RIV"}) {
    EXPECT_EQ(plat::ResolvePath(dir_ + name), expected) << name;
  }
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(dir_ + "\\DATA\\rivers\\riv0101.riv", bytes));
  EXPECT_EQ(bytes, "river");
}

TEST_F(FilesTest, KeepsMissingComponentsAsWritten) {
  // The existing "data" takes its spelling on disk, "Data", while New and File.TXT stay as given.
  EXPECT_EQ(plat::ResolvePath(dir_ + "/data/New/File.TXT"), dir_ + "/Data/New/File.TXT");
  EXPECT_FALSE(plat::FileExists(dir_ + "/data/New/File.TXT"));
  EXPECT_FALSE(plat::FileExists(dir_ + "/data"));  // a directory is not a file
  EXPECT_TRUE(plat::DirectoryExists(dir_ + "/DATA"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFile) {
  const std::string name = dir_ + "/settings.ini";
  ASSERT_TRUE(plat::WriteFileAtomically(name, "first version, rather long"));
  ASSERT_TRUE(plat::WriteFileAtomically(name, "second"));
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(name, bytes));
  EXPECT_EQ(bytes, "second");
  // Exactly these two names also proves that neither write left its temporary file behind.
  EXPECT_EQ(plat::ListDirectory(dir_), (std::vector<std::string>{"Data", "settings.ini"}));
  EXPECT_FALSE(plat::WriteFileAtomically(dir_ + "/no/such/dir/x", "y"));
}

// Where the test program started; the files layer takes relative directories of the
// environment against it.
const std::string kStartDirectory = plat::CurrentDirectory();

TEST_F(FilesTest, RelativeDirectoriesOfTheEnvironmentMeanTheStartDirectory) {
  struct Case {
    const char* variable;
    const char* value;
    std::string (*directory)();
    std::string expected;
  };
  const Case cases[] = {
      {"PONDARA_CONFIG_DIR", "settings/here", plat::ConfigDirectory, kStartDirectory + "/settings/here"},
      {"PONDARA_CONFIG_DIR", "/abs/settings", plat::ConfigDirectory, "/abs/settings"},
      {"PONDARA_DATA_DIR", "data", plat::DefaultDataDirectory, kStartDirectory + "/data"},
      {"PONDARA_DATA_DIR", "/abs/data", plat::DefaultDataDirectory, "/abs/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    const char* saved = std::getenv(c.variable);
    // Copied before setenv runs, because changing the variable may invalidate the pointer getenv
    // returned.
    const std::string previous = saved ? saved : "";
    ::setenv(c.variable, c.value, 1);
    // Moving away from the start directory makes the cases tell: a relative value taken against
    // the current directory would come out below dir_/Data.
    ASSERT_TRUE(plat::SetCurrentDirectory(dir_ + "/Data"));
    const std::string found = c.directory();
    ASSERT_TRUE(plat::SetCurrentDirectory(kStartDirectory));
    if (saved) ::setenv(c.variable, previous.c_str(), 1);
    else ::unsetenv(c.variable);
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
