/*
 * These table-driven tests feed hand-built byte strings to the decompressor and to the block
 * reader, and check how many bytes each delivers. The first table covers the compressed format
 * alone: counts of different widths, flag bytes, literals and back references. The second wraps
 * stored or compressed data in a block header and checks the sizes and method. Refused input is
 * expected to give -1.
 */
#include "toolbox/graphics/tb_pixel_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Taking ints lets a row mix character literals and numbers up to 0xFF without narrowing errors;
// each is cut to its low eight bits.
std::vector<uint8_t> V(std::initializer_list<int> bytes) {
  std::vector<uint8_t> v;
  for (int b : bytes) v.push_back(uint8_t(b));
  return v;
}

TEST(CompressedTest, DecodesItems) {
  // The rows agree with a copy word whose low six bits plus 3 give the length and whose upper bits
  // plus 1 give the distance. So 0x003F asks for 66 bytes from one back, and in a room of 5 only
  // four follow the literal.
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    size_t room;
    int delivered;
    std::vector<uint8_t> out;
  } cases[] = {
      {"no items", V({0, 0}), 8, 0, {}},
      {"literals", V({0, 3, 0x00, 'a', 'b', 'c'}), 8, 3, V({'a', 'b', 'c'})},
      // A copy with v = 0 repeats the last byte three times.
      {"run of the last byte", V({0, 2, 0x40, 'x', 0x00, 0x00}), 8, 4, V({'x', 'x', 'x', 'x'})},
      // v = (1 << 6) | 1: 4 bytes from 2 back, overlapping.
      {"overlapping pattern", V({0, 3, 0x20, 'a', 'b', 0x00, 0x41}), 8, 6, V({'a', 'b', 'a', 'b', 'a', 'b'})},
      {"copy cut at the end", V({0, 2, 0x40, 'x', 0x00, 0x3F}), 5, 5, V({'x', 'x', 'x', 'x', 'x'})},
      {"stops when full", V({0, 3, 0x00, 'a', 'b', 'c'}), 2, 2, V({'a', 'b'})},
      {"two-byte count", V({1, 0, 2, 0x00, 'p', 'q'}), 8, 2, V({'p', 'q'})},
      {"four-byte count", V({2, 0, 0, 0, 1, 0x00, 'z'}), 8, 1, V({'z'})},
      {"reference before the start", V({0, 1, 0x80, 0x00, 0x00}), 8, -1, {}},
      {"reference too far back", V({0, 2, 0x40, 'x', 0x00, 0x40}), 8, -1, {}},
      {"flags missing", V({0, 9, 0x00}), 8, -1, {}},
      {"items missing", V({0, 3, 0x00, 'a'}), 8, -1, {}},
      {"copy missing its second byte", V({0, 2, 0x40, 'a', 0x00}), 8, -1, {}},
      {"empty", V({}), 8, -1, {}},
  };
  for (const auto& c : cases) {
    // The vector's size is the room the decoder may fill. No expected byte is 0xEE, so a position
    // counted as delivered but not written shows up as a mismatch.
    std::vector<uint8_t> out(c.room, 0xEE);
    const int delivered = TBDecodeCompressed(c.data, out);
    EXPECT_EQ(delivered, c.delivered) << c.what;
    // With -1 the range below would end before it begins, so bytes are compared only after a
    // positive count.
    if (delivered > 0) {
      EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + delivered), c.out) << c.what;
    }
  }
}

TEST(PixelBlockTest, ReadsBlocksAndRefusesBadOnes) {
  // method, stored size (+ 4), expanded size, data.
  const struct {
    const char* what;
    bool twoSizes;
    std::vector<uint8_t> block;
    int delivered;
  } cases[] = {
      {"stored", true, V({0, 7, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3}), 3},
      {"expanded size cut to the expected", true, V({0, 10, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 4, 5, 6}), 4},
      {"compressed", true, V({3, 10, 0, 0, 0, 4, 0, 0, 0, 0, 2, 0x40, 7, 0, 0}), 4},
      {"old form: raw stored size, expected size", false, V({0, 2, 0, 0, 0, 8, 9}), 2},
      {"old form with the two-size bit", false, V({0x80, 6, 0, 0, 0, 2, 0, 0, 0, 8, 9}), 2},
      {"method 1 is not decoded", true, V({1, 5, 0, 0, 0, 1, 0, 0, 0, 1}), -1},
      {"method 2 is not decoded", true, V({2, 5, 0, 0, 0, 1, 0, 0, 0, 1}), -1},
      {"method 4 is refused", true, V({4, 5, 0, 0, 0, 1, 0, 0, 0, 1}), -1},
      {"stored size below its own four bytes", true, V({0, 3, 0, 0, 0, 1, 0, 0, 0, 1}), -1},
      {"nothing stored", true, V({0, 4, 0, 0, 0, 1, 0, 0, 0}), -1},
      {"nothing expanded", true, V({0, 5, 0, 0, 0, 0, 0, 0, 0, 1}), -1},
      {"stored bytes missing", true, V({0, 9, 0, 0, 0, 4, 0, 0, 0, 1, 2}), -1},
      {"sizes missing", true, V({0, 9, 0}), -1},
      {"huge stored size", true, V({0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0, 1}), -1},
  };
  for (const auto& c : cases) {
    // Four bytes is the expected size for every row, hence 4 and not 9 where the header claims 9.
    // Only the count is checked here, not the pixels.
    std::vector<uint8_t> out(4, 0);
    TBByteReader in(c.block);
    EXPECT_EQ(TBReadPixelBlock(in, c.twoSizes, out), c.delivered) << c.what;
  }
}

}  // namespace
