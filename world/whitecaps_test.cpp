/*
 * Drives the whitecap rules with scripted random draws over a fake river, so that each placement
 * can be worked out by hand. The sequence formula is tested alone from a table; the fixture tests
 * cover the slot count, the search for water and the life of one effect.
 */
#include "world/whitecaps.h"

#include <gtest/gtest.h>

#include <deque>

#include "toolbox/core/tb_random.h"
#include "world/conditions.h"
#include "world/depth.h"
#include "world/fake_river.h"

namespace {

// The view shows screen (0, 0) of a fake river unturned: view point p is world point p. Screen
// (0, 0) is deep water, every other screen dry land; the view's tile column 3 has an overlay.
class WhitecapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDepthDetail();
    river_.SetScreen(0, 0, 5, 3, 0);
    river_.waterPixel = 97;
    scene_.seen = {0, 0, 840, 840};
    scene_.viewToWorld = [](TBPoint p) { return p; };
    scene_.worldToView = [](TBPoint p) { return p; };
    scene_.overlayAt = [](TBPoint p) { return p.x / 60 == 3; };
    scene_.sequenceFrames = [](int) { return 4; };
    windy_.windSpeed = 20;
    // Place takes x first, then y, then the raindrop coin from this queue, so tests must queue the
    // draws in that order.
    TBRandomSetSource([this]() -> uint16_t {
      if (draws_.empty()) return 1;  // odd: no raindrop; a point at (1, 1)
      const uint16_t v = draws_.front();
      draws_.pop_front();
      return v;
    });
  }
  void TearDown() override {
    // The installed source captures this fixture and must be gone before the fixture is destroyed.
    TBRandomSetSource(nullptr);
    ForgetDepthDetail();
  }
  int Playing() const {
    int n = 0;
    for (const Whitecap& w : caps_.effects()) n += w.sequence >= 0;
    return n;
  }

  FakeRiver river_;
  // Must follow river_, so that the seam is taken out before the river it points to is destroyed.
  ScopedWorldSeam seam_{river_};
  WhitecapScene scene_;
  Whitecaps caps_;
  DayConditions windy_;
  std::deque<uint16_t> draws_;
};

TEST(WhitecapSequenceTest, SkyWindAndDirectionChooseTheSequenceWithinRange) {
  struct Case {
    int weather, sky, wind;
    uint16_t direction, coin;
    int sequence;
  };
  // Winds 14 and 15 straddle the first strength limit, while 99 and -5 are held to 40 and 0. Sky
  // 2, wind 35 and direction 65535 reach the top of the ordinary range: 16 + 48 + 7 = 71. In rain,
  // coin 0 gives the raindrop 72 and coin 1 the usual 8 + 24 = 32.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},           {0, 0, 14, 0, 0, 0},        {0, 0, 15, 0, 0, 8},
      {0, 0, 40, 0, 0, 16},         {0, 0, 99, 0, 0, 16},       {0, 0, -5, 0, 0, 0},
      {0, 1, 20, 8192, 0, 33},      {0, 2, 35, 65535, 0, 71},   {0, 7, 0, 0, 0, 48},
      {0, -3, 0, 16384, 0, 2},      {2, 1, 20, 0, 0, 72},       {2, 1, 20, 0, 1, 32},
  };
  for (const Case& c : cases) {
    DayConditions d;
    d.weather = int16_t(c.weather);
    d.sky = c.sky;
    d.windSpeed = int16_t(c.wind);
    d.windDirection = c.direction;
    EXPECT_EQ(WhitecapSequence(d, c.coin), c.sequence) << c.sky << " " << c.wind << " " << c.direction;
  }
}

TEST_F(WhitecapsTest, SlotsInUseRiseWithTheWindAndFallWithoutIt) {
  DayConditions calm;
  calm.windSpeed = kWhitecapWind - 1;
  DayConditions rain = calm;
  rain.weather = 2;
  struct Step {
    const DayConditions* conditions;
    int frames, inUse;
  };
  // The count starts at 0 and cannot go below it, stops at 15, falls to 10 after five calm frames
  // and rises to 12 after two of rain, although the rain's wind alone is too weak.
  const Step steps[] = {{&calm, 3, 0}, {&windy_, 1, 1}, {&windy_, 40, kWhitecapSlots}, {&calm, 5, kWhitecapSlots - 5},
                        {&rain, 2, kWhitecapSlots - 3}, {&calm, 40, 0}};
  for (const Step& s : steps) {
    for (int f = 0; f < s.frames; ++f) caps_.Step(scene_, *s.conditions);
    EXPECT_EQ(caps_.inUse(), s.inUse);
    EXPECT_LE(Playing(), kWhitecapSlots);
  }
}

TEST_F(WhitecapsTest, AFreeSlotTriesThreePointsATileApartForOpenWater) {
  struct Case {
    uint16_t x, y;
    bool plays;
    int32_t atX;
  };
  // Column 3 has an overlay; from 840 on lies the dry screen next door; the tries wrap round the
  // visible part.
  const Case cases[] = {{100, 100, true, 100}, {200, 100, true, 260}, {835, 100, true, 55}, {100, 835, false, 0}};
  for (const Case& c : cases) {
    // Back to zero slots in use, so the single Step below opens only slot 0 and the two queued
    // draws go to it.
    caps_.Reset();
    scene_.seen = {0, 0, 900, 900};
    draws_ = {c.x, c.y};
    caps_.Step(scene_, windy_);
    SCOPED_TRACE(c.x);
    ASSERT_EQ(Playing(), c.plays ? 1 : 0);
    if (c.plays) {
      EXPECT_EQ(caps_.effects()[0].world.x, c.atX);
      // Wind 20 is strength 1, and 1 * 8 is the sequence with sky and direction at 0.
      EXPECT_EQ(caps_.effects()[0].sequence, 8);
    }
  }
}

TEST_F(WhitecapsTest, AnEffectPlaysItsSequenceOnceAndASequenceWithoutFramesNeverStarts) {
  draws_ = {100, 100};
  caps_.Step(scene_, windy_);
  ASSERT_EQ(Playing(), 1);
  DayConditions calm;
  for (int f = 0; f < 3; ++f) {
    // A playing effect advances whatever the conditions are; they matter only for the slot count
    // and new effects.
    caps_.Step(scene_, calm);
    EXPECT_EQ(caps_.effects()[0].frame, f + 1);
  }
  caps_.Step(scene_, calm);
  EXPECT_EQ(Playing(), 0);

  // Place now gets 0 frames and returns before it fills the slot, however many slots are in use.
  scene_.sequenceFrames = [](int) { return 0; };
  for (int f = 0; f < 30; ++f) caps_.Step(scene_, windy_);
  EXPECT_EQ(Playing(), 0);
}

}  // namespace
