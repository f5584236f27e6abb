/*
 * Writes data sets into a scratch directory and reads them back, both as plain files and through
 * the mounted resource volume. A small hand-made set checks the layout, the handling of unchanged
 * files and the refusal of unsafe names. The full set is then compared with the data directory the
 * build has already filled, which shows whether a content step gives different bytes from run to
 * run.
 */
#include "tools/data/data_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/volume_reader.h"

namespace {

using DataBuildTest = TBScratchDirTest;

// Nanoseconds are needed because two writes in one test can fall within the same second. The
// struct starts zeroed, so a failed stat gives 0 and not a random time.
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
  // The entry was added as "Hello.res" and is opened in capitals, so this also checks that the
  // lookup ignores case.
  ASSERT_TRUE(file.Open("HELLO.RES", "rb") && file.ReadAll(bytes));
  EXPECT_EQ(bytes, "hi\r\n");
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/install/rivers/River01.tbv"), bytes));
  EXPECT_EQ(bytes, "river");
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/media/intro.avi"), bytes));
  EXPECT_EQ(bytes, "film");

  const int64_t volume_time = ModificationTime(Path("data/install/resource.tbv"));
  // Only the film differs from the first run. The volume is packed again in memory, gives the same
  // bytes and must keep its modification time.
  DataSet changed = SmallDataSet();
  changed.media_files["intro.avi"] = "new film";
  ASSERT_TRUE(WriteDataSet(changed, Path("data"), error)) << error;
  EXPECT_EQ(ModificationTime(Path("data/install/resource.tbv")), volume_time);
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/media/intro.avi"), bytes));
  EXPECT_EQ(bytes, "new film");
}

TEST_F(DataBuildTest, PathsMustStayBelowTheirDirectory) {
  // Each name breaks the path rule in its own way: a step upward, an absolute path, an empty part,
  // a "." part and an empty name.
  for (const char* name : {"../outside", "/etc/x", "a//b", "a/./b", ""}) {
    DataSet data;
    data.media_files[name] = "x";
    std::string error;
    EXPECT_FALSE(WriteDataSet(data, Path("data"), error)) << name;
  }
}

// The entries of a resource volume by name, to tell which entry two volumes differ in.
std::map<std::string, std::string> VolumeEntriesOf(const std::string& path) {
  std::map<std::string, std::string> entries;
  VolumeFile volume;
  std::string error;
  EXPECT_TRUE(volume.Open(path, error)) << error;
  for (size_t i = 0; i < volume.directory().records.size(); ++i) {
    TBVolumeEntryHeader header;
    std::string bytes;
    // The data is read only if the header was, since ReadEntryData takes its entry from that
    // header.
    EXPECT_TRUE(volume.ReadEntryHeader(i, header, error) && volume.ReadEntryData(header, bytes, error)) << error;
    entries[header.name] = std::move(bytes);
  }
  return entries;
}

// Goes by the names in the map, so additional files in the directory are not noticed.
void ExpectSameFiles(const std::map<std::string, std::string>& files, const std::string& directory) {
  for (const auto& [name, bytes] : files) {
    std::string written;
    EXPECT_TRUE(plat::ReadWholeFile(directory + "/" + name, written) && written == bytes) << directory << "/" << name;
  }
}

// Every content step run here gives the bytes that the build's own run of the tool wrote into
// the default data directory: two runs, in two processes, compared file by file and entry by entry.
TEST_F(DataBuildTest, DefaultDataSetIsTheSameEveryRun) {
  DataSet data;
  std::string error;
  ASSERT_TRUE(MakeDataSet(data, error)) << error;
  ASSERT_TRUE(WriteDataSet(data, Path("data"), error)) << error;
  const std::string built = PONDARA_DEFAULT_DATA_DIR;
  std::string ours, theirs;
  ASSERT_TRUE(plat::ReadWholeFile(Path("data/install/resource.tbv"), ours));
  ASSERT_TRUE(plat::ReadWholeFile(built + "/install/resource.tbv", theirs)) << built << " is built with the program";
  // The volumes are compared whole first; they are unpacked only when they differ, so that the
  // failure names the entries concerned.
  if (ours != theirs) {
    const auto expected = VolumeEntriesOf(built + "/install/resource.tbv");
    const auto actual = VolumeEntriesOf(Path("data/install/resource.tbv"));
    for (const auto& [name, bytes] : actual) {
      const auto it = expected.find(name);
      EXPECT_TRUE(it != expected.end() && it->second == bytes) << "resource.tbv: " << name;
    }
    // The loop above looks only at entries of the new volume. The count shows when the built one
    // holds others besides.
    EXPECT_EQ(actual.size(), expected.size()) << "resource.tbv: the number of entries";
  }
  ExpectSameFiles(data.install_files, built + "/install");
  ExpectSameFiles(data.media_files, built + "/media");
}

}  // namespace
