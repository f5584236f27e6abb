/*
 * Turns the river's depth, its features and the pool's fish into sounder readings. The functions
 * that take a water or a pool work on whatever they are given, which lets tests supply their own;
 * the last three pass in or read the running game's state.
 */
#include "fishing/sounder_readings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "fishing/fish_pool.h"
#include "fishing/fish_population.h"
#include "fishing/fish_types.h"
#include "fishing/fish_water.h"
#include "toolbox/core/tb_fixed_math.h"

namespace {

constexpr uint32_t kAnyHoldingKind = kHoldingKinds | kRunHoldingKinds;

bool DropOffNear(const FishWater& water, TBPoint at, int bottom) {
  constexpr std::array<TBPoint, 4> kSteps = {{{kSounderDropOffReach, 0}, {0, kSounderDropOffReach},
                                              {-kSounderDropOffReach, 0}, {0, -kSounderDropOffReach}}};
  for (const TBPoint& step : kSteps) {
    const int there = water.Depth({at.x + step.x, at.y + step.y});
    // A rise counts as well as a fall, since the difference is taken without sign. Dry points are
    // passed over, so a bank alone is no drop-off.
    if (there > 0 && std::abs(there - bottom) >= kSounderDropOff) return true;
  }
  return false;
}

}  // namespace

SounderReading ReadSounder(const FishWater& water, TBPoint at) {
  SounderReading reading;
  reading.bottom = std::max(0, water.Depth(at));
  // A dry point keeps cover 0 whatever features lie around it.
  if (reading.bottom == 0) return reading;
  reading.cover = water.FeaturesNear(at, kSounderCoverRadius, kAnyHoldingKind) + (DropOffNear(water, at, reading.bottom) ? 1 : 0);
  return reading;
}

int BottomReading(const FishWater& water, TBPoint at) { return std::max(0, water.Depth(at)); }

int SounderMarks(const FishPool& pool, TBPoint at, int reach, std::span<SounderMark> marks) {
  struct Seen {
    uint32_t distance;
    SounderMark mark;
  };
  std::array<Seen, kFishPoolSize> seen;
  size_t count = 0;
  for (const FishRecord* fish = pool.First(FishList::kWater); fish; fish = fish->next) {
    // The comparison leaves out every state numbered from kFishHooked up, so the order of the
    // state values matters here.
    if (fish->state >= kFishHooked || !fish->active) continue;
    const uint32_t distance = TBOctagonalDistance(fish->x - at.x, fish->y - at.y);
    if (distance <= uint32_t(reach) && count < seen.size()) seen[count++] = {distance, {fish->depth, fish->weight}};
  }
  const size_t shown = std::min(count, marks.size());
  // Only the part that will be shown is put in order. Fish at equal distances may come out in
  // either order.
  std::partial_sort(seen.begin(), seen.begin() + ptrdiff_t(shown), seen.begin() + ptrdiff_t(count),
                    [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
  for (size_t i = 0; i < shown; ++i) marks[i] = seen[i].mark;
  return int(shown);
}

int SounderBottom(int32_t x, int32_t y) { return BottomReading(GameFishWater(), {x, y}); }

int SounderMarksAt(int32_t x, int32_t y, std::span<SounderMark> marks) {
  return SounderMarks(ThePool(), {x, y}, kSounderMarkReach, marks);
}

int SounderFishCount() { return ThePopulation().sounderFish; }
