/*
 * Tests single fish against a lure, water and surroundings built by hand. The fixture clears the
 * engagement, the fight and the skill level around each test, since these outlive a test.
 * ScriptedRandom fixes the draws, a list first and then a fallback value, so that thresholds can
 * be met exactly. Some tests call InterestStep or HookSetStep alone, others a whole StepFish,
 * which also moves the fish. The last one uses seeded draws and counts the results.
 */
#include "fishing/fish_behaviour.h"

#include <gtest/gtest.h>

#include <functional>

#include "fishing/fight.h"
#include "fishing/fish_water.h"
#include "fishing/lure_motion.h"
#include "fishing/scripted_random.h"
#include "toolbox/core/tb_random.h"
#include "world/skill.h"

namespace {

// A tiny river: one depth everywhere (or dry beyond a bank), at most one holding feature.
class FakeWater final : public FishWater {
 public:
  int depth = 100;
  int32_t bankX = INT32_MAX;  // dry from here on
  bool hasFeature = false;
  TBPoint feature;

  int Depth(TBPoint at) const override { return at.x >= bankX ? 0 : depth; }
  uint16_t FlowDirection(TBPoint) const override { return 0; }
  int CurrentSpeed(TBPoint) const override { return 0; }
  bool NearestFeature(TBPoint& at, uint32_t) const override {
    if (!hasFeature) return false;
    at = feature;
    return true;
  }
  int FeaturesNear(TBPoint, int, uint32_t) const override { return hasFeature ? 1 : 0; }
  TBPoint ViewToWorld(TBPoint view) const override { return view; }
};

class FishBehaviour : public ::testing::Test {
 protected:
  // The angler stands 2000 px from the lure, far past the 100 px that frighten a fish. The lure's
  // classes 1 and 17 meet hatch class 5 and a window of 5 .. 21. The season stays 0, so a lure at
  // depth 0 adds no growth to a trout's judged score.
  void SetUp() override {
    ResetFishBehaviour();
    ResetFight();
    SetSkillLevel(Skill(), 0);
    lure.picture = 1;
    lure.category = 0;
    lure.size = 1;
    lure.imitationClass = 1;  // baitfish
    lure.secondClass = 17;    // attractor
    lure.x = 1000;
    lure.y = 1000;
    lure.depth = 0;
    lure.depth256 = 0;
    lure.speed = 3;
    lure.action = kLureReeling | kLureWorking;
    around.hatchClass = 5;
    around.windowStart = 5;
    around.windowWidth = 16;
    around.lineStrength = 60;
    around.angler = {1000, 3000};
  }
  void TearDown() override {
    ResetFishBehaviour();
    ResetFight();
    SetSkillLevel(Skill(), 0);
  }

  // A brown trout of 3 lb. `ahead` pixels short of the lure, looking at it.
  FishRecord Trout(int ahead = 60) const {
    // Favourite picture 40 and class 28 differ from the lure's 1 and 1, so a test of the favourite
    // rule has to set them. With an attention of 200 the fish looks from 66 px ahead, 6 px past a
    // lure at the default 60.
    FishRecord fish;
    fish.x = lure.x - ahead;
    fish.y = lure.y;
    fish.species = 0;
    fish.weight = 30;
    fish.attention = fish.attentionBase = 200;
    fish.favouritePicture = 40;
    fish.favouriteClass = 28;
    fish.active = 1;
    fish.timer = 100;
    return fish;
  }

  LureState lure;
  FishSurroundings around;
  FakeWater water;
};

// The fall of 37856 over 100 steps is about 379 a step: F4 = 84 gives 24056 and 85 gives 23678, a
// drop of 378, inside the 400 allowed.
TEST_F(FishBehaviour, TakeChanceFallsEvenlyWithSkill) {
  EXPECT_EQ(TakeChance(0), 55856);
  EXPECT_EQ(TakeChance(100), 18000);
  for (int f4 = 1; f4 <= 100; ++f4) ASSERT_LT(TakeChance(f4), TakeChance(f4 - 1)) << f4;
  EXPECT_LT(TakeChance(84) - TakeChance(85), 400);  // no jump where the old sum wrapped
  EXPECT_EQ(TakeChance(-5), TakeChance(0));
  EXPECT_EQ(TakeChance(140), TakeChance(100));
}

// Draws map straight to classes: in kind 1 a draw of 6 gives 17 + 6 = 23. Kind 7 is clamped to 2
// and so counts from 24.
TEST_F(FishBehaviour, TheDaysClassWindowByWaterKindAndPreferencesThatSettle) {
  struct Case {
    int waterKind;
    uint16_t draw;
    int hatchClass, width;
  } cases[] = {{0, 0, 1, 16}, {0, 15, 16, 16}, {1, 0, 17, 7}, {1, 6, 23, 7}, {2, 5, 29, 6}, {7, 0, 24, 6}};
  for (const Case& c : cases) {
    ScriptedRandom random({c.draw});
    DailyPreferences day;
    day.p1 = day.p2 = 2;
    DrawClassWindow(day, c.waterKind);
    EXPECT_EQ(day.hatchClass, c.hatchClass) << c.waterKind << " " << c.draw;
    EXPECT_EQ(day.windowStart, c.hatchClass);
    EXPECT_EQ(day.windowWidth, c.width);
    EXPECT_EQ(day.p1, 0);  // drawn again for the new day
  }
  ScriptedRandom random({0, 1, 3, 2});  // random(3): 0 and 1, then 0 again and 2
  DailyPreferences day;
  SettleLurePreferences(day);
  EXPECT_EQ(day.p1, 0);
  EXPECT_EQ(day.p2, 1);
  SettleLurePreferences(day);
  EXPECT_EQ(day.p1, 0);
  EXPECT_EQ(day.p2, 1);  // settled: not drawn again
  SettleLurePreferences(day);
  EXPECT_EQ(day.p1, 2);
}

// The draws are 0, so the score is JudgeLure's alone. At F4 = 40 the plain lure gets 25 because
// its second class 17 lies in the window; a line of 170 takes off 10, and matching the hatch's
// class adds 15. The steelhead loses 35 and gets no window bonus. Below F4 = 30 the floor of 30
// applies and size is not checked.
TEST_F(FishBehaviour, InterestRulesAndSizeFit) {
  struct Case {
    const char* what;
    std::function<void(FishRecord&, LureState&, FishSurroundings&)> setup;
    int interest;
  } cases[] = {
      {"easy skill lifts every noticing fish to 30", [](FishRecord&, LureState&, FishSurroundings&) {}, 30},
      {"the attractor class lies in the day's window", [](FishRecord&, LureState&, FishSurroundings& s) { s.f4 = 40; }, 25},
      {"a heavy line in clear water", [](FishRecord&, LureState&, FishSurroundings& s) { s.f4 = 40, s.lineStrength = 170; }, 15},
      {"the hatch's class itself", [](FishRecord&, LureState&, FishSurroundings& s) { s.f4 = 40, s.hatchClass = 1; }, 40},
      {"one class off the hatch", [](FishRecord&, LureState&, FishSurroundings& s) { s.f4 = 40, s.hatchClass = 2, s.windowStart = 2; }, 35},
      {"the fish's favourite class", [](FishRecord& f, LureState&, FishSurroundings& s) { s.f4 = 40, f.favouriteClass = 1; }, 30},
      {"a choosy steelhead off the hatch", [](FishRecord& f, LureState&, FishSurroundings& s) { s.f4 = 40, f.species = 7, f.animGroup = 1; }, -35},
      {"a large lure for a small fish", [](FishRecord&, LureState& l, FishSurroundings& s) { s.f4 = 40, l.size = 2; }, 0},
      {"a large lure for a 7 lb. fish", [](FishRecord& f, LureState& l, FishSurroundings& s) { s.f4 = 40, l.size = 2, f.weight = 70; }, 25},
      {"a small lure for a 7 lb. fish", [](FishRecord& f, LureState& l, FishSurroundings& s) { s.f4 = 40, l.size = 0, f.weight = 70; }, 0},
      {"a medium lure for a 1 lb. fish", [](FishRecord& f, LureState&, FishSurroundings& s) { s.f4 = 40, f.weight = 10; }, 0},
      {"size fit waits for skill 30", [](FishRecord&, LureState& l, FishSurroundings& s) { s.f4 = 29, l.size = 2; }, 30},
      {"a fresh splash: nothing yet", [](FishRecord&, LureState& l, FishSurroundings&) { l.splash = 2; }, 0},
  };
  // Class 12 is 7 off the hatch class 5 but inside the window 8 .. 14, worth 25. Water kind 0
  // allows 1 .. 7 with this width, so from F4 = 61 the same fly drops to 0.
  const auto fly = [](LureState& l, FishSurroundings& s, int f4) {
    l.fly = true, l.category = 7, l.type = 2, l.size = 8, l.imitationClass = 12, l.secondClass = 0, l.depth = 4;
    s.f4 = f4, s.windowStart = 8, s.windowWidth = 6;
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, 0);
    FishRecord fish = Trout();
    LureState l = lure;
    FishSurroundings sur = around;
    c.setup(fish, l, sur);
    InterestStep(fish, l, sur, 30);
    EXPECT_EQ(fish.interest, c.interest) << c.what;
  }
  // A fly off the hatch: a wary fish (F4 61 and up) wants it in the water kind's window too.
  for (const auto& [f4, interest] : {std::pair{60, 25}, std::pair{61, 0}}) {
    ScriptedRandom random({}, 0);
    FishRecord fish = Trout();
    LureState l = lure;
    FishSurroundings sur = around;
    fly(l, sur, f4);
    InterestStep(fish, l, sur, 30);
    EXPECT_EQ(fish.interest, interest) << "F4 " << f4;
  }
}

// The strike begins within the same step: InterestStep sets nextState and StepFish takes it over
// before it looks for an engaged fish that is not striking. The interest is -15 + 100 = 85, with
// no judging.
TEST_F(FishBehaviour, TheFavouriteLureIsStruckAtOnce) {
  ScriptedRandom random({}, 0);
  FishRecord fish = Trout();
  fish.interest = -15;
  fish.favouritePicture = uint16_t(lure.picture);
  fish.favouriteClass = uint16_t(lure.imitationClass);
  StepFish(fish, lure, around, water);
  EXPECT_EQ(fish.state, kFishStriking);
  EXPECT_EQ(fish.interest, 85);
  EXPECT_EQ(EngagedFish(), &fish);
}

// At F4 = 40 the gain is Random(8), and the fallback draw 9 makes that 1 a frame. A fitting lure
// is judged at 25 and passes 100 on the 76th call. The large lure is judged down to 0 and the dead
// one stays at 25, as neither gains.
TEST_F(FishBehaviour, OnlyAWorkedLureOfTheRightSizeWarmsAChoosyFish) {
  struct Case {
    const char* what;
    int size;
    uint16_t action;
    bool interested;
  } cases[] = {
      {"a worked lure of its size", 1, kLureReeling | kLureWorking, true},
      {"a large lure for a 3 lb. fish", 2, kLureReeling | kLureWorking, false},
      {"a lure lying dead", 1, 0, false},
      {"a lure sinking after a pause", 1, kLureSinking, true},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, 9);
    ResetFishBehaviour();
    FishRecord fish = Trout();
    LureState l = lure;
    l.size = c.size;
    l.action = c.action;
    l.depth = 10;  // under the surface: in winter a lure on it draws nothing
    FishSurroundings sur = around;
    sur.f4 = 40;
    bool chased = false;
    for (int i = 0; i < 200 && !chased; ++i) {
      InterestStep(fish, l, sur, 30);
      chased = fish.nextState == kFishChasing;
    }
    EXPECT_EQ(chased, c.interested) << c.what;
  }
}

// The fish looks from 66 px ahead, so the lure is 84 away, outside the 66 that would allow a
// strike; halved to 42 it would be inside. The draw of 60000 is also over the 30000 for
// forgetting, so the fish keeps its attention.
TEST_F(FishBehaviour, ALongChaseGivesUpInsteadOfWrappingRound) {
  // F4 x 8 + a long timer passes 65535: saturated, nearly every draw gives up.
  ScriptedRandom random({}, 60000);
  FishRecord fish = Trout(150);
  fish.state = fish.nextState = kFishChasing;
  fish.timer = kFishLongAgo;
  fish.attention = 200;
  around.f4 = 100;
  around.lineStrength = 200;  // d is not halved
  StepFish(fish, lure, around, water);
  EXPECT_EQ(fish.state, kFishSwimming);
  EXPECT_EQ(fish.nextState, kFishHolding);
}

// The draws sit on either side of the chance, since a take needs a draw below it. The fish is 8 px
// short at speed 13 and 3 deeper than the lure, so the lure is within reach and the draw alone
// decides.
TEST_F(FishBehaviour, TakeThresholds) {
  struct Case {
    int f4;
    uint16_t draw;
    bool hooked;
  } cases[] = {{100, 17999, true}, {100, 18000, false}, {0, 55855, true}, {0, 55856, false}};
  for (const Case& c : cases) {
    ResetFishBehaviour();
    ResetFight();
    ScriptedRandom random({}, 65535);  // after the take draw: give up
    random.script = {c.draw};
    FishRecord fish = Trout(8);
    fish.state = fish.nextState = kFishStriking;
    fish.speed = 13;
    fish.depth = 3;
    around.f4 = c.f4;
    StepFish(fish, lure, around, water);
    EXPECT_EQ(fish.state == kFishHooked, c.hooked) << "F4 " << c.f4 << " draw " << c.draw;
    if (c.hooked) {
      EXPECT_EQ(fish.jumpFlag, 1);
      EXPECT_EQ(fish.depth, lure.depth);
      EXPECT_EQ(EngagedFish(), &fish);
      EXPECT_TRUE(FightOn());
    }
  }
}

// The caught fish is set back to swimming by hand, so its state no longer shows that it was
// hooked. EndEngagement goes by the engagement's own flag and leaves its speed and attention
// alone, where a free fish gets a new speed and an attention of 0.
TEST_F(FishBehaviour, EndingAnEngagementSendsOnlyAFreeFishOff) {
  ScriptedRandom random({}, 0);
  FishRecord fish = Trout();
  fish.favouritePicture = uint16_t(lure.picture);
  fish.favouriteClass = uint16_t(lure.imitationClass);
  StepFish(fish, lure, around, water);
  ASSERT_EQ(EngagedFish(), &fish);
  EndEngagement();
  EXPECT_EQ(EngagedFish(), nullptr);
  EXPECT_EQ(fish.state, kFishSwimming);
  EXPECT_EQ(fish.roamMode, kRoamFleeing);
  EXPECT_EQ(fish.attention, 0);

  // Hooked, then let go by the fight as a released fish: the engagement's end leaves it be.
  FishRecord caught = Trout(8);
  caught.state = caught.nextState = kFishStriking;
  caught.speed = 13;
  StepFish(caught, lure, around, water);
  ASSERT_EQ(caught.state, kFishHooked);
  caught.state = caught.nextState = kFishSwimming;
  caught.speed = 10;
  EndEngagement();
  EXPECT_EQ(caught.speed, 10);
  EXPECT_EQ(caught.attention, 200);
}

// The hook sets at a slack of 115 - F7 or less: 115, 65 and 15 for F7 of 0, 50 and 100. Frames
// count from 0, so the 50th run frame is frame 49. A slack of 19 is under the 20 a run needs, so
// even F7 = 100 then waits for the 25-frame window.
TEST_F(FishBehaviour, HookSetWindow) {
  struct Case {
    const char* what;
    int f7;
    int slack;
    int frame;       // the frame (0 the take's) on which the window decides
    HookSet result;
  } cases[] = {
      {"a tight line sets the hook at once", 0, 115, 0, HookSet::kSet},
      {"a slack line loses the fish", 0, 116, kHookSetWindow, HookSet::kEscaped},
      {"a lively fish runs before it is gone", 50, 66, kHookRunLimit - 1, HookSet::kEscaped},
      {"a lively fish on a line that is tight enough", 50, 65, 0, HookSet::kSet},
      {"hard: only a taut line", 100, 15, 0, HookSet::kSet},
      {"hard: a little slack that does not run", 100, 19, kHookSetWindow, HookSet::kEscaped},
  };
  for (const Case& c : cases) {
    ResetFishBehaviour();
    SetSkillFactor(Skill(), 6, c.f7);
    FishRecord fish = Trout();
    fish.state = fish.nextState = kFishHooked;
    FightState fight;
    fight.slack = c.slack;
    HookSet result = HookSet::kWaiting;
    int frame = 0;
    for (; frame < 200; ++frame) {
      fight.framesSinceTake = frame;
      result = HookSetStep(fish, fight);
      if (result != HookSet::kWaiting) break;
    }
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(frame, c.frame) << c.what;
    EXPECT_EQ(fish.state == kFishEscaped, c.result == HookSet::kEscaped) << c.what;
  }
}

// The reach is 100 in water kind 0 under sky 0, so a fish 70 px off and 20 deep is frightened and
// one 120 deep is not. A fish that notices the lure flees in InterestStep at a splash of 4 or
// more; one that does not flees in NotInteracting, where a splash of 2 is enough.
TEST_F(FishBehaviour, SplashAndAnglerSpookShallowFish) {
  struct Case {
    const char* what;
    std::function<void(FishRecord&, LureState&, FishSurroundings&)> setup;
    bool flees;
  } cases[] = {
      {"a loud lure lands on a fish", [](FishRecord&, LureState& l, FishSurroundings&) { l.splash = 5; }, true},
      {"a fly lands as softly on it", [](FishRecord&, LureState& l, FishSurroundings&) { l.splash = 3, l.fly = true, l.category = 7; }, false},
      {"a loud lure over a deep fish", [](FishRecord& f, LureState& l, FishSurroundings&) { l.splash = 5, f.depth = 120; }, false},
      {"a loud lure in coloured water", [](FishRecord&, LureState& l, FishSurroundings& s) { l.splash = 5, s.waterKind = 2; }, false},
      {"a fresh splash near a fish not watching", [](FishRecord& f, LureState& l, FishSurroundings&) { l.splash = 2, f.attention = 10; }, true},
      {"the angler walks up to it", [](FishRecord& f, LureState& l, FishSurroundings& s) { l.depth = -1, s.angler = {f.x, f.y + 60}; }, true},
      {"the angler beside a deep fish", [](FishRecord& f, LureState& l, FishSurroundings& s) { l.depth = -1, f.depth = 150, s.angler = {f.x, f.y + 60}; }, false},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, 0);
    ResetFishBehaviour();
    FishRecord fish = Trout(70);
    fish.depth = 20;
    LureState l = lure;
    FishSurroundings sur = around;
    c.setup(fish, l, sur);
    StepFish(fish, l, sur, water);
    EXPECT_EQ(fish.roamMode == kRoamFleeing, c.flees) << c.what;
    if (c.flees) {
      EXPECT_EQ(fish.interest, -500) << c.what;
      EXPECT_EQ(fish.speed, 8) << c.what;
    }
  }
}

// The first fish is 60 px from its lie, within the hold distance of 90, and stops. The second is
// 400 px off and a quarter turn out, more than the eighth at which Roam corrects the course. Both
// rely on species 0 having a holding feature.
TEST_F(FishBehaviour, FishHoldAtTheirLiesAndSwimBackToThem) {
  ScriptedRandom random({}, 0);
  lure.depth = -1;
  water.hasFeature = true;
  water.feature = {500, 500};
  FishRecord near = Trout();
  near.x = 560, near.y = 500, near.state = near.nextState = kFishSwimming, near.speed = 4;
  StepFish(near, lure, around, water);
  EXPECT_EQ(near.state, kFishAtFeature);
  EXPECT_EQ(near.speed, 0);

  FishRecord far = Trout();
  far.x = 900, far.y = 500, far.heading = 16384;
  StepFish(far, lure, around, water);
  EXPECT_EQ(far.state, kFishSwimming);
  EXPECT_EQ(far.heading, 32768);  // turned toward the lie
  EXPECT_EQ(far.x, 900 - 3);      // and on its way at 3 + random(5)
}

// At y = 450 the bottom is 5, under the shallow limit of 10. Of the four points 120 px around, the
// south one at y = 570 reads 60 and the others 5. The 200 further steps of 3 px would carry the
// fish far past the dry land at 700 if Swim did not turn it back.
TEST_F(FishBehaviour, AFishInTheShallowsMakesForDeepWaterAndNeverSwimsAshore) {
  ScriptedRandom random({}, 0);
  lure.depth = -1;
  struct Shelf final : FishWater {
    int Depth(TBPoint at) const override { return at.y < 500 ? 5 : at.y < 700 ? 60 : 0; }
    uint16_t FlowDirection(TBPoint) const override { return 0; }
    int CurrentSpeed(TBPoint) const override { return 0; }
    bool NearestFeature(TBPoint&, uint32_t) const override { return false; }
    int FeaturesNear(TBPoint, int, uint32_t) const override { return 0; }
    TBPoint ViewToWorld(TBPoint v) const override { return v; }
  } shelf;
  FishRecord fish = Trout();
  fish.x = 800, fish.y = 450, fish.depth = 30;
  StepFish(fish, lure, around, shelf);
  EXPECT_EQ(fish.depth, 5);          // no deeper than the water
  EXPECT_EQ(fish.heading, 16384);    // south, where it is deep
  EXPECT_EQ(fish.y, 453);
  for (int i = 0; i < 200; ++i) StepFish(fish, lure, around, shelf);
  EXPECT_LT(fish.y, 700);
}

// F4 is 0 here, so a judged trout starts at 30, gains 0 .. 9 a frame and takes with a chance of
// 55856 in 65536, about 85 in 100. Fixed seeds make the count repeatable, and 14 of 20 leaves room
// for fish that miss.
TEST_F(FishBehaviour, ARetrievedSpinnerDrawsStrikesAtTheEasyLevel) {
  // The lure comes past a holding trout; at the easy level most fish follow, chase and take.
  int hooked = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TBRandomSeed(seed);
    ResetFishBehaviour();
    ResetFight();
    FishRecord fish = Trout();
    fish.x = 1000, fish.y = 1000, fish.heading = 16384, fish.depth = 30;
    fish.attention = fish.attentionBase = 140;
    LureState l = lure;
    l.x = 900, l.y = 1150, l.depth = 20, l.action = kLureReeling | kLureWorking;
    for (int frame = 0; frame < 200 && fish.state < kFishHooked; ++frame) {
      l.x += 3;  // across in front of the fish
      StepFish(fish, l, around, water);
    }
    if (fish.state == kFishHooked) ++hooked;
  }
  EXPECT_GE(hooked, 14);
}

}  // namespace
