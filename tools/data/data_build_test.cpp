#include "tools/data/data_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

using DataBuildTest = TBScratchDirTest;

int64_t ModificationTime(const std::string& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

DataSet SmallDataSet() {
  DataSet data;
  data.AddResource("Hello.res", "hi\r\n");
  data.install_files["rivers/River01.tbv"] = "river";
  data.media_files["intro.avi"] = "film";
  return data;
}

TEST_F(DataBuildTest, WritesTheLayoutAndLeavesUnchangedFilesAlone) {
  std::string error;
  ASSERT_TRUE(WriteDataSet(SmallDataSet(), Path("data"), error)) << error;
  ASSERT_TRUE(TBMountVolume(Path("data/install/resource.tbv"), 0));
  TBFile file;
  std::string bytes;
  ASSERT_TRUE(file.Open("HELLO.RES", "rb") && file.ReadAll(bytes));
  EXPECT_EQ(bytes, "hi\r\n");
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/install/rivers/River01.tbv"), bytes));
  EXPECT_EQ(bytes, "river");
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/media/intro.avi"), bytes));
  EXPECT_EQ(bytes, "film");

  const int64_t volume_time = ModificationTime(Path("data/install/resource.tbv"));
  DataSet changed = SmallDataSet();
  changed.media_files["intro.avi"] = "new film";
  ASSERT_TRUE(WriteDataSet(changed, Path("data"), error)) << error;
  EXPECT_EQ(ModificationTime(Path("data/install/resource.tbv")), volume_time);
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/media/intro.avi"), bytes));
  EXPECT_EQ(bytes, "new film");
}

TEST_F(DataBuildTest, PathsMustStayBelowTheirDirectory) {
  for (const char* name : {"../outside", "/etc/x", "a//b", "a/./b", ""}) {
    DataSet data;
    data.media_files[name] = "x";
    std::string error;
    EXPECT_FALSE(WriteDataSet(data, Path("data"), error)) << name;
  }
}

TEST_F(DataBuildTest, DefaultDataSetIsTheSameEveryRun) {
  DataSet first, second;
  std::string error;
  ASSERT_TRUE(MakeDataSet(first, error)) << error;
  ASSERT_TRUE(MakeDataSet(second, error)) << error;
  EXPECT_EQ(first.resource_entries, second.resource_entries);
  EXPECT_EQ(first.install_files, second.install_files);
  EXPECT_EQ(first.media_files, second.media_files);
}

}  // namespace
