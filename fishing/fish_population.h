// The fish of the river: only the water around the angler holds fish. When the angler enters
// another 840 x 840 block of the river (or the hour changes) the fish are released and a new set
// is drawn from the species slots of the river section; fish left far behind are culled.
#pragma once

#include <array>
#include <cstdint>

#include "fishing/fish_record.h"
#include "toolbox/core/tb_types.h"
#include "world/river_file.h"
#include "world/skill.h"

class FishPool;
class FishWater;

constexpr int kStockBlocksPerRow = 640;
// Fish are drawn in the band of the fishing view just ahead of the angler.
constexpr int kStockAreaWidth = 840, kStockAreaHeight = 420;
// Farther than this from the angler (either axis) a new fish is refused, a free fish culled.
constexpr int32_t kStockFarthest = 2520;
constexpr int32_t kCullDistance = 3360;
constexpr int kMostWantedSpeed = 100;
// Blocks in a row without fish after which the next block holds fish whatever the draw.
constexpr int kMostEmptyBlocks = 7;
// Water shallower than this holds no fish.
constexpr int kFishWaterDepth = 10;

// Everything about the day and the angler that decides the stocking.
struct StockingDay {
  const RiverRecord* river = nullptr;
  int month = 0;             // 0 .. 11
  int hour = 0;              // 0 .. 23
  SkillSetting skill;
  bool network = false;
  int waterTemp = 55;        // degrees Fahrenheit
  int activity = 0;          // the day's fish activity figure
  int sky = 0;               // 0 .. 2
  int waterKind = 0;         // 0 .. 2: the weather; rain clouds the water
};
// The game's day as it stands.
StockingDay TodaysStocking();

// The morning, before the midday hours: fish hold at the river's tuning depths then.
bool FirstPeriodOfDay(int hour);

// The population's memory between frames.
struct Population {
  int river = -1, section = -1;
  int block = -1, hour = -1;
  int emptyBlocks = 0;
  bool blockHasFish = false;
  std::array<int, kRiverSpeciesSlots> abundance{};
  int sounderFish = 0;  // 0 .. 4, the fish count the depth sounder shows
  int prizeCount = 0;
};
Population& ThePopulation();

// River block of a point: x / 840 + (y / 840) x 640.
int StockBlockOf(TBPoint at);
// The species slots the restock uses: up to the first whose typicalMaxSize is below 1.
int StockedSlots(const RiverRecord& river);

// A point of the stocking area (0 .. 839, 0 .. 419) as a river point.
TBPoint StockingPoint(const FishWater& water, TBPoint area);
// Where the block reading is taken: under the angler in the water, else (on the bank) in the
// middle of the water ahead, where the fish are stocked.
TBPoint BlockReadingPoint(const FishWater& water, TBPoint angler);
// The angler entered `block`: occupancy, the block reading at the angler and the abundance of
// every stocked slot.
void EnterBlock(Population& population, const StockingDay& day, const FishWater& water, TBPoint angler, int block);
// Releases the fish (but `keep`) and places the new set for the block. Placement stops when the
// pool runs out.
void Restock(Population& population, const StockingDay& day, const FishWater& water, TBPoint angler, int block,
             FishPool& pool, const FishRecord* keep);

// The weight cap of a slot for this restock (the prize rules).
int SlotSizeCap(const Population& population, const StockingDay& day, const RiverRecord& river, int slot);
// A weight drawn under the cap (tenths of a pound).
int DrawFishWeight(int fishType, int cap);
// The new fish's own figures: type, weight, favourite lure, stamina and attention.
void StartFish(FishRecord& fish, int fishType, int weight, const StockingDay& day);
// Puts the fish in the river for a point of the stocking area: near a
// holding feature of its kinds, in water it wants, heading against the flow, at its starting
// depth. False when that makes no fish (no water for it, or too far from the angler).
bool PlaceFish(FishRecord& fish, const StockingDay& day, const FishWater& water, TBPoint view, TBPoint angler);
// Where a fish settles: `first` itself when it is water the type wants, else the first such
// point of the stocking area's 60-pixel grid from area point `from` on, else the deepest fish
// water seen there (docs/fish.md). False when the area has none.
bool FindFishWater(const FishWater& water, int fishType, const StockingDay& day, TBPoint first, TBPoint from,
                   TBPoint& at);
// The depth a new fish of the type takes in water `waterDepth` deep.
int StartingDepth(int fishType, int waterDepth, const StockingDay& day);

// Free fish left behind are deactivated and the deactivated returned; runaway speeds are cut.
void CullFish(FishPool& pool, TBPoint angler);

// Each frame while fishing: culls, and restocks when the river, the angler's block or the hour
// changed.
void RestockStep();
// Every fish in the water back to the pool except the hooked fish (leaving the river, a restock).
void ReleaseAllFish();
// The next step restocks whatever changed (a new trip).
void ResetPopulation();
// In a tournament, when the target changes.
void ResetPrizeCount();

// Makes the pool of fish records: once, later calls change nothing.
void AllocateFish();
// Releases everything (shutdown).
void FreeFish();
