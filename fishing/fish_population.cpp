/*
 * Keeps the water around the angler stocked. RestockStep is the per-frame entry and compares
 * river, section, block and hour with those remembered in the one shared Population. A new block
 * goes through EnterBlock, which sets the abundance of the slots, and then Restock, which turns
 * those figures into fish; a new hour alone runs Restock on the abundances already drawn. For each
 * fish Restock takes a pool record, fills it with StartFish and settles it with PlaceFish, whose
 * refusals go back to the pool.
 */
#include "fishing/fish_population.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fishing/fish_drawing.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_types.h"
#include "fishing/fish_water.h"
#include "fishing/sounder_readings.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/angler.h"
#include "world/conditions.h"
#include "world/fishing_view_scene.h"
#include "world/game_clock.h"
#include "world/river_section.h"
#include "world/world_seam.h"

namespace {

// The prize rules by skill level: the prize count from which a slot's cap is the prize size, and
// the count from which the cap shrinks toward the common size.
constexpr int kPrizeFirstLimit[kSkillLevels] = {2, 1, 1};
constexpr int kPrizeSecondLimit[kSkillLevels] = {3, 2, 1};
// Below this first skill factor the prize count starts afresh with every restock.
constexpr int kPrizeCountKeptFrom = 40;

// A training spot: on a river whose reserved word says so, this block has at least 3 fish a slot
// at the easy level.
constexpr int kTrainingBlock = 64771;
constexpr int kTrainingRiverMode = 3;

constexpr int kFishWaterStep = 60;
constexpr int kFirstPeriodEnd = 10;  // the midday hours start at 10:00

int Level(const StockingDay& day) { return std::clamp(day.skill.level, 0, kSkillLevels - 1); }

uint16_t Saturate16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, UINT16_MAX)); }

// Both ends are included; for n of 0 or less no random number is used up.
int RandomUpTo(int n) { return n <= 0 ? 0 : int(TBRandomBelow(uint32_t(n) + 1)); }

bool TrainingBlock(const StockingDay& day, int block) {
  return block == kTrainingBlock && day.river && day.river->reserved == kTrainingRiverMode;
}

// The conditions are tested before the draw, so an unsuitable slot uses no random number. Warm
// water rules a type out just where it is also too shallow. The result runs from 0 to
// abundanceRange - 1.
int SlotAbundance(int fishType, const StockingDay& day, const SounderReading& reading, int currentSpeed) {
  const FishTraits& s = FishTraitsOf(fishType);
  if (currentSpeed < s.slowestCurrent || currentSpeed > s.fastestCurrent) return 0;
  if (day.waterTemp > s.warmestWater && reading.bottom < s.deepWater) return 0;
  if (s.needsCover && reading.cover == 0) return 0;
  return int(TBRandomBelow(uint32_t(s.abundanceRange)));
}

bool InSeason(const RiverRecord& river, int slot, int month) {
  return month >= 0 && month < kRiverMonths && (river.seasonMonths[size_t(slot)] >> month & 1) != 0;
}

// Water the type wants: deep enough for any fish, and cool or deep enough for the type.
bool WantedWater(int fishType, const StockingDay& day, int depth) {
  const FishTraits& s = FishTraitsOf(fishType);
  return depth >= kFishWaterDepth && (day.waterTemp <= s.warmestWater || depth >= s.deepWater);
}

bool HookedState(int state) { return state == kFishHooked || state == kFishHookedAtSurface; }

}  // namespace

TBPoint StockingPoint(const FishWater& water, TBPoint area) {
  const TBPoint corner = water.StockingCorner();
  return water.ViewToWorld({corner.x + area.x, corner.y + area.y});
}

TBPoint BlockReadingPoint(const FishWater& water, TBPoint angler) {
  if (water.Depth(angler) > 0) return angler;
  return StockingPoint(water, {kStockAreaWidth / 2, kStockAreaHeight / 2});
}

bool FirstPeriodOfDay(int hour) { return hour < kFirstPeriodEnd; }

Population& ThePopulation() {
  static Population population;
  return population;
}

int StockBlockOf(TBPoint at) {
  return ScreenColumnOf(at.x) + ScreenRowOf(at.y) * kStockBlocksPerRow;
}

int StockedSlots(const RiverRecord& river) {
  int slots = 0;
  while (slots < kRiverSpeciesSlots && river.typicalMaxSize[size_t(slots)] >= 1) ++slots;
  return slots;
}

void EnterBlock(Population& population, const StockingDay& day, const FishWater& water, TBPoint angler, int block) {
  const int f1 = day.skill.factors[0];
  // With a factor of 100 the draw is 0 to 129 and 113 of the 130 results hold fish; with 0 all 80
  // do. The draw is made even when the run of empty blocks decides.
  const bool drawn = int(TBRandomBelow(uint32_t(f1 / 2 + 80))) < f1 / 3 + 80;
  population.blockHasFish = drawn || population.emptyBlocks >= kMostEmptyBlocks;
  population.emptyBlocks = population.blockHasFish ? 0 : population.emptyBlocks + 1;
  population.block = block;
  // Cleared before the early return, or an empty block would be restocked with the last block's
  // figures.
  population.abundance.fill(0);
  population.sounderFish = 0;
  if (!population.blockHasFish || !day.river) return;

  const TBPoint sounded = BlockReadingPoint(water, angler);
  const SounderReading reading = ReadSounder(water, sounded);
  const int currentSpeed = water.CurrentSpeed(sounded);
  std::array<int, kFishTypes> byType;
  // -1 marks a type not drawn yet, since 0 is a possible result. Slots of the same type share one
  // draw, though each adds it to the sum.
  byType.fill(-1);
  int sum = 0;
  for (int slot = 0; slot < StockedSlots(*day.river); ++slot) {
    const int type = day.river->fishType[size_t(slot)];
    if (!IsFishType(type) || !InSeason(*day.river, slot, day.month)) continue;
    int& abundance = byType[size_t(type)];
    if (abundance < 0) abundance = SlotAbundance(type, day, reading, currentSpeed);
    population.abundance[size_t(slot)] = abundance;
    sum += abundance;
  }
  population.sounderFish = std::min(sum / 25, 4);
}

int SlotSizeCap(const Population& population, const StockingDay& day, const RiverRecord& river, int slot) {
  const int level = Level(day);
  const int prize = river.prizeSize[size_t(slot)];
  if (population.prizeCount >= kPrizeFirstLimit[level]) return prize;
  const FishTraits& species = FishTraitsOf(river.fishType[size_t(slot)]);
  // In percent: 55, 75 and 95 for a game fish by rising level, 75 for others, and 55, 65 and 75 in
  // a network game. The comparison below includes p, so 55 means 56 draws in 100.
  const int p = day.network ? level * 10 + 55 : species.gameFish ? 95 - (2 - level) * 20 : 75;
  return int(TBRandomBelow(100)) <= p ? prize : river.typicalMaxSize[size_t(slot)];
}

// Two draws of half the span are added, so middling weights come up more often than extremes. With
// a smallest weight of 1 and a cap of 101, h is 50 and the weight runs from 1 to 101. A cap no
// more than one above the smallest makes h 0.
int DrawFishWeight(int fishType, int cap) {
  const int smallest = FishTraitsOf(fishType).smallestWeight;
  const int h = std::max(cap - smallest, 1) / 2;
  const int r1 = RandomUpTo(h), r2 = RandomUpTo(h);
  return Saturate16(int64_t(smallest) + r1 + r2);
}

// Must run before PlaceFish, which reads the species and wantedSpeed set here; position, heading
// and depth are left to it.
void StartFish(FishRecord& fish, int fishType, int weight, const StockingDay& day) {
  fish.species = fishType;
  fish.animGroup = FishTraitsOf(fishType).animGroup;
  fish.weight = Saturate16(weight);
  fish.favouritePicture = uint16_t(TBRandomBelow(42));
  fish.favouriteClass = uint16_t(TBRandomBelow(29));
  fish.stamina = Saturate16(int64_t(TBRandomBelow(500)) + 3 * int64_t(fish.weight) + 500);
  fish.roamMode = kRoamNormal;
  fish.state = fish.nextState = kFishHolding;
  fish.active = 1;
  fish.speed = fish.wantedSpeed = 0;
  fish.timer = 0;
  // A factor of 0 gives 200, a factor of 100 gives 20. Activity then scales in tenths: 200 plus a
  // draw of 19 at activity 8 is 219 x 80 / 100 + 20 = 195.
  const int base = (100 - day.skill.factors[3]) * 18 / 10 + 20;
  const int a = base + int(TBRandomBelow(fishType == 7 ? 500 : 80));
  fish.attention = fish.attentionBase = Saturate16(int64_t(a) * day.activity * 10 / 100 + 20);
}

// `first` is a copy, so the caller may pass the same variable as `at`. On false `at` is untouched.
bool FindFishWater(const FishWater& water, int fishType, const StockingDay& day, TBPoint first, TBPoint from,
                   TBPoint& at) {
  if (WantedWater(fishType, day, water.Depth(first))) {
    at = first;
    return true;
  }
  constexpr int kColumns = kStockAreaWidth / kFishWaterStep, kRows = kStockAreaHeight / kFishWaterStep;
  // One below the limit, so that just real fish water can become the fallback.
  int deepest = kFishWaterDepth - 1;
  TBPoint view = {std::clamp(from.x, 0, kStockAreaWidth - 1), std::clamp(from.y, 0, kStockAreaHeight - 1)};
  for (int probe = 0; probe < kColumns * kRows; ++probe) {
    const TBPoint point = StockingPoint(water, view);
    const int depth = water.Depth(point);
    if (WantedWater(fishType, day, depth)) {
      at = point;
      return true;
    }
    if (depth > deepest) {
      deepest = depth;
      at = point;
    }
    // The walk runs along a row and spills into the next: from (100, 100) it reaches (820, 100),
    // then (40, 160). The 60 step divides both sides of the area, so the 98 probes meet each grid
    // point once, ending with the columns skipped in the first row.
    view.x += kFishWaterStep;
    if (view.x >= kStockAreaWidth) {
      view.x -= kStockAreaWidth;
      view.y = (view.y + kFishWaterStep) % kStockAreaHeight;
    }
  }
  return deepest >= kFishWaterDepth;
}

int StartingDepth(int fishType, int waterDepth, const StockingDay& day) {
  const int sky = std::clamp(day.sky, 0, 2);
  const int r = RandomUpTo((2 - sky) * 30);
  const int warmth = day.waterTemp * 10;
  const int shallowest = (2 - sky) * 30;
  const bool morning = FirstPeriodOfDay(day.hour);
  const int low = day.river ? day.river->fishTuningLow : 0, high = day.river ? day.river->fishTuningHigh : 0;
  int cap = 0;
  switch (fishType) {
    case 0:
    case 1: cap = morning ? high + r : std::max(shallowest, warmth + r - 650); break;
    case 2: cap = morning ? high + r : std::max(shallowest, warmth + r - 550); break;
    case 7: cap = std::max(shallowest, warmth + r - 500); break;
    case 11: cap = (morning ? low : high) + r; break;
    default: cap = std::max(shallowest, warmth + r - 400); break;
  }
  // The bottom limits the depth: a cap of 307 in water 150 deep gives 150. The upper clamp fits
  // the 16-bit field.
  return std::clamp(std::min(waterDepth, cap), 0, int(INT16_MAX));
}

bool PlaceFish(FishRecord& fish, const StockingDay& day, const FishWater& water, TBPoint view, TBPoint angler) {
  const FishTraits& species = FishTraitsOf(fish.species);
  TBPoint at = StockingPoint(water, view);
  TBPoint spot = at;
  // The reach runs from 90 to 130. A fish drawn within it of the feature stays where it is; one
  // farther off is moved to within 15 of the feature on each axis, on the side it came from.
  const uint32_t holdingReach = uint32_t(10 * (std::clamp(day.waterKind, 0, 2) + std::clamp(day.sky, 0, 2)) + 90);
  if (water.NearestFeature(spot, species.holdingFeatures) &&
      TBOctagonalDistance(spot.x - at.x, spot.y - at.y) > holdingReach) {
    const int dx = RandomUpTo(15), dy = RandomUpTo(15);
    at = {spot.x + (at.x >= spot.x ? dx : -dx), spot.y + (at.y >= spot.y ? dy : -dy)};
  }
  // The grid search starts from the drawn point `view`, not from the feature.
  if (!FindFishWater(water, fish.species, day, at, view, at)) return false;
  fish.x = at.x;
  fish.y = at.y;
  // Half a turn added to the flow faces the fish upstream; the 16-bit cast wraps, so a flow of
  // 49152 gives 16384.
  fish.heading = uint16_t(water.FlowDirection(at) + 32768);
  fish.direction = int16_t(DirectionOfHeading(fish.heading));
  fish.animSet = kActionHover;
  fish.depth = int16_t(StartingDepth(fish.species, water.Depth(at), day));
  return std::abs(fish.x - angler.x) <= kStockFarthest && std::abs(fish.y - angler.y) <= kStockFarthest &&
         fish.wantedSpeed <= kMostWantedSpeed;
}

void Restock(Population& population, const StockingDay& day, const FishWater& water, TBPoint angler, int block,
             FishPool& pool, const FishRecord* keep) {
  pool.ReturnAll(FishList::kWater, keep);
  // Stamped even without a river, or RestockStep would see a changed hour on every frame.
  population.hour = day.hour;
  if (!day.river) return;
  if (day.skill.factors[0] < kPrizeCountKeptFrom || day.network) population.prizeCount = 0;
  const RiverRecord& river = *day.river;
  const int level = Level(day);
  const int fewest = level != 0 ? 0 : TrainingBlock(day, block) ? 3 : 1;
  for (int slot = 0; slot < StockedSlots(river); ++slot) {
    const int type = river.fishType[size_t(slot)];
    if (!IsFishType(type)) continue;
    // The multiplier starts at 7 and falls by one every two slots, so abundance 99 gives 6 fish in
    // slot 0 and 5 in slot 2. `fewest` holds even for a block drawn empty.
    const int count = std::max(population.abundance[size_t(slot)] * (7 - slot / 2) / 100, fewest);
    int cap = SlotSizeCap(population, day, river, slot);
    for (int n = 0; n < count; ++n) {
      FishRecord* fish = pool.Take();
      if (!fish) return;
      const int weight = DrawFishWeight(type, cap);
      // The increment stands last so that it runs for prize fish alone.
      if (FishTraitsOf(type).gameFish && weight > river.prizeSize[size_t(slot)] &&
          ++population.prizeCount >= kPrizeSecondLimit[level]) {
        cap = std::min(2 * int(river.commonSize[size_t(slot)]), int(river.prizeSize[size_t(slot)]));
      }
      StartFish(*fish, type, weight, day);
      const TBPoint view = {int(TBRandomBelow(kStockAreaWidth)), int(TBRandomBelow(kStockAreaHeight))};
      if (PlaceFish(*fish, day, water, view, angler)) pool.PutInWater(*fish);
      else pool.Return(*fish);
    }
  }
}

// Removing a fish takes two calls: one clears active, the next returns the record. The limit of
// 3360 lies beyond the 2520 allowed for new fish, so one just placed is not culled at once.
void CullFish(FishPool& pool, TBPoint angler) {
  for (FishRecord* fish = pool.First(FishList::kWater); fish;) {
    FishRecord* next = fish->next;
    // Relies on the numbering of the states: kFishHooked and those above it are passed over.
    if (fish->state < kFishHooked) {
      if (!fish->active) {
        pool.Return(*fish);
      } else {
        if (std::abs(fish->x - angler.x) > kCullDistance || std::abs(fish->y - angler.y) > kCullDistance) fish->active = 0;
        if (fish->wantedSpeed > kMostWantedSpeed) fish->wantedSpeed = 10;
      }
    }
    fish = next;
  }
}

StockingDay TodaysStocking() {
  StockingDay day;
  day.river = CurrentRiver() >= 0 ? &CurrentRiverRecord() : nullptr;
  const GameDateTime now = GetDateTime();
  day.month = now.month - 1;
  day.hour = now.hour;
  day.skill = Skill();
  day.network = World().NetworkGame();
  const DayConditions& c = Conditions();
  day.waterTemp = c.waterTemp;
  day.activity = c.activity;
  day.sky = std::clamp<int>(c.sky, 0, 2);
  day.waterKind = std::clamp<int>(c.weather, 0, 2);
  return day;
}

namespace {

const FishRecord* HookedFish(const FishPool& pool) {
  for (const FishRecord* fish = pool.First(FishList::kWater); fish; fish = fish->next)
    if (HookedState(fish->state)) return fish;
  return nullptr;
}

}  // namespace

void RestockStep() {
  if (!TheFishingViewScene().IsOpen()) return;
  Population& population = ThePopulation();
  FishPool& pool = ThePool();
  const TBPoint angler = {Angler().x, Angler().y};
  const StockingDay day = TodaysStocking();
  if (population.river != CurrentRiver() || population.section != CurrentSection()) {
    ReleaseAllFish();
    population.river = CurrentRiver();
    population.section = CurrentSection();
    // No block at non-negative coordinates has number -1, so the same frame restocks.
    population.block = -1;
  }
  CullFish(pool, angler);
  const int block = StockBlockOf(angler);
  const bool newBlock = block != population.block;
  if (newBlock) EnterBlock(population, day, GameFishWater(), angler, block);
  // Comes after EnterBlock because it reads the abundances set there.
  if (newBlock || day.hour != population.hour) Restock(population, day, GameFishWater(), angler, block, pool, HookedFish(pool));
}

void ReleaseAllFish() { ThePool().ReturnAll(FishList::kWater, HookedFish(ThePool())); }

void ResetPopulation() { ThePopulation() = Population{}; }

void ResetPrizeCount() { ThePopulation().prizeCount = 0; }

void AllocateFish() { ThePool(); }

void FreeFish() {
  ReleaseFishGraphics();
  // Frees a hooked fish too, which ReleaseAllFish would keep.
  ThePool().Reset();
  ResetPopulation();
}
