// The fixed tables of the 18 fish types (their names are the lines of "fishname.res") and the
// conversion of a fish's weight to its length.
#pragma once

#include <cstdint>

#include "fishing/fish_record.h"

// Bit k set: holding feature kind k (the masks FishingView::NearestFeature takes).
constexpr uint32_t kHoldingKinds = 1u << 2 | 1u << 7 | 1u << 10 | 1u << 11 | 1u << 12;
constexpr uint32_t kRunHoldingKinds = 1u << 2 | 1u << 7 | 1u << 11 | 1u << 12;

// The animation groups: "ft", "fh", "fs", "fw", "fd".
constexpr int kFishGroups = 5;

struct FishTraits {
  int smallestWeight;         // tenths of a pound
  int animGroup;              // 0 .. 4
  int displaySize;            // how large the picture grows with the weight
  uint32_t holdingFeatures;   // kinds the fish holds at (bit k for kind k)
  bool gameFish;
  // Where the type is found (the restock's abundance): the current speed under the angler, the
  // warmest water it takes (degrees Fahrenheit) unless the water is at least `deepWater` deep,
  // the range of its random abundance, and whether it needs the block's cover reading.
  int slowestCurrent, fastestCurrent;
  int warmestWater;
  int deepWater;
  int abundanceRange;
  bool needsCover;
};

// The type's table row; a type outside 0 .. 17 reads as type 0 (the river loader refuses such
// types, so this only guards the tables).
const FishTraits& FishTraitsOf(int fishType);
bool IsFishType(int fishType);

// Length in tenths of an inch of a fish of `weight` tenths of a pound.
int FishLength(int weight);
