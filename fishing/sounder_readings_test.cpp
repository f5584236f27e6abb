/*
 * Checks the cover count on a made-up water and the choice of fish marks from a small pool. The
 * distances and depths are set at or around the limits, so a changed constant or comparison is
 * likely to show.
 */
#include "fishing/sounder_readings.h"

#include <gtest/gtest.h>

#include <array>

#include "fishing/fish_pool.h"
#include "fishing/test_fish_water.h"

namespace {

TEST(SounderReadings, CoverCountsNearFeaturesAndADropOff) {
  const TBPoint at{10000, 10000};
  const struct {
    const char* what;
    std::vector<std::pair<TBPoint, int>> features;
    int deepBeside;  // the bottom 120 pixels to the east
    int bottomHere;
    int bottom, cover;
  } cases[] = {
      {"open water", {}, 50, 50, 50, 0},
      {"a boulder near, one far", {{{10300, 10100}, 2}, {{10500, 10000}, 11}}, 50, 50, 50, 1},
      {"a kind no fish holds at", {{{10010, 10010}, 5}}, 50, 50, 50, 0},
      {"a drop-off", {}, 70, 50, 50, 1},
      {"a drop-off and a feature", {{{10010, 10010}, 12}}, 30, 50, 50, 2},
      {"dry: nothing to read", {{{10010, 10010}, 12}}, 70, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TestWater water;
    water.features = c.features;
    // The point to the east lies exactly at the drop-off reach. Depths of 70 or 30 beside 50
    // differ by 20, just enough to count, so the deeper and the shallower side are both tried.
    water.spots = {{{at.x + kSounderDropOffReach, at.y}, c.deepBeside}, {at, c.bottomHere}};
    const SounderReading reading = ReadSounder(water, at);
    EXPECT_EQ(reading.bottom, c.bottom) << c.what;
    EXPECT_EQ(reading.cover, c.cover) << c.what;
  }
}

TEST(SounderReadings, MarksTheNearestFreeFishFirst) {
  FishPool pool;
  const TBPoint at{5000, 5000};
  const struct {
    int dx, depth, weight, state;
  } fish[] = {{90, 40, 9, kFishHolding}, {10, 20, 30, kFishSwimming}, {5, 60, 80, kFishHooked}, {200, 10, 5, kFishHolding},
              {40, 30, 12, kFishChasing}};
  // The offsets run along x only. Without the hooked fish at 5, those at 10, 40 and 90 lie within
  // the reach of 120, and the one at 200 does not.
  for (const auto& f : fish) {
    FishRecord* r = pool.Take();
    r->x = at.x + f.dx;
    r->y = at.y;
    r->depth = int16_t(f.depth);
    r->weight = uint16_t(f.weight);
    r->state = f.state;
    // SounderMarks skips inactive fish, so each must be made active to be seen.
    r->active = 1;
    pool.PutInWater(*r);
  }
  std::array<SounderMark, 2> two{};
  ASSERT_EQ(SounderMarks(pool, at, kSounderMarkReach, two), 2);
  EXPECT_EQ(two[0].weight, 30);  // the hooked fish is not a mark
  EXPECT_EQ(two[1].weight, 12);
  std::array<SounderMark, 8> all{};
  EXPECT_EQ(SounderMarks(pool, at, kSounderMarkReach, all), 3);  // the far one is out of reach
  EXPECT_EQ(all[2].depth, 40);
}

}  // namespace
