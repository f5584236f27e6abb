#include "fishing/lure_motion.h"

#include <gtest/gtest.h>

#include "fishing/fish_record.h"
#include "toolbox/core/tb_fixed_math.h"
#include "world/fake_river.h"

namespace {

// A still or flowing river of one depth over a 5 x 5 block of screens around (2100, 2100).
struct River {
  explicit River(int speed, int directionStep = 0, int depth = 200) {
    for (int c = 0; c < 5; ++c) {
      for (int r = 0; r < 5; ++r) fake.SetScreen(c, r, depth / 20, speed, directionStep);
    }
    fake.waterDepth = depth;
  }
  FakeRiver fake;
};

LureSelection Tackle(uint32_t category, uint32_t type, uint32_t pattern, uint32_t size, uint32_t sinks = 0) {
  LureSelection t;
  t.category = category;
  t.type = type;
  t.pattern = pattern;
  t.size = size;
  t.sink_flag = sinks;
  return t;
}

LureState Lure(const LureSelection& tackle, bool sinkTip = false) {
  LureState lure;
  FillLureFromTackle(lure, tackle, sinkTip);
  return lure;
}

const LureSelection kSpinner = Tackle(0, 0, 0, 1);
const LureSelection kDiverDeep = Tackle(2, 0, 6, 1);
const LureSelection kDryFly = Tackle(7, 2, 2, 8, 0);
const LureSelection kNymph = Tackle(7, 0, 1, 6, 1);

constexpr TBPoint kLanding{2100, 1700};
constexpr TBPoint kRodTip{2100, 2200};

int DistanceToTip(const LureState& lure) { return int(TBVectorLength(lure.x - kRodTip.x, lure.y - kRodTip.y)); }

TEST(LureMotion, MotionClassByKindAndLine) {
  struct Case {
    LureSelection tackle;
    bool sinkTip;
    int motionClass;
  } cases[] = {
      {kSpinner, false, 4},        {Tackle(1, 0, 3, 0), false, 3}, {Tackle(3, 0, 0, 0), false, 3},
      {Tackle(4, 1, 0, 0), false, 3}, {kDiverDeep, false, 0},      {Tackle(2, 1, 1, 1), false, -1},
      {Tackle(2, 1, 2, 1), false, 0}, {kDryFly, false, 1},         {kDryFly, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lure(c.tackle, c.sinkTip).motionClass, c.motionClass) << c.tackle.category << "/" << c.tackle.type << "/" << c.tackle.pattern;
  }
}

TEST(LureMotion, DepthLimitsByKind) {
  struct Case {
    LureSelection tackle;
    bool sinkTip;
    int water, bottom, limit;
  } cases[] = {
      {kSpinner, false, 120, 120, 120},             // spinners, spoons, jigs: the water depth
      {Tackle(3, 0, 0, 0), false, 300, 300, 300},
      {Tackle(2, 0, 0, 1), false, 300, 300, 80},    // divers by pattern
      {Tackle(2, 0, 3, 1), false, 300, 300, 110},
      {kDiverDeep, false, 400, 400, 170},
      {kDiverDeep, false, 100, 100, 50},            // never below half the water
      {Tackle(2, 1, 0, 1), false, 400, 400, 170},   // wobbler
      {Tackle(4, 0, 0, 0), false, 90, 60, 59},      // a soft bait rides just off the bottom
      {Tackle(4, 1, 0, 0), false, 90, 60, 50},      // a bobber ten above it
      {Tackle(4, 1, 0, 0), false, 30, 60, 30},      // and never below the water
      {Tackle(4, 1, 0, 0), false, 5, 5, 0},         // nothing to ride over
      {kNymph, false, 100, 100, 15},                // a sunk fly on a floating line
      {kNymph, true, 100, 100, 100},                // on a sink-tip
      {kDryFly, false, 100, 100, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LureDepthLimit(Lure(c.tackle), c.water, c.bottom, c.sinkTip), c.limit)
        << c.tackle.category << "/" << c.tackle.type << "/" << c.tackle.pattern << " over " << c.water;
  }
}

TEST(LureMotion, SplashByKindAndPower) {
  EXPECT_EQ(LandingSplash(Lure(kDryFly), 0, 23), 1);
  EXPECT_EQ(LandingSplash(Lure(kDryFly), 23, 23), 3);  // a fly never lands loud
  EXPECT_EQ(LandingSplash(Lure(Tackle(0, 0, 0, 0)), 5, 23), 1);  // a small spinner lobbed
  EXPECT_GE(LandingSplash(Lure(kSpinner), 23, 23), 4);           // thrown hard: loud
  EXPECT_GT(LandingSplash(Lure(Tackle(1, 0, 0, 2)), 23, 23), LandingSplash(Lure(kSpinner), 23, 23));
  EXPECT_EQ(LandingSplash(Lure(kSpinner), 99, 0), LandingSplash(Lure(kSpinner), 1, 1));  // power kept in range
}

TEST(LureMotion, SplashFadesAndStaysInWater) {
  River river(0);
  ScopedWorldSeam seam(river.fake);
  LureState lure = Lure(kSpinner);
  LandLure(lure, kLanding, 2);
  LurePull pull{kRodTip, 600};
  for (int i = 0; i < 2 * kSplashFadeFrames - 1; ++i) MoveLure(lure, pull);
  EXPECT_EQ(lure.splash, 1);
  MoveLure(lure, pull);
  EXPECT_EQ(lure.splash, 0);
  EXPECT_TRUE(lure.InWater());
  LiftLure(lure);
  EXPECT_FALSE(lure.InWater());
  MoveLure(lure, pull);  // out of the water nothing moves
  EXPECT_FALSE(lure.InWater());
}

TEST(LureMotion, RetrieveBringsTheLureToTheRodTipAtTheReelRate) {
  River river(0);
  ScopedWorldSeam seam(river.fake);
  LureState lure = Lure(kSpinner);
  LandLure(lure, kLanding, 0);
  int lineOut = 540;  // 20 hanging from the tip and 20 of slack over the 500 to the lure
  for (int frame = 0; frame < 60; ++frame) {
    LurePull pull{kRodTip, lineOut, 5};
    pull.extraLength = 20;
    MoveLure(lure, pull);
    lineOut -= 5;
    ASSERT_LE(DistanceToTip(lure), lineOut - 20 + 1) << frame;
  }
  EXPECT_NEAR(DistanceToTip(lure), 220, 2);
  EXPECT_EQ(lure.speed, 5);
  EXPECT_EQ(lure.x, kRodTip.x);  // straight in along the line
  EXPECT_NE(lure.action & kLureReeling, 0);
  EXPECT_NE(lure.action & kLureWorking, 0);
  EXPECT_EQ(lure.action & kLureSinking, 0);  // a spinner reeled this fast climbs
}

TEST(LureMotion, LuresSinkAtRestAndDiversDiveWhenReeled) {
  River river(0);
  ScopedWorldSeam seam(river.fake);
  LureState spinner = Lure(kSpinner), diver = Lure(kDiverDeep);
  LandLure(spinner, kLanding, 0);
  LandLure(diver, kLanding, 0);
  for (int i = 0; i < 40; ++i) {
    MoveLure(spinner, LurePull{kRodTip, 600});
    MoveLure(diver, LurePull{kRodTip, 600});
  }
  EXPECT_GT(spinner.depth, 0);
  EXPECT_NE(spinner.action & kLureSinking, 0);
  EXPECT_EQ(diver.depth, 0);  // a plug floats until it is pulled
  int lineOut = 500;
  for (int i = 0; i < 80; ++i, lineOut -= 3) MoveLure(diver, LurePull{kRodTip, lineOut, 3});
  EXPECT_EQ(diver.depth, 100);  // down to half the water
}

TEST(LureMotion, DryFlyFloatsWithTheCurrentAndANymphDriftsDeeperAndSlower) {
  River river(4, 0);  // flowing along +x at 4 pixels a frame
  ScopedWorldSeam seam(river.fake);
  LureState dry = Lure(kDryFly), nymph = Lure(kNymph, true);
  LandLure(dry, kLanding, 1);
  LandLure(nymph, kLanding, 1);
  for (int i = 0; i < 20; ++i) {
    MoveLure(dry, LurePull{kRodTip, 2000});
    MoveLure(nymph, LurePull{kRodTip, 2000, 0, 0, true});
  }
  EXPECT_EQ(dry.depth, 0);
  EXPECT_EQ(dry.x - kLanding.x, 80);
  EXPECT_EQ(dry.y, kLanding.y);
  EXPECT_EQ(dry.waterSpeed, 0);  // no drag: it goes with the water
  EXPECT_GT(nymph.depth, 0);
  EXPECT_GT(nymph.x, kLanding.x);
  EXPECT_LT(nymph.x, dry.x);
}

TEST(LureMotion, ATightLineSwingsTheFlyAcrossTheCurrentAndItDrags) {
  River river(4, 0);
  ScopedWorldSeam seam(river.fake);
  LureState fly = Lure(kDryFly);
  LandLure(fly, kLanding, 1);
  for (int i = 0; i < 200; ++i) MoveLure(fly, LurePull{kRodTip, 520});
  EXPECT_LE(DistanceToTip(fly), 520);
  EXPECT_GT(fly.x, kRodTip.x + 350);  // swung round below the rod
  // Held on the line in the current it no longer drifts with it.
  MoveLure(fly, LurePull{kRodTip, 520});
  EXPECT_GT(fly.waterSpeed, 30);
}

TEST(LureMotion, TheCurrentStopsAtTheBank) {
  River river(4, 0);
  river.fake.waterDepth = -1;
  struct Banked : FakeRiver {
    int WaterDepth(int32_t x, int32_t) override { return x < 2140 ? 100 : 0; }
  } banked;
  banked.cells = river.fake.cells;
  ScopedWorldSeam seam(banked);
  LureState fly = Lure(kDryFly);
  LandLure(fly, {2100, 1700}, 1);
  for (int i = 0; i < 40; ++i) MoveLure(fly, LurePull{kRodTip, 2000});
  EXPECT_LT(fly.x, 2140);
  EXPECT_GE(fly.x, 2130);
}

TEST(LureMotion, OnAHookedFishTheLureGoesWithTheFish) {
  River river(0);
  ScopedWorldSeam seam(river.fake);
  LureState lure = Lure(kSpinner);
  LandLure(lure, kLanding, 0);
  FishRecord fish;
  fish.x = 1900;
  fish.y = 1500;
  fish.depth = 40;
  fish.speed = 9;
  LurePull pull{kRodTip, 600};
  pull.hooked = &fish;
  MoveLure(lure, pull);
  EXPECT_EQ(lure.x, 1900);
  EXPECT_EQ(lure.y, 1500);
  EXPECT_EQ(lure.depth, 40);
  EXPECT_EQ(lure.speed, 9);
  EXPECT_NE(lure.action & kLureSinking, 0);
}

}  // namespace
