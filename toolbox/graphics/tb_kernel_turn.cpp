#include "toolbox/graphics/tb_kernel_turn.h"

#include "toolbox/graphics/tb_kernel_gather.h"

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

__attribute__((target("avx512bw,avx512vl"))) inline void StoreRowMasked(uint8_t* d, __m128i v, bool transparent) {
  auto* at = reinterpret_cast<__m128i*>(d);
  if (transparent) _mm_mask_storeu_epi8(at, _mm_test_epi8_mask(v, v), v);
  else _mm_storeu_si128(at, v);
}

// A 64-byte vector as its four 16-byte lanes (two words each).
using Lanes = long long __attribute__((vector_size(64)));

// The same four rounds of interleaving rows r and r + 8 as the 16-byte transpose, on all four
// 16-byte lanes of each vector at once (the interleaves stay within their lane).
__attribute__((target("avx512bw,avx512vl"))) inline void InterleaveRounds(__m512i (&v)[16]) {
#pragma GCC unroll 4
  for (int round = 0; round < 4; ++round) {
    __m512i t[16];
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) {
      t[2 * r] = _mm512_unpacklo_epi8(v[r], v[r + 8]);
      t[2 * r + 1] = _mm512_unpackhi_epi8(v[r], v[r + 8]);
    }
#pragma GCC unroll 16
    for (int r = 0; r < 16; ++r) v[r] = t[r];
  }
}

// Four tiles side by side in v turned, each lane's rows stored into its tile.
__attribute__((target("avx512bw,avx512vl"))) inline void TurnQuadInRegisters(__m512i (&v)[16], bool reversed,
                                                                              const TileTarget (&targets)[4]) {
  InterleaveRounds(v);
#pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) {
    const Lanes lanes = Lanes(v[reversed ? 15 - t : t]);
    const TileTarget(&to)[4] = targets;
    StoreRowMasked(to[0].d + t * to[0].stride, __m128i(__builtin_shufflevector(lanes, lanes, 0, 1)), to[0].transparent);
    StoreRowMasked(to[1].d + t * to[1].stride, __m128i(__builtin_shufflevector(lanes, lanes, 2, 3)), to[1].transparent);
    StoreRowMasked(to[2].d + t * to[2].stride, __m128i(__builtin_shufflevector(lanes, lanes, 4, 5)), to[2].transparent);
    StoreRowMasked(to[3].d + t * to[3].stride, __m128i(__builtin_shufflevector(lanes, lanes, 6, 7)), to[3].transparent);
  }
}

}  // namespace

// __builtin_cpu_init: in case a draw comes before the constructors that would do it.
bool HaveWideVectors() {
  static const bool have = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return have;
}

bool HaveWiderVectors() {
  static const bool have =
      (__builtin_cpu_init(), __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vl") != 0);
  return have;
}

// Two 16-byte lanes per vector, as above.
__attribute__((target("avx2"))) void TurnTilePair(const uint8_t* const (&rows)[16], int32_t column, bool reversed,
                                                  const TileTarget& first, const TileTarget& second) {
  __m256i v[16];
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) v[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + column));
#pragma GCC unroll 4
  for (int round = 0; round < 4; ++round) {
    __m256i t[16];
#pragma GCC unroll 8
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

// Lane j of vector k holds the 16 bytes of source row 16 j + k, so that after the interleaves
// vector t is the whole destination row t of the run, stored at once.
__attribute__((target("avx512bw,avx512vl"))) void TurnTileRun(const uint8_t* const (&rows)[64], int32_t column,
                                                               bool reversed, const TileTarget& target) {
  __m512i v[16];
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) {
    const auto piece = [&](int j) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[16 * j + k] + column)); };
    __m512i lanes = _mm512_zextsi128_si512(piece(0));
    lanes = _mm512_inserti32x4(lanes, piece(1), 1);
    lanes = _mm512_inserti32x4(lanes, piece(2), 2);
    v[k] = _mm512_inserti32x4(lanes, piece(3), 3);
  }
  InterleaveRounds(v);
#pragma GCC unroll 16
  for (int t = 0; t < 16; ++t) {
    const __m512i row = v[reversed ? 15 - t : t];
    uint8_t* d = target.d + t * target.stride;
    if (target.transparent) _mm512_mask_storeu_epi8(d, _mm512_test_epi8_mask(row, row), row);
    else _mm512_storeu_si512(d, row);
  }
}

__attribute__((target("avx512bw,avx512vl,avx512vbmi"))) void GatherTurnedQuad(const uint8_t* const (&rows)[16],
                                                                               const WideBlock& block,
                                                                               const TileTarget (&targets)[4]) {
  const __m512i index = _mm512_load_si512(block.index);
  __m512i v[16];
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) {
    // A picture stretched across shows a source row in several columns: it is picked once.
    if (k > 0 && rows[k] == rows[k - 1]) {
      v[k] = v[k - 1];
      continue;
    }
    const uint8_t* from = rows[k] + block.start;
    v[k] = _mm512_permutex2var_epi8(_mm512_loadu_si512(from), index, _mm512_loadu_si512(from + 64));
  }
  TurnQuadInRegisters(v, false, targets);
}
#else
bool HaveWideVectors() { return false; }
bool HaveWiderVectors() { return false; }
void TurnTilePair(const uint8_t* const (&)[16], int32_t, bool, const TileTarget&, const TileTarget&) {}
void GatherTurnedQuad(const uint8_t* const (&)[16], const WideBlock&, const TileTarget (&)[4]) {}
void TurnTileRun(const uint8_t* const (&)[64], int32_t, bool, const TileTarget&) {}
#endif

}  // namespace tb_kernel
