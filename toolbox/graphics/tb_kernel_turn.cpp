#include "toolbox/graphics/tb_kernel_turn.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TB_WIDE_VECTORS 1
#endif

namespace tb_kernel {

#ifdef TB_WIDE_VECTORS
namespace {

__attribute__((target("avx2"))) inline void StoreRow(uint8_t* d, __m128i v, bool transparent) {
  auto* at = reinterpret_cast<__m128i*>(d);
  if (transparent) {
    const __m128i hole = _mm_cmpeq_epi8(v, _mm_setzero_si128());
    v = _mm_blendv_epi8(v, _mm_loadu_si128(at), hole);
  }
  _mm_storeu_si128(at, v);
}

// A 64-byte vector as its four 16-byte lanes (two words each).
using Lanes = long long __attribute__((vector_size(64)));

__attribute__((target("avx512bw,avx512vl"))) inline void StoreRow512(uint8_t* d, __m128i v, bool transparent) {
  auto* at = reinterpret_cast<__m128i*>(d);
  if (transparent) _mm_mask_storeu_epi8(at, _mm_test_epi8_mask(v, v), v);
  else _mm_storeu_si128(at, v);
}

}  // namespace

bool HaveWiderVectors() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vl") != 0;
  }();
  return have;
}

__attribute__((target("avx512bw,avx512vl"))) void TurnTileQuad(const uint8_t* const (&rows)[16], int32_t column,
                                                                bool reversed, const TileTarget (&targets)[4]) {
  __m512i v[16];
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) v[k] = _mm512_loadu_si512(rows[k] + column);
  #pragma GCC unroll 16
  for (int round = 0; round < 4; ++round) {
    __m512i t[16];
    #pragma GCC unroll 16
    for (int r = 0; r < 8; ++r) {
      t[2 * r] = _mm512_unpacklo_epi8(v[r], v[r + 8]);
      t[2 * r + 1] = _mm512_unpackhi_epi8(v[r], v[r + 8]);
    }
    #pragma GCC unroll 16
    for (int r = 0; r < 16; ++r) v[r] = t[r];
  }
  #pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) {
    const __m512i row = v[reversed ? 15 - t : t];
    const Lanes lanes = Lanes(row);
    StoreRow512(targets[0].d + t * targets[0].stride, __m128i(__builtin_shufflevector(lanes, lanes, 0, 1)), targets[0].transparent);
    StoreRow512(targets[1].d + t * targets[1].stride, __m128i(__builtin_shufflevector(lanes, lanes, 2, 3)), targets[1].transparent);
    StoreRow512(targets[2].d + t * targets[2].stride, __m128i(__builtin_shufflevector(lanes, lanes, 4, 5)), targets[2].transparent);
    StoreRow512(targets[3].d + t * targets[3].stride, __m128i(__builtin_shufflevector(lanes, lanes, 6, 7)), targets[3].transparent);
  }
}

bool HaveWideVectors() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
}

// The same four rounds of interleaving rows r and r + 8 as the 16-byte transpose, on both
// 16-byte halves of each vector at once (the interleaves stay within their half).
__attribute__((target("avx2"))) void TurnTilePair(const uint8_t* const (&rows)[16], int32_t column, bool reversed,
                                                  const TileTarget& first, const TileTarget& second) {
  __m256i v[16];
  #pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) v[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + column));
  #pragma GCC unroll 16
  for (int round = 0; round < 4; ++round) {
    __m256i t[16];
    #pragma GCC unroll 16
    for (int r = 0; r < 8; ++r) {
      t[2 * r] = _mm256_unpacklo_epi8(v[r], v[r + 8]);
      t[2 * r + 1] = _mm256_unpackhi_epi8(v[r], v[r + 8]);
    }
    #pragma GCC unroll 16
    for (int r = 0; r < 16; ++r) v[r] = t[r];
  }
  #pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) {
    const __m256i row = v[reversed ? 15 - t : t];
    StoreRow(first.d + t * first.stride, _mm256_castsi256_si128(row), first.transparent);
    StoreRow(second.d + t * second.stride, _mm256_extracti128_si256(row, 1), second.transparent);
  }
}
#else
bool HaveWideVectors() { return false; }
bool HaveWiderVectors() { return false; }
void TurnTileQuad(const uint8_t* const (&)[16], int32_t, bool, const TileTarget (&)[4]) {}
void TurnTilePair(const uint8_t* const (&)[16], int32_t, bool, const TileTarget&, const TileTarget&) {}
#endif

}  // namespace tb_kernel
