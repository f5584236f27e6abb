/*
 * Checks the screen library in both forms: screens built by SampleScreen are written as a binary
 * file or as text lines, read back and compared whole. The binary tests go through a file on disk
 * because those readers take an open TBFile, while the text test hands line views straight to its
 * reader. Damaged input is covered too, with the result or the zeroed fields expected for it. A
 * screen read back carries its record number, which the sample leaves at 0, so the expected copy
 * gets that number before the comparison.
 */
#include "world/screen_library.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

ScreenRecord SampleScreen(int seed) {
  ScreenRecord s;
  for (int t = 0; t < kScreenTileCount; ++t) {
    // The picture number stays below 300 and the shift puts t % 4 in the top two bits, giving
    // orientation codes 0, 4, 8 and 12. Tile 3 with seed 1 gives 22 | 0xC000 = 0xC016.
    s.tiles[t] = static_cast<uint16_t>(((t * 7 + seed) % 300) | ((t % 4) << 14));
    // Four tiles in five keep an all-zero record, so empty records take part in the round trip
    // too.
    if (t % 5 == 0) {
      TileRecord& r = s.records[t];
      r.object = static_cast<uint16_t>(300 + t);
      r.objectX = static_cast<int16_t>(t % 60);
      // A negative offset shows that the sign survives the 16-bit field.
      r.objectY = -3;
      r.tileValueA = 1;
      r.tileValueB = 2;
      r.tileValueC = static_cast<uint16_t>(seed);
      r.overlay = static_cast<uint16_t>(t + 1);
      r.feature = static_cast<uint32_t>(t % 10);
      r.featureActive = 1;
    }
  }
  return s;
}

// The views borrow the strings in lines, so the vector must outlive the result.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

}  // namespace

TEST(ScreenLibraryNames, SharedAndSpecialScreens) {
  EXPECT_EQ(ScreenLibraryFileName(17, 5), "screensr.scr");
  // 3900 is the last shared number, and the orientation bits above the low 12 must not push it
  // into the river's file.
  EXPECT_EQ(ScreenLibraryFileName(3900 | 0x4000, 5), "screensr.scr");
  EXPECT_EQ(ScreenLibraryFileName(3901, 5), "rspcl05.scr");
  EXPECT_EQ(ScreenLibraryFileName(3901, 5, true), "rspcl05.res");
  EXPECT_EQ(ScreenRecordNumber(3901 | 0x8000), 1);
  EXPECT_EQ(ScreenRecordNumber(88), 88);
}

class ScreenLibraryFileTest : public TBScratchDirTest {};

TEST_F(ScreenLibraryFileTest, BinaryRoundTripWholeAndByLine) {
  const std::vector<ScreenRecord> screens = {SampleScreen(1), SampleScreen(2), SampleScreen(3)};
  const std::string bytes = WriteScreenLibrary(screens);
  ASSERT_EQ(bytes.size(), 4u + 3u * kScreenRecordSize);
  WriteFile("screensr.scr", bytes);
  TBFile file;
  ASSERT_TRUE(file.Open("screensr.scr", "rb"));
  for (int k = 1; k <= 3; ++k) {
    ScreenRecord got;
    ASSERT_EQ(ReadScreenRecord(file, k, got), ScreenReadResult::kOk);
    ScreenRecord want = screens[k - 1];
    want.number = static_cast<uint32_t>(k);
    EXPECT_EQ(got, want);
    // First, middle and last line. For index 6 and n = 2 the row read gives tile 86 and the column
    // read tile 34.
    for (int index : {0, 6, 13}) {
      std::array<uint16_t, kScreenTiles> tiles;
      std::array<TileRecord, kScreenTiles> records;
      ASSERT_EQ(ReadScreenFileLine(file, k, index, false, tiles, records), ScreenReadResult::kOk);
      for (int n = 0; n < kScreenTiles; ++n) {
        EXPECT_EQ(tiles[n], want.tiles[index * 14 + n]);
        EXPECT_EQ(records[n], want.records[index * 14 + n]);
      }
      ASSERT_EQ(ReadScreenFileLine(file, k, index, true, tiles, records), ScreenReadResult::kOk);
      for (int n = 0; n < kScreenTiles; ++n) {
        EXPECT_EQ(tiles[n], want.tiles[n * 14 + index]);
        EXPECT_EQ(records[n], want.records[n * 14 + index]);
      }
    }
  }
  ScreenRecord got;
  // Record 0 would lie before the file; 4 is past its end.
  EXPECT_EQ(ReadScreenRecord(file, 0, got), ScreenReadResult::kNotFound);
  EXPECT_EQ(ReadScreenRecord(file, 4, got), ScreenReadResult::kNotFound);
}

TEST_F(ScreenLibraryFileTest, RefusesBadVersionMarkerNumberAndCutRecords) {
  const std::string good = WriteScreenLibrary({SampleScreen(1), SampleScreen(2)});
  struct Case { const char* what; std::string bytes; int k; ScreenReadResult want; };
  std::string old_version = good;
  // The version is little-endian, 00 01 00 00, so clearing its second byte leaves 0.
  old_version[1] = 0;  // 256 -> 0
  std::string bad_marker = good;
  // Offset 4 + 6675 is the first byte of record 2, the capital S of its marker.
  bad_marker[4 + kScreenRecordSize] = 's';
  std::string bad_number = good;
  // The number follows the seven marker bytes; its low byte turns from 2 into 9.
  bad_number[4 + kScreenRecordSize + 7] = 9;
  const Case cases[] = {
      {"empty", "", 1, ScreenReadResult::kBadVersion},
      {"short version", good.substr(0, 3), 1, ScreenReadResult::kBadVersion},
      {"version below 256", old_version, 1, ScreenReadResult::kBadVersion},
      {"marker", bad_marker, 2, ScreenReadResult::kNotFound},
      {"number", bad_number, 2, ScreenReadResult::kNotFound},
      {"cut record", good.substr(0, good.size() - 1), 2, ScreenReadResult::kNotFound},
      {"header only", good.substr(0, 4 + 11), 1, ScreenReadResult::kNotFound},
  };
  for (const Case& c : cases) {
    WriteFile("lib.scr", c.bytes);
    TBFile file;
    ASSERT_TRUE(file.Open("lib.scr", "rb"));
    ScreenRecord got;
    EXPECT_EQ(ReadScreenRecord(file, c.k, got), c.want) << c.what;
    std::array<uint16_t, kScreenTiles> tiles;
    std::array<TileRecord, kScreenTiles> records;
    // Column 13 ends at tile 195, whose number is the last two bytes of the record, so the record
    // cut by one byte fails here as well.
    EXPECT_EQ(ReadScreenFileLine(file, c.k, 13, true, tiles, records), c.want) << c.what;
  }
}

TEST(ScreenLibraryText, RoundTripAndHostileLines) {
  const std::vector<ScreenRecord> screens = {SampleScreen(4), SampleScreen(5)};
  const std::vector<std::string> lines = WriteScreenLibraryText(screens);
  for (int k = 1; k <= 2; ++k) {
    ScreenRecord got;
    ASSERT_EQ(ReadScreenRecordText(Views(lines), k, got), ScreenReadResult::kOk);
    ScreenRecord want = screens[k - 1];
    want.number = static_cast<uint32_t>(k);
    EXPECT_EQ(got, want);
  }
  ScreenRecord got;
  EXPECT_EQ(ReadScreenRecordText(Views(lines), 3, got), ScreenReadResult::kNotFound);

  // A base on the header, an index out of range, a line without commas, a short line.
  std::vector<std::string> text = {"!Screen 1,100", "{", "196,1,2,3,4,5,6,7,8,9", "-1,1,2,3,4,5,6,7,8,9",
                                   "nonsense", "5,1,2", "7,11,0,0,0,0,0,0,9,1", "}", "tiles"};
  // Row 0 has three numbers instead of 14; the others have a single 0.
  for (int row = 0; row < 14; ++row) text.push_back(row == 0 ? "1,2,3" : "0");
  ASSERT_EQ(ReadScreenRecordText(Views(text), 1, got), ScreenReadResult::kOk);
  for (int t = 0; t < kScreenTileCount; ++t) {
    if (t == 7) continue;
    EXPECT_EQ(got.records[t], TileRecord{}) << t;
  }
  EXPECT_EQ(got.records[7].overlay, 11);
  EXPECT_EQ(got.records[7].feature, 9u);
  // The header's base 100 is added to numbers that are present: 1 becomes 101 and a written 0
  // becomes 100, while a missing number stays 0 without the base.
  EXPECT_EQ(got.tiles[0], 101);
  EXPECT_EQ(got.tiles[2], 103);
  EXPECT_EQ(got.tiles[3], 0);
  EXPECT_EQ(got.tiles[14], 100);
  // Rows cut short by the end of the table.
  text.resize(11);
  // Eleven lines leave two tile rows, so row 2, from tile 28, is missing. The earlier read left
  // 100 there in the same record, so the 0 also shows that old contents are cleared.
  ASSERT_EQ(ReadScreenRecordText(Views(text), 1, got), ScreenReadResult::kOk);
  EXPECT_EQ(got.tiles[14], 100);
  EXPECT_EQ(got.tiles[28], 0);
}
