/*
 * Checks the palette through its public methods, using palette files built in memory by
 * PaletteFile and one-colour palettes from Filled. The loading tests change a good file in one
 * respect at a time and look at the result, the status and the entries left behind. Only the last
 * loading test goes through a real file on disk.
 */
#include "toolbox/graphics/tb_palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "toolbox/core/tb_status.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A RIFF palette file whose entry i is (i, 2i, 3i, 7).
std::vector<uint8_t> PaletteFile(int count, uint32_t dataSize = 0, uint16_t version = 0x0300) {
  std::vector<uint8_t> b;
  for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
  // The size counts what follows it: two tags, the data size, the version and the count make 16
  // bytes, then 4 for each entry.
  Put32(b, 16 + 4 * count);
  for (char c : std::string("PAL data")) b.push_back(uint8_t(c));
  // A dataSize of 0 stands for the true size; any other value is written as given, even if it does
  // not fit the entries.
  Put32(b, dataSize ? dataSize : 4 + 4 * count);
  b.push_back(uint8_t(version));
  b.push_back(uint8_t(version >> 8));
  b.push_back(uint8_t(count));
  b.push_back(uint8_t(count >> 8));
  for (int i = 0; i < count; ++i) {
    // The components wrap at 256: entry 86 has blue 2, since 3 * 86 = 258.
    b.push_back(uint8_t(i));
    b.push_back(uint8_t(2 * i));
    b.push_back(uint8_t(3 * i));
    b.push_back(7);
  }
  return b;
}

TBPalette Filled(TBPaletteEntry e) {
  std::vector<TBPaletteEntry> all(256, e);
  return TBPalette(all.data(), 0, 256);
}

TEST(TBPaletteTest, RemapFollowsEntries) {
  const struct {
    TBPaletteEntry entry;
    uint16_t remap;
  } cases[] = {
      {{255, 255, 255, 0}, 0x7FFF}, {{8, 8, 8, 0}, 0x0421}, {{7, 7, 7, 0}, 0}, {{255, 0, 0, 0}, 0x7C00},
  };
  for (const auto& c : cases) {
    // Only entry 40 is set, so its neighbour must still map to 0.
    TBPalette p(&c.entry, 40, 1);
    EXPECT_EQ(p.Remap()[40], c.remap);
    EXPECT_EQ(p.Remap()[41], 0);
  }
  TBPalette p;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p.Remap()) % 512, 0u);
  // Checks the heap as well, where the alignment has to come from operator new and not from the
  // stack layout.
  auto* heap = new TBPalette;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(heap->Remap()) % 512, 0u);
  delete heap;
}

TEST(TBPaletteTest, NearestIndexWeighsAndPrefersLowIndex) {
  TBPalette p = Filled({0, 0, 0, 0});
  const TBPaletteEntry grey{100, 100, 100, 0};
  p.SetEntries(&grey, 20, 1);
  p.SetEntries(&grey, 30, 1);
  EXPECT_EQ(p.NearestIndex(100, 100, 100, 0, 256), 20);
  EXPECT_EQ(p.NearestIndex(100, 100, 100, 21, 235), 30);
  // Red weighs more: a colour 10 off in red is farther than one 10 off in green.
  const TBPaletteEntry redOff{110, 100, 100, 0}, greenOff{100, 110, 100, 0};
  p.SetEntries(&redOff, 50, 1);
  p.SetEntries(&greenOff, 60, 1);
  // Red 10 off gives 1180 / 100 = 11, squared 121; green 10 off gives 750 / 100 = 7, squared 49.
  // So 60 wins although 50 comes first.
  EXPECT_EQ(p.NearestIndex(100, 100, 100, 40, 100), 60);
  // The result stays in the range asked for.
  for (int i = 0; i < 256; i += 17) EXPECT_GE(p.NearestIndex(uint8_t(i), 0, 0, 246, 10), 246);
  EXPECT_EQ(p.NearestIndex(1, 2, 3, 5, 0), 0);
}

TEST(TBPaletteTest, RangesAreCutToThePalette) {
  std::vector<TBPaletteEntry> source(300, TBPaletteEntry{9, 9, 9, 0});
  TBPalette p;
  EXPECT_EQ(p.SetEntries(source.data(), 250, 300), 6);
  EXPECT_EQ(p.Entry(255).red, 9);
  EXPECT_EQ(p.Entry(249).red, 0);
  EXPECT_EQ(p.SetEntries(source.data(), 300, 5), 0);
  // Positions -2 and -1 are cut off, leaving one entry to copy, at 0.
  EXPECT_EQ(p.SetEntries(source.data(), -2, 3), 1);
  EXPECT_EQ(p.Entry(0).red, 9);
  std::vector<TBPaletteEntry> out(300);
  EXPECT_EQ(p.GetEntries(out.data(), 200, 300), 56);
  // Entries 200 to 249 are still black, so the first exact match is 250.
  EXPECT_EQ(p.NearestIndex(9, 9, 9, 200, 1000), 250);
  EXPECT_EQ(p.NearestIndex(9, 9, 9, 256, 10), 0);
  TBPalette q(source.data(), 255, 200);
  EXPECT_EQ(q.Entry(255).red, 9);
}

TEST(TBPaletteTest, LoadsEntriesItHolds) {
  TBPalette p = Filled({200, 200, 200, 0});
  auto file = PaletteFile(16);
  ASSERT_TRUE(p.LoadFromBytes(file, "sixteen.pal"));
  EXPECT_EQ(p.Entry(15).green, 30);
  EXPECT_EQ(p.Entry(15).flags, 7);
  // The file holds 16 entries, so entry 16 keeps the colour from Filled.
  EXPECT_EQ(p.Entry(16).red, 200);
  EXPECT_EQ(p.Remap()[15], TBRemapColor(15, 30, 45));

  auto big = PaletteFile(300);
  ASSERT_TRUE(p.LoadFromBytes(big, "big.pal"));
  EXPECT_EQ(p.Entry(255).red, 255);
}

TEST(TBPaletteTest, RefusesBadFilesAndKeepsEntries) {
  auto truncated = PaletteFile(256);
  truncated.resize(truncated.size() - 1);
  // All 16 entries are present, but the chunk claims 8 bytes where 4 + 4 * 16 = 68 are needed.
  auto lying = PaletteFile(16, /*dataSize=*/8);
  auto header = PaletteFile(4);
  // Ends the data two bytes into the "PAL " tag.
  header.resize(10);
  auto badTag = PaletteFile(4);
  badTag[9] = 'X';
  const std::vector<uint8_t> files[] = {truncated, lying, header, badTag, PaletteFile(4, 0, 0x0301), {}};
  for (const auto& f : files) {
    TBPalette p = Filled({1, 2, 3, 0});
    // Reset on each round, so an error left by the previous file cannot satisfy the status check.
    TBSetStatus(kTBOk);
    EXPECT_FALSE(p.LoadFromBytes(f, "bad.pal"));
    EXPECT_EQ(TBGetStatus(), kTBBadData);
    EXPECT_TRUE(p.Equals(Filled({1, 2, 3, 0})));
  }
  TBPalette p;
  EXPECT_FALSE(p.Load("/nonexistent/none.pal"));
}

TEST(TBPaletteTest, LoadsAFileWithAVastTailWithoutReadingIt) {
  const std::string path = ::testing::TempDir() + "pondara_vast_palette_test.pal";
  const auto file = PaletteFile(16);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  // Grows the file to 64 GiB; Load still reads no more than its fixed limit, and the count of 16
  // decides what is used.
  std::filesystem::resize_file(path, uintmax_t(1) << 36);  // sparse
  TBPalette p;
  EXPECT_TRUE(p.Load(path.c_str()));
  EXPECT_EQ(p.Entry(15).green, 30);
  std::remove(path.c_str());
}

TEST(TBPaletteTest, EqualsIgnoresFlags) {
  EXPECT_TRUE(Filled({1, 2, 3, 0}).Equals(Filled({1, 2, 3, 4})));
  EXPECT_FALSE(Filled({1, 2, 3, 0}).Equals(Filled({1, 2, 4, 0})));
}

}  // namespace
