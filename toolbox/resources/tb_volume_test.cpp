/*
 * Checks volumes from the name hash up to reading entries through TBFile. The hash tests compare
 * against fixed values; the others build volume files in a scratch directory, mount them and look
 * at which data a name yields. They cover precedence among volumes and disk files, hash
 * collisions, damaged files and use from several threads.
 */
#include "toolbox/resources/tb_volume.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

std::string ReadEntry(const std::string& name) {
  TBFile file;
  std::string bytes;
  if (!file.Open(name, "rb") || !file.ReadAll(bytes)) return "<none>";
  return bytes;
}

TEST(TBHashNameTest, LastComponentAndCaseDoNotMatter) {
  for (const char* name : {"AB", "ab", "x\\AB", "C:AB", "q|ab", "some/dir/Ab"}) {
    // The first two name bytes give 0x41420000. The sums are 0x41 + 0x42 = 0x83 and 0x41 ^ 0x42 =
    // 3, and their product 0x189 completes the value.
    EXPECT_EQ(TBHashName(name, TBTestHashParams(1)).hash, 0x41420189u) << name;
  }
  // Here the signed step shows: 0x5A * 255 = 0x59A6, times 0x5A leaves 0x845C in the low 16 bits.
  // That is negative, so adding it to 0x5A000000 borrows from the top byte.
  EXPECT_EQ(TBHashName("Z", TBTestHashParams(255)).hash, 0x59FF845Cu);
}

TEST(TBHashNameTest, LongDirectoryComponentStillEndsAtSeparator) {
  // The first component overflows the 24-byte buffer, yet the separator after it must still clear
  // everything, giving the same hash as plain "AB".
  EXPECT_EQ(TBHashName("a_directory_name_longer_than_the_buffer\\AB", TBTestHashParams(1)).hash, 0x41420189u);
}

TEST(TBHashNameTest, NameMatchIsBoundedAndCaseInsensitive) {
  const TBNameHash hashed = TBHashName("dir\\palette.pal", TBTestHashParams());
  EXPECT_TRUE(TBNameMatches(hashed, "PALETTE.PAL"));
  EXPECT_TRUE(TBNameMatches(hashed, "palette.pal"));
  EXPECT_FALSE(TBNameMatches(hashed, "PALETTE.PA"));
  EXPECT_FALSE(TBNameMatches(hashed, "PALETTE.PALX"));
  const TBNameHash long_name = TBHashName("ABCDEFGHIJKLMNOPQRSTUVWXYZ", TBTestHashParams());
  EXPECT_FALSE(TBNameMatches(long_name, "ABCDEFGHIJKLMNOPQRSTUVWX"));  // only 24 of 26 fit
}

using TBVolumeTest = TBScratchDirTest;

TEST_F(TBVolumeTest, LaterVolumeOfOneIdAndHigherIdsComeFirst) {
  WriteFile("base.tbv", TBMakeTestVolume({{"SHARED.DAT", "base"}, {"BASE.DAT", "base only"}}));
  WriteFile("override.tbv", TBMakeTestVolume({{"SHARED.DAT", "override"}}));
  WriteFile("river1.tbv", TBMakeTestVolume({{"RIVER.DAT", "river 1"}}));
  WriteFile("river2.tbv", TBMakeTestVolume({{"RIVER.DAT", "river 2"}}));
  ASSERT_TRUE(TBMountVolume("base.tbv", 0));
  ASSERT_TRUE(TBMountVolume("override.tbv", 0));
  // The higher id is mounted first, so "river 2" can win below only through its id and not through
  // being mounted last.
  ASSERT_TRUE(TBMountVolume("river2.tbv", 2));
  ASSERT_TRUE(TBMountVolume("river1.tbv", 1));

  EXPECT_EQ(ReadEntry("shared.dat"), "override");
  // The override volume has no such entry, so the search goes on to the older volume of the same
  // id. The directory part plays no role in a volume.
  EXPECT_EQ(ReadEntry("some\\dir\\BASE.DAT"), "base only");
  EXPECT_EQ(ReadEntry("RIVER.DAT"), "river 2");

  EXPECT_EQ(TBUnmountVolume(2), 1);
  EXPECT_EQ(ReadEntry("RIVER.DAT"), "river 1");
  // Both volumes with id 0 go in one call.
  EXPECT_EQ(TBUnmountVolume(0), 2);
  EXPECT_EQ(ReadEntry("SHARED.DAT"), "<none>");
  EXPECT_EQ(TBUnmountVolume(7), 0);
}

TEST_F(TBVolumeTest, DiskFileBeatsVolumeEntry) {
  WriteFile("vol.tbv", TBMakeTestVolume({{"TEXT.RES", "from volume"}}));
  ASSERT_TRUE(TBMountVolume(Path("vol.tbv"), 0));
  EXPECT_EQ(ReadEntry("TEXT.RES"), "from volume");
  // Written in lower case and asked for in upper case: the disk lookup has to find it all the
  // same, or the volume would still answer.
  WriteFile("text.res", "from disk");
  EXPECT_EQ(ReadEntry("TEXT.RES"), "from disk");

  TBFileLocation location;
  ASSERT_TRUE(TBLocateFile("Text.Res", location));
  EXPECT_EQ(location.path, Path("text.res"));
  EXPECT_EQ(location.offset, 0u);
  EXPECT_EQ(location.size, 9u);
}

TEST_F(TBVolumeTest, NameFieldSizeFollowsVersion) {
  const struct {
    uint16_t version;
    bool mounts;
  } cases[] = {{1999, true}, {2000, true}, {2001, false}};
  for (const auto& c : cases) {
    WriteFile("v.tbv", TBMakeTestVolume({{"A.DAT", "a"}, {"LONGNAME.DAT", "bb"}}, TBTestHashParams(), c.version));
    ASSERT_EQ(TBMountVolume("v.tbv", 0), c.mounts) << c.version;
    if (c.mounts) {
      EXPECT_EQ(ReadEntry("LONGNAME.DAT"), "bb") << c.version;
      TBFileLocation location;
      ASSERT_TRUE(TBLocateFile("a.dat", location));
      EXPECT_EQ(location.path, Path("v.tbv"));
      // The header and two records take 41 + 16 = 57 bytes. The name field and the size follow, so
      // the data starts at 74 for version 1999 and at 85 for version 2000.
      EXPECT_EQ(location.offset, kTBVolumeHeaderSize + 2u * kTBVolumeRecordSize + TBVolumeNameFieldSize(c.version) + 4u);
      EXPECT_EQ(location.size, 1u);
    }
    TBUnmountAllVolumes();
  }
}

TEST_F(TBVolumeTest, HashMatchOfAnotherNameHidesLaterVolumes) {
  // All weights 0 and positions on the first two characters: "AB1" and "AB2" hash alike.
  TBVolumeHashParams params = TBTestHashParams(0);
  // Index 4 lies behind a three-letter name and reads padding, so both names hash to 0x41420000.
  params.positions = {0, 1, 4, 4};
  WriteFile("lower.tbv", TBMakeTestVolume({{"AB2", "lower"}}));
  WriteFile("upper.tbv", TBMakeTestVolume({{"AB1", "upper"}}, params));
  ASSERT_TRUE(TBMountVolume("lower.tbv", 0));
  EXPECT_TRUE(TBFileExists("AB2"));
  ASSERT_TRUE(TBMountVolume("upper.tbv", 1));

  EXPECT_EQ(ReadEntry("AB1"), "upper");
  // The record of "AB1" in the upper volume matches the hash but not the name, and that ends the
  // search although the lower volume holds "AB2".
  EXPECT_EQ(ReadEntry("AB2"), "<none>");
  EXPECT_FALSE(TBFileExists("AB2"));
  TBFileLocation location;
  EXPECT_FALSE(TBLocateFile("AB2", location));
  EXPECT_TRUE(TBFileExists("AB1"));
  // With disk_only set, a volume entry does not count.
  EXPECT_FALSE(TBFileExists("AB1", true));
}

TEST_F(TBVolumeTest, BadVolumesAreRefused) {
  const std::string good = TBMakeTestVolume({{"ONE.DAT", "1111"}, {"TWO.DAT", "22"}});
  // Byte 9 is the low version byte, where 0xD1 makes 0x07D1 = 2001. Byte 15 is the third hash
  // position, and 24 is the first value out of range. Byte 12 is the high count byte, where 0x40
  // turns 2 entries into 16386, a directory of 131088 bytes.
  auto patched = [&](size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "bad magic"},
      {"bad magic", patched(2, 'X'), "bad magic"},
      {"magic without its 0", patched(8, 'S'), "bad magic"},
      {"version 2001", patched(9, static_cast<char>(0xD1)), "newer than 2000"},
      {"header cut short", good.substr(0, 30), "header cut short"},
      {"hash position 24", patched(15, 24), "hash position"},
      {"directory cut short", good.substr(0, kTBVolumeHeaderSize + 12), "directory"},
      {"count past the file", patched(12, 0x40), "directory"},
  };
  for (const auto& c : cases) {
    WriteFile("bad.tbv", c.bytes);
    // Cleared for each case so that the last report read below comes from this mount.
    TBClearDebugReports();
    EXPECT_FALSE(TBMountVolume("bad.tbv", 0)) << c.what;
    ASSERT_FALSE(TBDebugReports().empty()) << c.what;
    EXPECT_NE(TBDebugReports().back().find(c.reason), std::string::npos) << c.what << ": " << TBDebugReports().back();
  }
  EXPECT_FALSE(TBMountVolume("missing.tbv", 0));
}

TEST_F(TBVolumeTest, EntriesPastTheEndOfTheFileCannotBeOpened) {
  std::string bytes = TBMakeTestVolume({{"ONE.DAT", "1111"}, {"TWO.DAT", "22"}});
  const std::string cut = bytes.substr(0, bytes.size() - 1);  // TWO.DAT loses a byte
  std::string far_offset = bytes;
  // The offset of the first record sits 4 bytes into it, behind the hash.
  TBPutLE32(&far_offset[kTBVolumeHeaderSize + 4], 0x7FFFFFF0);  // ONE.DAT points far away
  for (const std::string& volume : {cut, far_offset}) {
    WriteFile("v.tbv", volume);
    // Mounting succeeds because it checks only the header and the directory. A bad entry shows up
    // when it is looked up, and the other entry stays readable.
    ASSERT_TRUE(TBMountVolume("v.tbv", 0));
    TBFileLocation location;
    EXPECT_EQ(ReadEntry(volume == cut ? "TWO.DAT" : "ONE.DAT"), "<none>");
    EXPECT_FALSE(TBLocateFile(volume == cut ? "TWO.DAT" : "ONE.DAT", location));
    EXPECT_EQ(ReadEntry(volume == cut ? "ONE.DAT" : "TWO.DAT"), volume == cut ? "1111" : "22");
    TBUnmountAllVolumes();
  }
}

TEST_F(TBVolumeTest, VolumeEntriesCannotBeOpenedForWriting) {
  WriteFile("v.tbv", TBMakeTestVolume({{"ONE.DAT", "1111"}}));
  ASSERT_TRUE(TBMountVolume("v.tbv", 0));
  TBFile reader;
  // Reading works without such a directory because a volume lookup uses the last component alone.
  EXPECT_TRUE(reader.Open("sub/none/ONE.DAT", "rb"));
  EXPECT_EQ(reader.Write("x", 1), 0u);
  for (const char* mode : {"wb", "ab", "Wb"}) {
    TBFile writer;
    EXPECT_FALSE(writer.Open("sub/none/ONE.DAT", mode)) << mode;  // no such directory on disk
  }
}

TEST_F(TBVolumeTest, LookupsAndMountsFromSeveralThreads) {
  WriteFile("base.tbv", TBMakeTestVolume({{"BASE.DAT", "base"}}));
  WriteFile("river.tbv", TBMakeTestVolume({{"RIVER.DAT", "river"}}));
  ASSERT_TRUE(TBMountVolume("base.tbv", 0));
  std::atomic<bool> stop = false;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        if (ReadEntry("BASE.DAT") != "base") ++wrong;
        const std::string river = ReadEntry("RIVER.DAT");
        // The river volume comes and goes, so both its text and a failed open are right; anything
        // else would mean a reader saw a half-changed state.
        if (river != "river" && river != "<none>") ++wrong;
      }
    });
  }
  for (int k = 0; k < 200; ++k) {
    // Id 3 puts this volume ahead of the base volume, so each mount shifts the list that the
    // readers are searching.
    ASSERT_TRUE(TBMountVolume("river.tbv", 3));
    ASSERT_EQ(TBUnmountVolume(3), 1);
  }
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
