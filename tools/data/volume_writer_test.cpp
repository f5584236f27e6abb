#include "tools/data/volume_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

using VolumeWriterTest = TBScratchDirTest;

std::string ReadEntry(const std::string& name) {
  TBFile file;
  std::string bytes;
  if (!file.Open(name, "rb") || !file.ReadAll(bytes)) return "<none>";
  return bytes;
}

VolumeEntries GeneratedEntries(const char* format, int count) {
  VolumeEntries entries;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, format, i);
    entries.emplace_back(name, std::to_string(i));
  }
  return entries;
}

TEST_F(VolumeWriterTest, ManyNamesHashApartAndReadBack) {
  VolumeEntries entries = GeneratedEntries("file%04d.dat", 1500);
  const VolumeEntries more = GeneratedEntries("Sx_%04d.wav", 1500);
  entries.insert(entries.end(), more.begin(), more.end());
  std::string volume, error;
  VolumeNames names;
  ASSERT_TRUE(PackVolume(entries, {}, volume, error, &names)) << error;
  EXPECT_EQ(names.names[0], "FILE0000.DAT");

  std::string again;
  ASSERT_TRUE(PackVolume(entries, {}, again, error));
  EXPECT_EQ(volume, again);

  WriteFile("many.tbv", volume);
  ASSERT_TRUE(TBMountVolume("many.tbv", 0));
  for (const auto& [name, bytes] : entries) ASSERT_EQ(ReadEntry(name), bytes) << name;
}

TEST_F(VolumeWriterTest, LaterVolumesAreNotHidden) {
  const VolumeEntries lower_entries = GeneratedEntries("BASE%03d.PAL", 400);
  std::string lower, error;
  VolumeNames lower_names;
  ASSERT_TRUE(PackVolume(lower_entries, {}, lower, error, &lower_names)) << error;

  VolumeEntries upper_entries = GeneratedEntries("RIV%03d.SCR", 400);
  upper_entries.emplace_back("base007.pal", "override");
  VolumeNeighbours neighbours;
  neighbours.searched_after.push_back(&lower_names);
  std::string upper;
  ASSERT_TRUE(PackVolume(upper_entries, neighbours, upper, error)) << error;

  WriteFile("lower.tbv", lower);
  WriteFile("upper.tbv", upper);
  ASSERT_TRUE(TBMountVolume("lower.tbv", 0));
  ASSERT_TRUE(TBMountVolume("upper.tbv", 1));
  for (const auto& [name, bytes] : lower_entries) {
    ASSERT_EQ(ReadEntry(name), name == "BASE007.PAL" ? "override" : bytes) << name;
  }
  for (const auto& [name, bytes] : upper_entries) ASSERT_EQ(ReadEntry(name), bytes) << name;
}

TEST_F(VolumeWriterTest, NameHiddenByAVolumeSearchedBeforeIsAnError) {
  VolumeNames above;
  above.params = TBTestHashParams(0);
  above.params.positions = {0, 1, 4, 4};  // "AB1" and "AB2" hash alike
  above.names = {"AB1", "CD"};
  VolumeNeighbours neighbours;
  neighbours.searched_before.push_back(&above);
  std::string volume, error;
  EXPECT_TRUE(PackVolume({{"cd", "overridden above"}, {"EF", "e"}}, neighbours, volume, error)) << error;
  EXPECT_FALSE(PackVolume({{"EF", "e"}, {"AB2", "hidden"}}, neighbours, volume, error));
  EXPECT_EQ(error, "AB2: would be hidden by AB1 of a volume searched before it");
}

TEST_F(VolumeWriterTest, BadNamesAreRefused) {
  const struct {
    VolumeEntries entries;
    const char* error;
  } cases[] = {
      {{{"", "x"}}, "an entry name is empty"},
      {{{"ABCDEFGHIJKLMNOPQRSTUVWX", "x"}}, "ABCDEFGHIJKLMNOPQRSTUVWX: entry name is longer than 23 characters"},
      {{{"dir\\A.DAT", "x"}}, "dir\\A.DAT: entry name holds a path separator"},
      {{{"A.DAT", "x"}, {"a.dat", "y"}}, "a.dat: entry name appears twice"},
      {{{"TAB\t.DAT", "x"}}, "TAB\t.DAT: entry name holds a control character"},
  };
  for (const auto& c : cases) {
    std::string volume, error;
    EXPECT_FALSE(PackVolume(c.entries, {}, volume, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
