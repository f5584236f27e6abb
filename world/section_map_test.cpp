/*
 * Checks the cell packing and then the cached window against map files written to disk. The cache
 * tests compare cells with the source data, count fills to see when the file is read again, and
 * cover missing and short files.
 */
#include "world/section_map.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_test_files.h"

TEST(SectionCellFields, EncodeDecodeKeepsEveryFieldAndMasks) {
  const SectionCellFields f{3905, 12, 9, 7, 15, 11};
  const uint32_t cell = EncodeSectionCell(f);
  EXPECT_EQ(DecodeSectionCell(cell), f);
  EXPECT_EQ(CellScreenNumber(cell), 3905);
  EXPECT_EQ(CellScreenWithOrientation(cell), 3905 | (12 << 12));
  EXPECT_EQ(CellCurrentSpeed(cell), 7);
  EXPECT_EQ(CellCurrentDirection(cell), 15 * 4096);
  EXPECT_EQ(CellCoarseDepth(cell), 220);
  // Fields with all bits set are cut to their widths, and together those widths fill the 32 bits.
  EXPECT_EQ(EncodeSectionCell({0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFFFFFu);
  EXPECT_EQ(SectionMapFileName(3, 0), "RIV30.SCR");
  EXPECT_EQ(SectionMapFileName(12, 4), "RIV124.SCR");
}

class SectionMapFileTest : public TBScratchDirTest {};

TEST_F(SectionMapFileTest, CacheServesTheWrittenMapAndItsEdges) {
  std::vector<uint32_t> cells(kSectionCellCount);
  // The odd multiplier gives each index a different 32-bit value, so a cell taken from the wrong
  // place shows up.
  for (int i = 0; i < kSectionCellCount; ++i) cells[i] = static_cast<uint32_t>(i * 2654435761u);
  std::string bytes;
  ASSERT_FALSE(WriteSectionMap(std::vector<uint32_t>(5), bytes));
  ASSERT_TRUE(WriteSectionMap(cells, bytes));
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kSectionMapBytes));
  WriteFile("RIV21.SCR", bytes);

  SectionMapCache map;
  map.SetSection(2, 1);
  struct Case { int column, row; };
  for (const Case& c : {Case{0, 0}, Case{639, 479}, Case{320, 7}, Case{5, 470}, Case{624, 0}}) {
    EXPECT_EQ(map.Cell(c.column, c.row), cells[c.row * 640 + c.column]) << c.column << "," << c.row;
  }
  for (const Case& c : {Case{-1, 0}, Case{0, -1}, Case{640, 0}, Case{0, 480}}) {
    EXPECT_EQ(map.Cell(c.column, c.row), 0u) << c.column << "," << c.row;
  }
  // Neighbouring cells come from the same window: no further reads.
  map.Cell(100, 100);
  const int fills = map.fills();
  // The window around (100, 100) covers 92 to 107 both ways, and this diagonal runs between two of
  // its corners.
  for (int d = -8; d < 8; ++d) map.Cell(100 + d, 99 - d);
  EXPECT_EQ(map.fills(), fills);
  // A new section refills; a missing map file reads as empty.
  map.SetSection(2, 2);
  EXPECT_EQ(map.Cell(100, 100), 0u);
  EXPECT_EQ(map.fills(), fills + 1);
}

TEST_F(SectionMapFileTest, ShortFileReadsAsEmptyBeyondItsEnd) {
  WriteFile("RIV10.SCR", std::string("\x01\x02\x03\x04\x05\x06", 6));
  SectionMapCache map;
  map.SetSection(1, 0);
  EXPECT_EQ(map.Cell(0, 0), 0x04030201u);
  // Six bytes hold one whole cell and half of the next, and the half cell is dropped.
  EXPECT_EQ(map.Cell(1, 0), 0u);
  // Row 1 would start at byte 2560, far past the end.
  EXPECT_EQ(map.Cell(0, 1), 0u);
}
