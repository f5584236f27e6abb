/*
 * Tries the stages of stocking one at a time, from the block draw and abundance through size caps,
 * weights and placement to culling, mostly on a river with two species slots. ScriptedRandom hands
 * out its listed values first and then repeats its last argument, so each result can be worked out
 * by hand; TestWater supplies depth, current, flow and features. The draws are scripted in
 * sequence, so adding or reordering a random draw in the stocking code can shift the values
 * expected here.
 */
#include "fishing/fish_population.h"

#include <gtest/gtest.h>

#include <vector>

#include "fishing/fish_pool.h"
#include "fishing/fish_types.h"
#include "fishing/test_fish_water.h"
#include "fishing/scripted_random.h"

namespace {

// Both slots are in season all twelve months. The prize size of 100 lies below the typical maximum
// of 200, which leaves room for fish heavier than a prize.
RiverRecord TwoSlotRiver() {
  RiverRecord river;
  river.fishType[0] = 0;  // brown trout
  river.fishType[1] = 10;  // king salmon
  for (int slot : {0, 1}) {
    river.seasonMonths[size_t(slot)] = 0xFFF;
    river.commonSize[size_t(slot)] = 20;
    river.prizeSize[size_t(slot)] = 100;
    river.typicalMaxSize[size_t(slot)] = 200;
  }
  return river;
}

// The day keeps a pointer to the river, so the river must outlive it. Hour 12 is past the morning,
// and 50 degrees suits both species of the two-slot river.
StockingDay Day(const RiverRecord& river, int level) {
  StockingDay day;
  day.river = &river;
  day.month = 5;
  day.hour = 12;
  SetSkillLevel(day.skill, level);
  day.waterTemp = 50;
  day.activity = 4;
  return day;
}

std::vector<int> SpeciesInWater(const FishPool& pool) {
  std::vector<int> species;
  for (const FishRecord* f = pool.First(FishList::kWater); f; f = f->next) species.push_back(f->species);
  return species;
}

TEST(FishPopulation, TheSlotListEndsAtTheFirstSlotWithoutATypicalMaximum) {
  RiverRecord river = TwoSlotRiver();
  // Slot 1 ends the list, so slot 2 stays empty although its own figures are complete.
  river.typicalMaxSize[1] = 0;
  river.fishType[2] = 7;
  river.typicalMaxSize[2] = 300;
  river.commonSize[2] = river.prizeSize[2] = 100;
  river.seasonMonths[2] = 0xFFF;
  EXPECT_EQ(StockedSlots(river), 1);

  ScriptedRandom random({0}, 99);  // the block holds fish, then abundance 99
  Population population;
  FishPool pool;
  TestWater water;
  water.features = {{{9000, 9000}, 2}};  // cover for the trout
  const StockingDay day = Day(river, 1);
  EnterBlock(population, day, water, {8820, 8820}, 1);
  EXPECT_EQ(population.abundance[0], 99);
  EXPECT_EQ(population.abundance[2], 0);
  Restock(population, day, water, {8820, 8820}, 1, pool, nullptr);
  EXPECT_EQ(SpeciesInWater(pool), std::vector<int>(99 * 7 / 100, 0));
}

TEST(FishPopulation, AfterSevenEmptyBlocksTheNextHoldsFish) {
  const RiverRecord river = TwoSlotRiver();
  StockingDay day = Day(river, 2);
  day.skill.factors[0] = 100;  // fish in 113 of 130 draws: draw 129 finds none
  // 129 misses the limit of 113 each time: blocks 0 to 6 are empty, block 7 is filled because
  // seven have gone by, the count starts again at 0, and block 8 is empty.
  ScriptedRandom random({}, 129);
  Population population;
  const TestWater water;
  std::vector<bool> held;
  for (int block = 0; block < 9; ++block) {
    EnterBlock(population, day, water, {8820, 8820}, block);
    held.push_back(population.blockHasFish);
    if (!population.blockHasFish) {
      EXPECT_EQ(population.abundance[0], 0);
      EXPECT_EQ(population.sounderFish, 0);
    }
  }
  EXPECT_EQ(held, (std::vector<bool>{false, false, false, false, false, false, false, true, false}));
}

// The first row suits both types and the others change it. 60 degrees is too warm for both, but a
// depth of 60 makes up for it, as the two warm rows show.
TEST(FishPopulation, AbundanceNeedsTheSeasonTheCurrentTheTemperatureAndCover) {
  RiverRecord river = TwoSlotRiver();
  const struct {
    const char* what;
    int month, waterTemp, speed, depth;
    bool features;
    int trout, salmon;  // abundance of slot 0 (needs cover) and slot 1
  } cases[] = {
      {"all suit", 5, 50, 2, 50, true, 40, 40},
      {"trout out of season", 0, 50, 2, 50, true, 0, 40},
      {"current too fast for both", 5, 50, 5, 50, true, 0, 0},
      {"warm and shallow", 5, 60, 2, 50, true, 0, 0},
      {"warm but deep", 5, 60, 2, 60, true, 40, 40},
      {"no cover: trout only need it", 5, 50, 2, 50, false, 0, 40},
  };
  river.seasonMonths[0] = 0xFFE;  // not in January
  for (const auto& c : cases) {
    ScriptedRandom random({0}, 40);  // the block holds fish, then every abundance draw is 40
    TestWater water;
    water.speed = c.speed;
    water.depth = [&](TBPoint) { return c.depth; };
    if (c.features) water.features = {{{9000, 9000}, 2}};
    StockingDay day = Day(river, 1);
    day.month = c.month;
    day.waterTemp = c.waterTemp;
    Population population;
    EnterBlock(population, day, water, {8820, 8820}, 3);
    EXPECT_EQ(population.abundance[0], c.trout) << c.what;
    EXPECT_EQ(population.abundance[1], c.salmon) << c.what;
    // Both species together give 80 / 25 = 3 on the sounder, one alone 40 / 25 = 1.
    EXPECT_EQ(population.sounderFish, (c.trout + c.salmon) / 25) << c.what;
  }
}

TEST(FishPopulation, AnAnglerOnTheBankSoundsTheWaterAhead) {
  TestWater water;
  water.corner = {0, 300};
  const TBPoint bank{8820, 9300};
  water.spots = {{bank, 0}};
  // A depth of 0 under the angler moves the reading to the middle of the 840 x 420 area, (420,
  // 210), added to the view corner (0, 300).
  EXPECT_EQ(BlockReadingPoint(water, bank).x, water.origin.x + 420);
  EXPECT_EQ(BlockReadingPoint(water, bank).y, water.origin.y + 300 + 210);
  const TBPoint afloat{8820, 8820};
  EXPECT_EQ(BlockReadingPoint(water, afloat).y, afloat.y);
}

TEST(FishPopulation, WeightDrawStaysBetweenTheSmallestAndTheCap) {
  const struct {
    int type, cap;
    uint16_t draw;
    int weight;
  } cases[] = {
      {0, 101, 0, 1},       // h = 50: 1 + 0 + 0
      {0, 101, 50, 101},    // 1 + 50 + 50: the cap itself
      {10, 80, 7, 80},      // cap equal to the smallest: h = 0
      {10, 20, 7, 80},      // a cap below the smallest weight still gives the smallest
      {16, 65535, 32767, 65535},  // saturates
  };
  for (const auto& c : cases) {
    // Both halves of the weight get the same draw. Where h is 0 no draw is made and the scripted 7
    // goes unused.
    ScriptedRandom random({}, c.draw);
    EXPECT_EQ(DrawFishWeight(c.type, c.cap), c.weight) << "type " << c.type << " cap " << c.cap;
  }
}

TEST(FishPopulation, PrizeCapByLevelTypeAndCount) {
  const RiverRecord river = [] {
    RiverRecord r = TwoSlotRiver();
    r.fishType[1] = 6;  // not a game fish
    return r;
  }();
  const struct {
    const char* what;
    int level, slot, prizes;
    bool network;
    uint16_t draw;
    int cap;
  } cases[] = {
      {"easy game fish, draw 55 of p 55", 0, 0, 0, false, 55, 100},
      {"easy game fish, draw 56", 0, 0, 0, false, 56, 200},
      {"hard game fish, draw 95", 2, 0, 0, false, 95, 100},
      {"hard game fish, draw 96", 2, 0, 0, false, 96, 200},
      {"other fish, p 75", 2, 1, 0, false, 76, 200},
      {"other fish, p 75, draw 75", 0, 1, 0, false, 75, 100},
      {"network medium, p 65", 1, 0, 0, true, 66, 200},
      {"easy with two prizes", 0, 0, 2, false, 99, 100},
      {"easy with one prize", 0, 0, 1, false, 99, 200},
      {"medium with one prize", 1, 0, 1, false, 99, 100},
  };
  // A draw up to and including p yields the prize size 100, a higher one the typical maximum 200,
  // so rows sit on either side of p. Draw 99 is above every p: getting 100 there shows that the
  // prize count decided it.
  for (const auto& c : cases) {
    ScriptedRandom random({}, c.draw);
    StockingDay day = Day(river, c.level);
    day.network = c.network;
    Population population;
    population.prizeCount = c.prizes;
    EXPECT_EQ(SlotSizeCap(population, day, river, c.slot), c.cap) << c.what;
  }
}

TEST(FishPopulation, PrizeFishShrinkTheCapForTheRestOfTheSlot) {
  RiverRecord river = TwoSlotRiver();
  river.typicalMaxSize[1] = 0;  // one slot
  river.commonSize[0] = 30;     // reduced cap min(60, 100)
  StockingDay day = Day(river, 2);
  day.skill.factors[0] = 100;  // the count is kept between restocks
  Population population;
  population.blockHasFish = true;
  population.abundance[0] = 99;  // 6 fish
  FishPool pool;
  const TestWater water;
  // Cap draw 96: typical maximum 200; then each fish draws its two halves of h = 99 as 99.
  ScriptedRandom random({96}, 99);
  Restock(population, day, water, {8820, 8820}, 1, pool, nullptr);
  std::vector<int> weights;
  for (const FishRecord* f = pool.First(FishList::kWater); f; f = f->next) weights.push_back(f->weight);
  ASSERT_EQ(weights.size(), 6u);
  EXPECT_EQ(weights[0], 199);  // a prize: the hard level's second limit is 1
  // The prize of 199 brings the count to 1 and the cap drops to 60. From then on h is (60 - 1) / 2
  // = 29, so no fish can exceed 1 + 29 + 29 = 59.
  for (size_t i = 1; i < weights.size(); ++i) EXPECT_LE(weights[i], 60) << i;
  EXPECT_EQ(population.prizeCount, 1);
}

TEST(FishPopulation, EasyLevelPutsAFishInEverySlotAndThePoolBoundsTheRest) {
  const RiverRecord river = TwoSlotRiver();
  const StockingDay day = Day(river, 0);
  Population population;  // a block without fish: abundance 0
  FishPool pool;
  const TestWater water;
  ScriptedRandom random({}, 3);
  Restock(population, day, water, {8820, 8820}, 1, pool, nullptr);
  // The easy level's minimum of one fish a slot applies even with abundance 0.
  EXPECT_EQ(SpeciesInWater(pool), (std::vector<int>{0, 10}));

  // Each slot now asks for 6 fish, 12 together, while the loop below leaves 4 records free; the
  // restock ends when Take finds none.
  population.abundance = {99, 99};
  pool.ReturnAll(FishList::kWater);
  std::vector<FishRecord*> held;
  while (pool.Count(FishList::kFree) > 4) held.push_back(pool.Take());
  Restock(population, day, water, {8820, 8820}, 1, pool, nullptr);
  EXPECT_EQ(pool.Count(FishList::kWater), 4);
}

TEST(FishPopulation, NewFishFiguresSaturate) {
  const RiverRecord river = TwoSlotRiver();
  StockingDay day = Day(river, 1);
  day.activity = 8;
  day.skill.factors[3] = 0;
  ScriptedRandom random({}, 499);
  FishRecord fish;
  StartFish(fish, 7, 65535, day);
  EXPECT_EQ(fish.stamina, 65535);  // 499 + 3 x 65535 + 500
  // A factor of 0 makes the base 200, and type 7 draws from 500, so all 499 counts: 699 x 80 / 100
  // + 20 = 579.
  EXPECT_EQ(fish.attention, (200 + 499) * 8 * 10 / 100 + 20);
  EXPECT_EQ(fish.attentionBase, fish.attention);
  EXPECT_EQ(fish.animGroup, 1);
  EXPECT_EQ(fish.active, 1);
  StartFish(fish, 0, 100, day);
  EXPECT_EQ(fish.stamina, 499 + 300 + 500);
  // Other types draw from 80, which leaves 19 of the 499: 219 x 80 / 100 + 20 = 195. The record
  // can be used again because StartFish overwrites the figures checked here.
  EXPECT_EQ(fish.attention, (200 + 499 % 80) * 8 * 10 / 100 + 20);
}

TEST(FishPopulation, PlacementFindsWaterTheTypeWants) {
  const RiverRecord river = TwoSlotRiver();
  StockingDay day = Day(river, 1);
  const TBPoint angler{8820, 8820};
  TestWater water;
  const TBPoint origin = water.origin;
  FishRecord fish;
  fish.species = 0;  // brown trout: at most 59 degrees unless 60 deep

  // Shallow everywhere but one point of the grid: the fish goes there.
  water.depth = [](TBPoint) { return 5; };
  // The search from (10, 10) steps by 60, so (70, 130) is on its grid: second column, third row.
  water.spots = {{{origin.x + 70, origin.y + 130}, 30}};
  {
    ScriptedRandom random({}, 0);
    ASSERT_TRUE(PlaceFish(fish, day, water, {10, 10}, angler));
    EXPECT_EQ(fish.x, origin.x + 70);
    EXPECT_EQ(fish.y, origin.y + 130);
  }
  // Warm water: 30 is fish water, but the trout wants 60; it takes the 60 two rows down.
  day.waterTemp = 64;
  water.spots.push_back({{origin.x + 10, origin.y + 250}, 60});
  {
    ScriptedRandom random({}, 0);
    ASSERT_TRUE(PlaceFish(fish, day, water, {10, 10}, angler));
    EXPECT_EQ(fish.y, origin.y + 250);
  }
  // Nothing it wants: the deepest fish water it saw.
  water.spots.pop_back();
  {
    ScriptedRandom random({}, 0);
    ASSERT_TRUE(PlaceFish(fish, day, water, {10, 10}, angler));
    EXPECT_EQ(fish.y, origin.y + 130);
  }
  // No fish water at all, or an angler too far away: no fish.
  water.spots.clear();
  // 5 deep everywhere is under the minimum of 10, so not even a fallback is found.
  EXPECT_FALSE(PlaceFish(fish, day, water, {10, 10}, angler));
  water.depth = [](TBPoint) { return 50; };
  // Depth 50 still serves as the fallback in this warm water, at the first point probed, so the
  // refusal comes from the distance: 3000 - 10 = 2990 along x, over the 2520 allowed.
  EXPECT_FALSE(PlaceFish(fish, day, water, {10, 10}, {origin.x + 3000, origin.y}));
}

TEST(FishPopulation, PlacementHoldsAtAFarFeatureAndHeadsIntoTheFlow) {
  const RiverRecord river = TwoSlotRiver();
  const StockingDay day = Day(river, 1);  // sky 0, clear water: features beyond 90 pull the fish
  TestWater water;
  water.flow = 16384;  // flowing toward +y
  // From (100, 100) the feature is 300 and 200 away, well past the reach of 90; with both draws 9
  // the fish ends up at (391, 291).
  water.features = {{{water.origin.x + 400, water.origin.y + 300}, 11}};
  FishRecord fish;
  fish.species = 0;
  ScriptedRandom random({}, 9);
  ASSERT_TRUE(PlaceFish(fish, day, water, {100, 100}, {8820, 8820}));
  EXPECT_EQ(fish.x, water.origin.x + 400 - 9);  // on the feature, toward where it was drawn
  EXPECT_EQ(fish.y, water.origin.y + 300 - 9);
  EXPECT_EQ(fish.heading, 49152);
  EXPECT_EQ(fish.direction, 12);

  // A near feature leaves the fish where it was drawn; a type without holding kinds ignores it.
  ASSERT_TRUE(PlaceFish(fish, day, water, {380, 280}, {8820, 8820}));
  EXPECT_EQ(fish.x, water.origin.x + 380);
  fish.species = 3;
  ASSERT_TRUE(PlaceFish(fish, day, water, {100, 100}, {8820, 8820}));
  EXPECT_EQ(fish.x, water.origin.x + 100);
}

// The scripted 7 is r wherever the sky leaves a spread. The two tuning depths differ so that
// picking the wrong one shows: type 11 takes the low one in the morning and the high one later.
// Type 7 follows the warmth even at hour 7.
TEST(FishPopulation, StartingDepthByTypeAndTimeOfDay) {
  RiverRecord river = TwoSlotRiver();
  river.fishTuningLow = 20;
  river.fishTuningHigh = 45;
  const struct {
    int type, hour, waterTemp, sky, waterDepth, depth;
  } cases[] = {
      {0, 7, 50, 0, 200, 45 + 7},       // morning: the high tuning + r
      {0, 12, 50, 0, 200, 60},          // 500 + 7 - 650 is below the shallowest 60
      {0, 12, 75, 0, 200, 750 + 7 - 650},
      {2, 12, 70, 0, 200, 700 + 7 - 550},
      {7, 7, 60, 2, 200, 600 + 0 - 500},  // overcast: r and the shallowest are 0
      {11, 7, 50, 1, 200, 20 + 7},
      {11, 15, 50, 1, 200, 45 + 7},
      {10, 15, 70, 0, 400, 700 + 7 - 400},
      {10, 15, 70, 0, 150, 150},        // never below the bottom
  };
  for (const auto& c : cases) {
    StockingDay day = Day(river, 1);
    day.hour = c.hour;
    day.waterTemp = c.waterTemp;
    day.sky = c.sky;
    ScriptedRandom random({}, 7);
    EXPECT_EQ(StartingDepth(c.type, c.waterDepth, day), c.depth) << "type " << c.type << " hour " << c.hour;
  }
}

TEST(FishPopulation, CullingDeactivatesFarFishAndReturnsThemNextTime) {
  FishPool pool;
  const TBPoint angler{10000, 10000};
  FishRecord* near = pool.Take();
  FishRecord* far = pool.Take();
  FishRecord* hooked = pool.Take();
  for (FishRecord* f : {near, far, hooked}) {
    f->active = 1;
    f->x = f->y = 10000;
    pool.PutInWater(*f);
  }
  far->x = 10000 + kCullDistance + 1;
  // Farther out than the fish that is culled, so its hooked state is what spares it.
  hooked->y = 10000 - kCullDistance - 500;
  hooked->state = kFishHooked;
  near->wantedSpeed = 101;
  CullFish(pool, angler);
  EXPECT_EQ(far->active, 0);
  EXPECT_EQ(near->wantedSpeed, 10);
  // The first call just clears the flag, so all three are still in the water.
  EXPECT_EQ(pool.Count(FishList::kWater), 3);
  CullFish(pool, angler);
  EXPECT_EQ(pool.Count(FishList::kWater), 2);
  EXPECT_EQ(far->list, FishList::kFree);
  EXPECT_EQ(hooked->active, 1);
}

// 839 is the last coordinate of a block, 840 the first of the next. The last case is column 131 of
// row 101: 131 + 101 x 640 = 64771, the block to which Restock gives the training minimum.
TEST(FishPopulation, BlocksAreScreensOfTheRiver) {
  EXPECT_EQ(StockBlockOf({0, 0}), 0);
  EXPECT_EQ(StockBlockOf({839, 839}), 0);
  EXPECT_EQ(StockBlockOf({840, 0}), 1);
  EXPECT_EQ(StockBlockOf({131 * 840 + 5, 101 * 840 + 5}), 64771);
}

}  // namespace
