/*
 * Checks that written palettes read back by kind, and that damaged files or entry ranges that do
 * not fit are refused. The refusals start from one good file and change a single property at a
 * time, so each failure has one cause.
 */
#include "fishing/panel_lure_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Red rises and blue falls with the index while green stays at the shade, so both the block and
// the entry can be told from the colours.
std::vector<TBPaletteEntry> Block(uint8_t shade, int count) {
  std::vector<TBPaletteEntry> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) entries[size_t(i)] = {uint8_t(shade + i), uint8_t(shade), uint8_t(255 - i), 0};
  return entries;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(LurePalette, EachKindReadsItsOwnBlockBack) {
  const std::vector<std::vector<TBPaletteEntry>> blocks = {Block(10, 45), Block(90, 45)};
  const std::string file = WriteLurePalettes(35, blocks);
  ASSERT_EQ(file.size(), 12u + 2 * 45 * 3);
  for (int kind : {kLurePaletteLures, kLurePaletteFlies}) {
    LurePaletteBlock block;
    ASSERT_TRUE(ReadLurePaletteBlock(Bytes(file), kind, block));
    EXPECT_EQ(block.first, 35);
    ASSERT_EQ(block.entries.size(), 45u);
    EXPECT_EQ(block.entries[44].red, blocks[size_t(kind)][44].red);
    EXPECT_EQ(block.entries[3].green, blocks[size_t(kind)][3].green);
  }
}

TEST(LurePalette, RefusesFilesThatDoNotHoldTheBlock) {
  const std::vector<std::vector<TBPaletteEntry>> blocks = {Block(10, 4)};
  // Entries 250 to 253 fit below 256, and the one block makes a file of 12 + 12 = 24 bytes.
  const std::string good = WriteLurePalettes(250, blocks);
  ASSERT_FALSE(good.empty());
  LurePaletteBlock block;
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(good), 1, block)) << "no second block";
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(good), -1, block));
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(good.substr(0, good.size() - 1)), 0, block)) << "cut short";
  std::string wrong = good;
  wrong[0] = 'X';
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(wrong), 0, block)) << "magic";
  wrong = good;
  // Byte 6 is the low byte of the first entry; its high byte is already 0.
  wrong[6] = char(253);  // first 253 + 4 entries runs past 256
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(wrong), 0, block));
  wrong = good;
  wrong[10] = 0;  // no blocks
  EXPECT_FALSE(ReadLurePaletteBlock(Bytes(wrong), 0, block));
  EXPECT_TRUE(block.entries.empty()) << "a refused file leaves the block as it was";
  // The writer refuses the same range, as 253 + 4 = 257.
  EXPECT_TRUE(WriteLurePalettes(253, blocks).empty());
}

}  // namespace
