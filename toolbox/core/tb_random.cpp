/*
 * Generates 16-bit numbers by adding one table entry to another and returning the sum's low bits.
 * The table and its two indices are global state that each table draw advances, so a reset or seed
 * fixes the whole sequence that follows. An installed source bypasses that state.
 */
#include "toolbox/core/tb_random.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Any fixed set of 56 values below 65536 gives a generator of this kind; these are fixed for good
// so that a game replays the same way.
constexpr uint32_t kSeeds[56] = {
    0x3A41, 0xB7C2, 0x1E95, 0x6D08, 0xF2AB, 0x4C3E, 0x8951, 0x07E4, 0xD577, 0x620A, 0xAF9D, 0x1330,
    0x58C3, 0xE456, 0x31E9, 0x9E7C, 0x6B0F, 0xC8A2, 0x0535, 0x72C8, 0xBF5B, 0x2CEE, 0x9981, 0xE614,
    0x43A7, 0xA03A, 0x1DCD, 0x7A60, 0xC7F3, 0x3486, 0x8119, 0xEEAC, 0x5B3F, 0xB8D2, 0x2565, 0x92F8,
    0xDF8B, 0x4C1E, 0xA9B1, 0x1644, 0x63D7, 0xD06A, 0x3DFD, 0x8A90, 0xF723, 0x54B6, 0xA149, 0x0EDC,
    0x7B6F, 0xC802, 0x3595, 0x9228, 0xFFBB, 0x6C4E, 0xB9E1, 0x2674};

uint32_t g_table[56];
// Negative indices mark a table not yet filled; the first draw from it then resets it.
int g_low = -1;
int g_high = -1;
std::function<uint16_t()> g_source;


}  // namespace

void TBRandomReset() {
  std::copy(std::begin(kSeeds), std::end(kSeeds), g_table);
  g_low = 24;
  g_high = 55;
}

void TBRandomSeed(uint32_t seed) {
  // Adding a different multiple per entry gives each its own mixed value, even for seed 0.
  for (int i = 0; i < 56; ++i) g_table[i] = (kSeeds[i] ^ TBMix32(seed + uint32_t(i) * 0x9E3779B9u)) & 0xFFFF;
  g_low = 24;
  g_high = 55;
}

void TBRandomSetSource(std::function<uint16_t()> source) { g_source = std::move(source); }

uint16_t TBRandom() {
  if (g_source) return g_source();
  if (g_low < 0 || g_high < 0) TBRandomReset();
  // Entries may grow past 16 bits and wrap at 32, which leaves the low 16 bits of later sums
  // correct.
  g_table[g_high] += g_table[g_low];
  const uint32_t value = g_table[g_high];
  g_low = (g_low + 1) % 56;
  g_high = (g_high + 1) % 56;
  return uint16_t(value & 0xFFFF);
}

// For n above 65535 the draw comes back unchanged.
uint16_t TBRandomBelow(uint32_t n) { return n == 0 ? 0 : uint16_t(TBRandom() % n); }

uint32_t TBRandomSeedValue(int i) { return (i >= 0 && i < 56) ? kSeeds[i] : 0; }

