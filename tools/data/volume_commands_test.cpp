#include "tools/data/volume_commands.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_test_files.h"

namespace {

using VolumeCommandsTest = TBScratchDirTest;

TEST_F(VolumeCommandsTest, PackListExtractRoundTrip) {
  ASSERT_TRUE(plat::MakeDirectories(Path("in/subdir")));
  WriteFile("in/Alpha.txt", "alpha");
  WriteFile("in/empty.bin", "");
  WriteFile("in/subdir/skipped.txt", "directories are not packed");
  std::string error;
  ASSERT_TRUE(PackDirectory(Path("in"), Path("out.tbv"), {}, error)) << error;

  std::string listing;
  ASSERT_TRUE(ListVolume(Path("out.tbv"), listing, error)) << error;
  EXPECT_NE(listing.find("version 2000\nentries 2\nhash positions "), std::string::npos) << listing;
  EXPECT_NE(listing.find("         5 ALPHA.TXT\n         0 EMPTY.BIN\n"), std::string::npos) << listing;

  ASSERT_TRUE(ExtractVolume(Path("out.tbv"), Path("back"), error)) << error;
  EXPECT_EQ(plat::ListDirectory(Path("back")), (std::vector<std::string>{"ALPHA.TXT", "EMPTY.BIN"}));
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Path("back/ALPHA.TXT"), bytes));
  EXPECT_EQ(bytes, "alpha");
}

TEST_F(VolumeCommandsTest, BadInputGivesAMessage) {
  WriteFile("text.tbv", "just some text, no volume at all");
  std::string cut = TBMakeTestVolume({{"ONE.DAT", "1111"}});
  cut.pop_back();
  WriteFile("cut.tbv", cut);
  WriteFile("sneaky.tbv", TBMakeTestVolume({{"..", "escape"}}));
  std::string listing, error;
  EXPECT_FALSE(ListVolume(Path("text.tbv"), listing, error));
  EXPECT_EQ(error, Path("text.tbv") + ": not a resource volume (bad magic)");
  EXPECT_FALSE(ListVolume(Path("cut.tbv"), listing, error));
  EXPECT_EQ(error, Path("cut.tbv") + ": entry 1 runs past the end of the file");
  EXPECT_FALSE(ListVolume(Path("none.tbv"), listing, error));
  EXPECT_EQ(error, Path("none.tbv") + ": cannot be opened");
  EXPECT_FALSE(ExtractVolume(Path("sneaky.tbv"), Path("x"), error));
  EXPECT_EQ(error, Path("sneaky.tbv") + ": entry 1 has no usable file name");
  EXPECT_FALSE(PackDirectory(Path("nodir"), Path("o.tbv"), {}, error));
  EXPECT_EQ(error, Path("nodir") + ": no such directory");
}

TEST_F(VolumeCommandsTest, CommandsCheckTheirArguments) {
  EXPECT_EQ(RunListCommand({"list"}), 2);
  EXPECT_EQ(RunPackCommand({"pack", "a", "b", "--sideways", "c"}), 2);
  EXPECT_EQ(RunExtractCommand({"extract", Path("none.tbv"), Path("x")}), 1);
}

}  // namespace
