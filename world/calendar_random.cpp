/*
 * Keeps one generator state for the whole program and draws from it unless a replacement source is
 * installed.
 */
#include "world/calendar_random.h"

#include <ctime>
#include <utility>

#include "world/random_seed.h"

namespace {

uint64_t g_state = 0x853C49E6748FEA9Bull;
std::function<int32_t()> g_source;

}  // namespace

int32_t CalendarRandom() {
  if (g_source) {
    const int32_t value = g_source();
    // Adding 1 before negating keeps the smallest int32_t from overflowing; -1 becomes 0.
    return value < 0 ? -(value + 1) : value;
  }
  // A 64-bit linear congruential step; the high bits are the well-mixed ones.
  g_state = g_state * 6364136223846793005ull + 1442695040888963407ull;
  // Dropping 33 of 64 bits leaves 31, so the result cannot be negative.
  return int32_t(g_state >> 33);
}

void CalendarRandomSeed(uint32_t seed) { g_state = (uint64_t(seed) << 16) ^ 0x853C49E6748FEA9Bull; }

void CalendarRandomSeedForTrip() {
  const auto fixed = StartupSeed();
  CalendarRandomSeed(fixed ? *fixed : uint32_t(std::time(nullptr)));
}

void CalendarRandomSetSource(std::function<int32_t()> source) { g_source = std::move(source); }
