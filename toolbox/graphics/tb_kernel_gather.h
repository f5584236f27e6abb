// Picking source pixels by position: the inner step of the stretched and turned 8-bit draws.
// Where the processor has byte shuffles, 16 picks that lie within 32 source bytes come from two
// loads and two shuffles, and where it has wide permutes 64 picks within 128 bytes from two loads
// and one permute; other picks are made one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb_kernel {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

// A 16 x 16 byte tile transposed in registers: four rounds of interleaving rows r and r + 8.
inline void Transpose16(Bytes16 (&v)[16]) {
  #pragma GCC unroll 16
  for (int round = 0; round < 4; ++round) {
    Bytes16 t[16];
    #pragma GCC unroll 16
    for (int r = 0; r < 8; ++r) {
      t[2 * r] = __builtin_shufflevector(v[r], v[r + 8], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
      t[2 * r + 1] =
          __builtin_shufflevector(v[r], v[r + 8], 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    }
    #pragma GCC unroll 16
    for (int r = 0; r < 16; ++r) v[r] = t[r];
  }
}

// 16 picks as two shuffles of the 32 source bytes from start.
struct ShuffleBlock {
  int32_t start = 0;
  bool usable = false;  // the picks lie within 32 bytes that are all inside the source row
  alignas(16) uint8_t low[16] = {};
  alignas(16) uint8_t high[16] = {};
};

// 64 picks as one two-source byte permute of the 128 source bytes from start.
struct WideBlock {
  int32_t start = 0;
  bool usable = false;  // the picks lie within 128 bytes that are all inside the source row
  alignas(64) uint8_t index[64] = {};
};

// True when byte shuffles can be used here.
bool HaveShuffles();
// True when 64-byte two-source byte permutes can be used here.
bool HaveWidePermutes();

// The block for the 16 picks at positions, from a source row sourceWidth bytes wide.
ShuffleBlock MakeShuffleBlock(const int32_t* positions, int sourceWidth);
// The block for the 64 picks at positions.
WideBlock MakeWideBlock(const int32_t* positions, int sourceWidth);

// How a row of picks is gathered: a block for each whole 16 picks where there are shuffles, and
// one for each whole 64 where there are wide permutes.
struct RowBlocks {
  std::vector<ShuffleBlock> narrow;
  std::vector<WideBlock> wide;
};
RowBlocks MakeRowBlocks(const int32_t* positions, int count, int sourceWidth);

// d[i] = s[positions[i]] for i < count, with the blocks made for these positions.
void GatherRow(uint8_t* d, const uint8_t* s, const int32_t* positions, int count, const RowBlocks& blocks);

// A 16 x 16 tile of a turned draw: its row t, column k is rows[k][pick t of the block]. Only
// with shuffles and a usable block.
void GatherTurnedTile(uint8_t* d, ptrdiff_t stride, const uint8_t* const (&rows)[16], const ShuffleBlock& block);

}  // namespace tb_kernel
