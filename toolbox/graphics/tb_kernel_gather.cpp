#include "toolbox/graphics/tb_kernel_gather.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define TB_BYTE_SHUFFLES 1
#endif

namespace tb_kernel {
namespace {

constexpr bool kLittle = std::endian::native == std::endian::little;

// Eight pixels gathered into one word make one store instead of eight.
void GatherRowByWords(uint8_t* d, const uint8_t* s, const int32_t* positions, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int32_t* c = positions + i;
    uint64_t word = 0;
    #pragma GCC unroll 16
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
  return _mm_or_si128(low, high);
}

__attribute__((target("ssse3"))) void GatherRowShuffled(uint8_t* d, const uint8_t* s, const int32_t* positions,
                                                        int count, const ShuffleBlock* blocks) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const ShuffleBlock& b = blocks[i / 16];
    if (b.usable) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Shuffled(s, b));
    } else {
      #pragma GCC unroll 16
      for (int k = 0; k < 16; ++k) d[i + k] = s[positions[i + k]];
    }
  }
  for (; i < count; ++i) d[i] = s[positions[i]];
}

__attribute__((target("ssse3"))) void GatherTurnedTileShuffled(uint8_t* d, ptrdiff_t stride,
                                                               const uint8_t* const (&rows)[16],
                                                               const ShuffleBlock& block) {
  Bytes16 v[16];
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) v[k] = Bytes16(Shuffled(rows[k], block));
  Transpose16(v);
  #pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) std::memcpy(d + t * stride, &v[t], 16);
}
#endif

}  // namespace

bool HaveShuffles() {
#ifdef TB_BYTE_SHUFFLES
  static const bool have = [] {
    __builtin_cpu_init();  // in case a draw comes before the constructors that would do it
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return have;
#else
  return false;
#endif
}

ShuffleBlock MakeShuffleBlock(const int32_t* positions, int sourceWidth) {
  ShuffleBlock b;
  const auto [lowest, highest] = std::minmax_element(positions, positions + 16);
  b.start = *lowest;
  b.usable = *highest - *lowest < 32 && int64_t(b.start) + 32 <= sourceWidth;
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) {
    const int offset = positions[k] - b.start;
    b.low[k] = offset < 16 ? uint8_t(offset) : 0x80;  // 0x80: the shuffle gives 0
    b.high[k] = offset >= 16 && offset < 32 ? uint8_t(offset - 16) : 0x80;
  }
  return b;
}

void GatherRow(uint8_t* d, const uint8_t* s, const int32_t* positions, int count, const ShuffleBlock* blocks) {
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
  GatherTurnedTileShuffled(d, stride, rows, block);
#endif
}

}  // namespace tb_kernel
