#include "fishing/fish_types.h"

#include <cmath>

namespace {

constexpr int kAny = 15;  // the fastest current speed there is

constexpr FishTraits kSpecies[kFishTypes] = {
    // weight, group, display, holding, game, current, warmest, deep, range, cover
    {1, 0, 400, kHoldingKinds, true, 1, 4, 59, 60, 100, true},       // 0
    {1, 0, 400, kHoldingKinds, true, 0, kAny, 64, 60, 100, true},    // 1
    {1, 0, 400, kHoldingKinds, true, 0, 4, 64, 60, 100, false},      // 2
    {1, 0, 400, 0, true, 0, kAny, 59, 60, 100, true},                // 3
    {1, 0, 500, kHoldingKinds, true, 0, kAny, 55, 80, 100, true},    // 4
    {1, 0, 500, kHoldingKinds, true, 0, kAny, 55, 80, 100, true},    // 5
    {1, 4, 100, kHoldingKinds, false, 3, 5, 49, 60, 100, true},      // 6
    {45, 1, 400, kRunHoldingKinds, true, 3, 5, 64, 60, 100, false},  // 7
    {10, 1, 400, 0, true, 0, kAny, 55, 80, 100, true},               // 8
    {10, 1, 600, 0, true, 0, kAny, 59, 60, 100, true},               // 9
    {80, 2, 600, kRunHoldingKinds, true, 0, 4, 56, 60, 50, false},   // 10
    {35, 2, 400, kRunHoldingKinds, true, 1, 4, 59, 40, 50, false},   // 11
    {25, 2, 400, kRunHoldingKinds, true, 1, 4, 59, 40, 50, false},   // 12
    {25, 2, 400, kRunHoldingKinds, true, 1, 4, 59, 40, 50, false},   // 13
    {25, 2, 600, kRunHoldingKinds, true, 1, 4, 59, 40, 50, false},   // 14
    {65, 2, 400, kRunHoldingKinds, true, 1, 4, 59, 40, 50, false},   // 15
    {1, 4, 100, kHoldingKinds, true, 3, 5, 54, 60, 50, true},        // 16
    {12, 4, 100, kHoldingKinds, false, 3, 5, 64, 60, 80, true},      // 17
};

// A weight of a tenth of a pound in cubic hundredths of an inch: the cube root of the weight
// times this is the length of a trout-shaped fish.
constexpr double kCubicInchesPerPound = 2466.091245376079;
// Past 30 inches a fish grows heavier faster than longer: the length bends toward 42 inches.
constexpr int kLongFish = 300;

}  // namespace

bool IsFishType(int fishType) { return fishType >= 0 && fishType < kFishTypes; }

const FishTraits& FishTraitsOf(int fishType) { return kSpecies[IsFishType(fishType) ? fishType : 0]; }

int FishLength(int weight) {
  if (weight <= 0) return 0;
  int v = int(100 * std::cbrt(weight * 0.1 * kCubicInchesPerPound));
  if (v % 10 >= 5) v += 10;
  v /= 10;
  if (v > kLongFish) v = 420 - 36000 / v;
  return v;
}
