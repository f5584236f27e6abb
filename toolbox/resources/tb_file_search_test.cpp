/*
 * Runs the path functions on real files in a scratch directory. That directory is also the current
 * one, so relative names have a known base to compare with.
 */
#include "toolbox/resources/tb_file_search.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "toolbox/resources/tb_test_files.h"

namespace {

using TBFileSearchTest = TBScratchDirTest;

TEST_F(TBFileSearchTest, FullPathIsAbsoluteAndNormalised) {
  // This directory must exist for its case below: a dotted name is kept as a directory when the
  // disk has one, and loses its last component otherwise.
  ASSERT_TRUE(plat::MakeDirectories(Path("real.d")));
  const struct {
    std::optional<std::string> directory;
    const char* name;
    std::string expected;
  } cases[] = {
      {std::nullopt, "a\\..\\b\\c.tbb", dir_ + "/b/c.tbb"},
      {std::string("sub"), "./x.res", dir_ + "/sub/x.res"},
      {std::string("/data/install/resource.tbv"), "x.res", "/data/install/x.res"},
      {std::string("real.d"), "x.res", dir_ + "/real.d/x.res"},
      {std::string("ignored"), "\\abs\\\\x.res", "/abs/x.res"},
      {std::string("/"), "../x.res", "/x.res"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TBFullPath(c.directory, c.name), c.expected) << c.name;
  }
}

TEST_F(TBFileSearchTest, MediaDirectoryMayBeGivenAsAFile) {
  ASSERT_TRUE(plat::MakeDirectories(Path("Media/films")));
  EXPECT_TRUE(TBSetMediaDirectory(Path("media/FILMS")));
  EXPECT_EQ(plat::CurrentDirectory(), Path("Media/films"));
  // No directory has this name, so the part before the last separator, "media", is used.
  EXPECT_TRUE(TBSetMediaDirectory(Path("media\\intro.avi")));
  EXPECT_EQ(plat::CurrentDirectory(), Path("Media"));
  // Without a dot in the last component there is no second try with the parent directory.
  EXPECT_FALSE(TBSetMediaDirectory(Path("nowhere")));
  EXPECT_FALSE(TBSetMediaDirectory(""));
}

TEST_F(TBFileSearchTest, FindFileTriesOpenNameThenSearchPaths) {
  WriteFile("v.tbv", TBMakeTestVolume({{"INTRO.AVI", "film"}}));
  ASSERT_TRUE(TBMountVolume("v.tbv", 0));
  ASSERT_TRUE(plat::MakeDirectories(Path("path1")));
  ASSERT_TRUE(plat::MakeDirectories(Path("Path2")));
  WriteFile("Path2/Tips.avi", "tips");
  WriteFile("Path2/" + std::string(program_invocation_short_name) + ".hlp", "help");
  // The environment belongs to the whole process, so PATH is put back at the end. The test value
  // ends in ":" to include an empty item, and DPATH uses ";" to cover the other separator.
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path ? old_path : "";
  ::setenv("PATH", (Path("path1") + ":").c_str(), 1);
  ::setenv("DPATH", (Path("none") + ";" + Path("path2")).c_str(), 1);

  EXPECT_EQ(TBFindFile(""), std::nullopt);
  EXPECT_EQ(TBFindFile("films\\intro.avi"), "films\\intro.avi");
  EXPECT_EQ(TBFindFile("TIPS.AVI"), Path("Path2/Tips.avi"));
  // The extension is added to the running program's base name, and the file is then found through
  // DPATH, the last place searched.
  EXPECT_EQ(TBFindFile(".HLP"), Path("Path2/" + std::string(program_invocation_short_name) + ".hlp"));
  EXPECT_EQ(TBFindFile("missing.avi"), std::nullopt);

  ::setenv("PATH", saved.c_str(), 1);
  ::unsetenv("DPATH");
}

}  // namespace
