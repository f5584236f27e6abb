// The Toolbox random generator: an additive generator over a table of 56 words, 0..65535.
#pragma once

#include <cstdint>
#include <functional>

uint16_t TBRandom();
// A random number below n (0 for n = 0).
uint16_t TBRandomBelow(uint32_t n);
// Refills the table from its constants and puts the indices back at 24 and 55.
void TBRandomReset();
// The constant the table's entry i starts from (for tests).
uint32_t TBRandomSeedValue(int i);
// Refills the table from values derived from the seed (the same seed, the same sequence) and
// puts the indices back at 24 and 55.
void TBRandomSeed(uint32_t seed);
// Draws come from the source instead of the table (a test's own sequence); none puts the table
// back in charge where it stood.
void TBRandomSetSource(std::function<uint16_t()> source);
// A well-mixed 32-bit value of a 32-bit input: near inputs give unrelated outputs (seeds, noise).
// Inline: the art's noise calls it for every pixel of every octave.
inline uint32_t TBMix32(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7FEB352Du;
  value ^= value >> 15;
  value *= 0x846CA68Bu;
  value ^= value >> 16;
  return value;
}
