/*
 * Gathers source bytes by position with whatever the processor offers, chosen at run time. The
 * positions are first turned into blocks, each holding a window of the source row and the picks as
 * offsets into it; since a block holds no pixels, it serves any number of rows with the same
 * positions. GatherRow tries 64 picks at once, then 16, then single bytes, and needs blocks made
 * from the very positions and count it is given.
 */
#include "toolbox/graphics/tb_kernel_gather.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TB_BYTE_SHUFFLES 1
#endif

namespace tb_kernel {
namespace {

constexpr bool kLittle = std::endian::native == std::endian::little;

// Where a window of size bytes that is to hold the lowest pick starts: at the pick, or pulled
// back so that it ends with the source row; -1 when the row is narrower than the window.
int32_t WindowStart(int32_t lowest, int32_t size, int sourceWidth) {
  if (sourceWidth < size) return -1;
  // Pulling back keeps the loads inside the row: with a lowest pick of 90, size 32 and width 100
  // the window starts at 68 and ends with byte 99.
  return std::min(lowest, sourceWidth - size);
}

// Eight pixels gathered into one word make one store instead of eight.
void GatherRowByWords(uint8_t* d, const uint8_t* s, const int32_t* positions, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int32_t* c = positions + i;
    uint64_t word = 0;
    #pragma GCC unroll 16
    // Pick 0 has to land at the lowest address, which is the low byte of the word on little-endian
    // machines and the high byte on others.
    for (int k = 0; k < 8; ++k) word |= uint64_t(s[c[k]]) << (kLittle ? 8 * k : 56 - 8 * k);
    std::memcpy(d + i, &word, 8);
  }
  for (; i < count; ++i) d[i] = s[positions[i]];
}

#ifdef TB_BYTE_SHUFFLES
__attribute__((target("ssse3"))) inline __m128i Shuffled(const uint8_t* s, const ShuffleBlock& b) {
  const uint8_t* from = s + b.start;
  const __m128i low = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(b.low)));
  const __m128i high = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)),
                                        _mm_load_si128(reinterpret_cast<const __m128i*>(b.high)));
  // Each pick is live in one half and 0 in the other, so the OR joins them without mixing.
  return _mm_or_si128(low, high);
}

__attribute__((target("ssse3"))) void GatherShuffled16(uint8_t* d, const uint8_t* s, const int32_t* positions,
                                                       const ShuffleBlock& b) {
  if (b.usable) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Shuffled(s, b));
  } else {
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) d[k] = s[positions[k]];
  }
}

__attribute__((target("avx512vbmi"))) void GatherPermuted64(uint8_t* d, const uint8_t* s, const WideBlock& b) {
  const uint8_t* from = s + b.start;
  // Bit 6 of an index selects the second 64 bytes, so 0 to 127 addresses the whole window.
  const __m512i picked = _mm512_permutex2var_epi8(_mm512_loadu_si512(from), _mm512_load_si512(b.index),
                                                  _mm512_loadu_si512(from + 64));
  _mm512_storeu_si512(d, picked);
}

__attribute__((target("ssse3"))) void GatherRowShuffled(uint8_t* d, const uint8_t* s, const int32_t* positions,
                                                        int count, const RowBlocks& blocks) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    // Wide blocks start at multiples of 64 only. The size check also covers processors without
    // wide permutes, where the list is empty; an unusable wide block falls back to its four narrow
    // ones.
    if (i % 64 == 0 && size_t(i / 64) < blocks.wide.size() && blocks.wide[size_t(i / 64)].usable) {
      GatherPermuted64(d + i, s, blocks.wide[size_t(i / 64)]);
      // Together with the loop's own 16 this moves on by 64.
      i += 48;
      continue;
    }
    GatherShuffled16(d + i, s, positions + i, blocks.narrow[size_t(i / 16)]);
  }
  for (; i < count; ++i) d[i] = s[positions[i]];
}

__attribute__((target("ssse3"))) void GatherTurnedTileShuffled(uint8_t* d, ptrdiff_t stride,
                                                               const uint8_t* const (&rows)[16],
                                                               const ShuffleBlock& block) {
  Bytes16 v[16];
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) v[k] = Bytes16(Shuffled(rows[k], block));
  // Before this v[k] holds the 16 picks of source row k; afterwards v[t] holds pick t of all 16
  // rows, which is one row of the tile.
  Transpose16(v);
  #pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) std::memcpy(d + t * stride, &v[t], 16);
}
#endif

}  // namespace

bool HaveShuffles() {
#ifdef TB_BYTE_SHUFFLES
  // The processor is asked once, on the first call, and the answer kept.
  static const bool have = [] {
    __builtin_cpu_init();  // in case a draw comes before the constructors that would do it
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return have;
#else
  return false;
#endif
}

bool HaveWidePermutes() {
#ifdef TB_BYTE_SHUFFLES
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512vbmi") != 0;
  }();
  return have;
#else
  return false;
#endif
}

ShuffleBlock MakeShuffleBlock(const int32_t* positions, int sourceWidth) {
  ShuffleBlock b;
  const auto [lowest, highest] = std::minmax_element(positions, positions + 16);
  b.start = WindowStart(*lowest, 32, sourceWidth);
  // A row under 32 bytes or picks spread too far make the block unusable; its masks are still
  // filled in but must not be used.
  b.usable = b.start >= 0 && *highest - b.start < 32;
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) {
    const int offset = positions[k] - b.start;
    // With start 68, pick 95 has offset 27: low gets 0x80 and high gets 11.
    b.low[k] = offset < 16 ? uint8_t(offset) : 0x80;  // 0x80: the shuffle gives 0
    b.high[k] = offset >= 16 && offset < 32 ? uint8_t(offset - 16) : 0x80;
  }
  return b;
}

WideBlock MakeWideBlock(const int32_t* positions, int sourceWidth) {
  WideBlock b;
  const auto [lowest, highest] = std::minmax_element(positions, positions + 64);
  b.start = WindowStart(*lowest, 128, sourceWidth);
  b.usable = b.start >= 0 && *highest - b.start < 128;
  // In a usable block the offsets are already below 128 and the mask changes nothing; otherwise it
  // only keeps the index within a byte's range.
  for (int k = 0; k < 64; ++k) b.index[k] = uint8_t((positions[k] - b.start) & 127);
  return b;
}

RowBlocks MakeRowBlocks(const int32_t* positions, int count, int sourceWidth) {
  RowBlocks blocks;
  if (!HaveShuffles()) return blocks;
  // Narrow blocks are made for the wide stretches too, as their fallback. A count of 100 gives six
  // narrow blocks and one wide one, and the last 4 picks are made singly.
  for (int i = 0; i + 16 <= count; i += 16) blocks.narrow.push_back(MakeShuffleBlock(positions + i, sourceWidth));
  if (!HaveWidePermutes()) return blocks;
  for (int i = 0; i + 64 <= count; i += 64) blocks.wide.push_back(MakeWideBlock(positions + i, sourceWidth));
  return blocks;
}

void GatherRow(uint8_t* d, const uint8_t* s, const int32_t* positions, int count, const RowBlocks& blocks) {
#ifdef TB_BYTE_SHUFFLES
  if (HaveShuffles()) {
    GatherRowShuffled(d, s, positions, count, blocks);
    return;
  }
#endif
  GatherRowByWords(d, s, positions, count);
}

void GatherTurnedTile(uint8_t* d, ptrdiff_t stride, const uint8_t* const (&rows)[16], const ShuffleBlock& block) {
#ifdef TB_BYTE_SHUFFLES
  // Neither the processor nor block.usable is checked here, and a build without shuffles writes
  // nothing, so the caller has to check both first.
  GatherTurnedTileShuffled(d, stride, rows, block);
#endif
}

}  // namespace tb_kernel
