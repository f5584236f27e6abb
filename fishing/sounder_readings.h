// What the depth sounder reads at a point of the river: the bottom under it and how much cover
// (holding features, a drop-off) lies around it. The fish population stocks a block by the
// reading at the angler; the drift baits sink to the bottom reading under the lure; the control
// panel shows the readings and the fish marks.
#pragma once

#include <cstdint>
#include <span>

#include "fishing/fish_record.h"
#include "toolbox/core/tb_types.h"

class FishPool;
class FishWater;

// Around the point: features within this many pixels count as cover, and the bottom this far
// off in the four directions shows a drop-off.
constexpr int kSounderCoverRadius = 420;
constexpr int kSounderDropOffReach = 120;
// A bottom that falls this much within the reach is a drop-off.
constexpr int kSounderDropOff = 20;

struct SounderReading {
  int bottom = 0;  // water depth under the point (depth units, 0 dry)
  int cover = 0;   // holding features around it, plus one for a drop-off; 0 for open water
};

SounderReading ReadSounder(const FishWater& water, TBPoint at);
// The bottom under a point: what a drift bait is set to.
int BottomReading(const FishWater& water, TBPoint at);

// A fish the sounder sees: its depth and weight.
struct SounderMark {
  int depth = 0;
  int weight = 0;
};
constexpr int kSounderMarkReach = 120;
// The fish of the water list within `reach` of the point (not the hooked fish), nearest first
// up to the size of `marks`; the number written.
int SounderMarks(const FishPool& pool, TBPoint at, int reach, std::span<SounderMark> marks);

// The running game's sounder: over the river around the angler and the pool's water list.
int SounderBottom(int32_t x, int32_t y);
int SounderMarksAt(int32_t x, int32_t y, std::span<SounderMark> marks);
// How many fish the sounder counts in the angler's block, 0 .. 4.
int SounderFishCount();
