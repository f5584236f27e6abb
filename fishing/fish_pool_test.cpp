/*
 * Checks the record pool's bookkeeping as fish move between the free, water and live well lists.
 * The first test drains the pool and hands the records back; the second sorts fish by weight and
 * then takes some out. Both also walk the links, so a broken chain shows even where the counts
 * agree.
 */
#include "fishing/fish_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Weights(const FishPool& pool, FishList list) {
  std::vector<int> weights;
  for (const FishRecord* fish = pool.First(list); fish; fish = fish->next) weights.push_back(fish->weight);
  return weights;
}

// Walks the list both ways and checks the links agree with the count and the tags.
void ExpectWellLinked(const FishPool& pool, FishList list) {
  int count = 0;
  const FishRecord* last = nullptr;
  // Comparing prev with the record just passed lets one forward walk prove both directions.
  for (const FishRecord* fish = pool.First(list); fish; fish = fish->next) {
    EXPECT_EQ(fish->prev, last);
    EXPECT_EQ(fish->list, list);
    last = fish;
    ++count;
  }
  EXPECT_EQ(count, pool.Count(list));
}

TEST(FishPool, TakesClearedRecordsUntilUsedUpAndGetsThemBack) {
  FishPool pool;
  std::vector<FishRecord*> taken;
  while (FishRecord* fish = pool.Take()) {
    EXPECT_EQ(fish->list, FishList::kNone);
    // This mark must be gone when a returned record is taken again below.
    fish->weight = 7;
    taken.push_back(fish);
  }
  EXPECT_EQ(taken.size(), size_t(kFishPoolSize));
  EXPECT_EQ(pool.Count(FishList::kFree), 0);

  for (FishRecord* fish : taken) pool.PutInWater(*fish);
  pool.ReturnAll(FishList::kWater, taken[5]);
  EXPECT_EQ(pool.Count(FishList::kWater), 1);
  EXPECT_EQ(pool.First(FishList::kWater), taken[5]);
  EXPECT_EQ(pool.Count(FishList::kFree), kFishPoolSize - 1);
  EXPECT_EQ(taken[0]->active, 0);
  ExpectWellLinked(pool, FishList::kFree);

  FishRecord* again = pool.Take();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->weight, 0);
  EXPECT_TRUE(pool.Owns(again));
  FishRecord stranger;
  EXPECT_FALSE(pool.Owns(&stranger));
}

TEST(FishPool, LiveWellKeepsTheHeaviestFirstAndTiesInArrivalOrder) {
  FishPool pool;
  std::vector<FishRecord*> fish;
  for (int weight : {30, 50, 10, 50, 40}) {
    FishRecord* f = pool.Take();
    f->weight = uint16_t(weight);
    pool.PutInWater(*f);
    fish.push_back(f);
  }
  for (FishRecord* f : fish) pool.PutInLiveWell(*f);
  EXPECT_EQ(Weights(pool, FishList::kLiveWell), (std::vector<int>{50, 50, 40, 30, 10}));
  EXPECT_EQ(pool.First(FishList::kLiveWell), fish[1]);  // the first 50 came first
  EXPECT_EQ(pool.Count(FishList::kWater), 0);
  ExpectWellLinked(pool, FishList::kLiveWell);

  // Taking fish out of the middle and the ends keeps the list whole.
  pool.Return(*fish[4]);
  pool.Unlink(*fish[2]);
  pool.Return(*fish[1]);
  // Left are the 30 and the second 50: the 40 and the first 50 were returned, the 10 unlinked.
  EXPECT_EQ(Weights(pool, FishList::kLiveWell), (std::vector<int>{50, 30}));
  ExpectWellLinked(pool, FishList::kLiveWell);
  EXPECT_EQ(fish[2]->list, FishList::kNone);
  pool.Unlink(*fish[2]);  // twice changes nothing
  // 80 less the five taken plus the two returned is 77; the unlinked record is in no list, so it
  // does not count as free.
  EXPECT_EQ(pool.Count(FishList::kFree), kFishPoolSize - 3);
}

}  // namespace
