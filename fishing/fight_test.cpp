#include "fishing/fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fishing/fight_rules.h"
#include "fishing/fish_record.h"
#include "toolbox/core/tb_random.h"
#include "world/skill.h"
#include "world/world_seam.h"

namespace {

constexpr TBPoint kTip{1000, 1000};
constexpr int kStrength = 40;  // a 4 lb. line
constexpr uint16_t kAway = 49152;  // up the view, away from the rod tip

// Deep still water, with shallows west of x = 500.
class StillRiver final : public WorldSeam {
 public:
  int WaterDepth(int32_t x, int32_t) override { return x < 500 ? 2 : 80; }
  void Current(int32_t, int32_t, int, int& dx, int& dy) override { dx = dy = 0; }
};

// Answers the fight from the test's settings and records what it was told.
class ScriptedFight final : public FightWorld {
 public:
  int dragLimit = 32;
  bool fly = false;
  bool music = true;
  HookSet hookSet = HookSet::kWaiting;
  int jumpFrames = 0;
  bool pickUpDone = false;
  bool keep = true;
  uint32_t now = 0;

  std::vector<int> played, stopped;
  std::vector<FightEnd> ends;
  int lineIn = 0, pickUps = 0, kept = 0, announced = 0, backInWater = 0, outOfWater = 0, offered = 0;

  TBPoint RodTip() override { return kTip; }
  TBPoint Angler() override { return {kTip.x, kTip.y + 44}; }
  uint16_t UpTheView() override { return kAway; }
  int LineStrength() override { return kStrength; }
  int DragLimit() override { return dragLimit; }
  bool FlyOn() override { return fly; }
  int CasterGender() override { return 0; }
  uint32_t NowMs() override { return now += 48; }
  void PlaySound(int number, bool) override { played.push_back(number); }
  void StopSound(int number) override { stopped.push_back(number); }
  bool FightMusicOn() override { return music; }
  void ForceFeedbackKick(int) override {}
  HookSet HookSetStep(FishRecord&, const FightState&) override { return hookSet; }
  void EndEngagement() override {}
  int StartJump(FishRecord&, int) override { return jumpFrames; }
  void TakeOutOfWater(FishRecord&) override { ++outOfWater; }
  void PutBackInWater(FishRecord&) override { ++backInWater; }
  void StartPickUp() override { ++pickUps; }
  bool PickUpDone() override { return pickUpDone; }
  bool OfferCatch(const FishRecord&) override {
    ++offered;
    return keep;
  }
  void KeepFish(FishRecord&) override { ++kept; }
  void AnnounceCatch(const FishRecord&) override { ++announced; }
  void ShowFightEnd(FightEnd end, const FishRecord&) override { ends.push_back(end); }
  void LureLost() override {}
  void LineIn() override { ++lineIn; }

  int Played(int number) const { return int(std::count(played.begin(), played.end(), number)); }
};

class FightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFight();
    InstallWorldSeam(&river_);
    SetSkillLevel(Skill(), 0);
    // Even draws: no runs, no second wind, speeds one below their mark.
    TBRandomSetSource([] { return uint16_t(30000); });
  }
  void TearDown() override {
    TBRandomSetSource(nullptr);
    InstallWorldSeam(nullptr);
    ResetFight();
  }

  // A trout of `weight` tenths hooked `distance` pixels up the view from the rod tip, swimming
  // away at `speed`, with `slack` pixels more line out than the straight line takes.
  FishRecord& Hook(int weight, int distance, int speed, int slack = 0) {
    fish_ = FishRecord{};
    fish_.species = 0;
    fish_.animGroup = 0;
    fish_.weight = uint16_t(weight);
    fish_.x = kTip.x;
    fish_.y = kTip.y - distance;
    fish_.heading = kAway;
    fish_.speed = uint16_t(speed);
    fish_.stamina = 1000;
    HookFish(fish_);
    TheFight().lineOut = distance + ExtraLength(0) + slack;
    return fish_;
  }

  void Frame(bool reel = false, int reelSpeed = 5, TBPoint pointer = {0, 0}, bool pointerValid = false) {
    if (reel) SetReelHeld(true);
    FightInput input;
    input.reelSpeed = reelSpeed;
    input.lureInWater = lineInWater_;
    input.pointer = pointer;
    input.pointerValid = pointerValid;
    FightStep(world_, input);
  }

  StillRiver river_;
  ScriptedFight world_;
  FishRecord fish_;
  bool lineInWater_ = true;
};

TEST_F(FightTest, ReelRisesToItsSpeedAndFallsWithItsSound) {
  FightInput input;
  input.lureInWater = true;
  input.castLineOut = 500;
  input.reelSpeed = 0;  // an unset option reels at the slowest speed
  for (int i = 0; i < 3; ++i) {
    SetReelHeld(true);
    FightStep(world_, input);
  }
  EXPECT_EQ(TheFight().reelSpeed, 1);
  EXPECT_EQ(TheFight().reelRate, 1);
  input.reelSpeed = 4;
  std::vector<int> rates;
  for (int i = 0; i < 5; ++i) {
    SetReelHeld(true);
    FightStep(world_, input);
    rates.push_back(TheFight().reelRate);
  }
  for (int i = 0; i < 5; ++i) {
    FightStep(world_, input);
    rates.push_back(TheFight().reelRate);
  }
  EXPECT_EQ(rates, (std::vector<int>{2, 3, 4, 4, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(world_.Played(kSoundReelLure), 1);
  EXPECT_EQ(std::count(world_.stopped.begin(), world_.stopped.end(), kSoundReelLure), 1);
  // The line the reel took in: 3 at speed 1, then 2 + 3 + 4 x 3 + 3 + 2 + 1.
  EXPECT_EQ(TheFight().lineOut, 500 - 3 - 23);
}

TEST_F(FightTest, RetrieveEndsTheCastWhenTheLineIsIn) {
  world_.fly = true;
  FightInput input;
  input.lureInWater = true;
  input.castLineOut = 40;
  input.reelSpeed = 9;
  int frames = 0;
  while (world_.lineIn == 0 && frames < 100) {
    SetReelHeld(true);
    FightStep(world_, input);
    ++frames;
  }
  EXPECT_EQ(world_.lineIn, 1);
  EXPECT_EQ(frames, 9);  // 1 + 2 + .. + 8 = 36 leaves 4; the ninth turn takes it below 3
  EXPECT_EQ(world_.Played(kSoundReelFly), 1);
  EXPECT_EQ(TheFight().lineOut, 0);
}

TEST_F(FightTest, HeavyFishSlipsTheDragAndTheLineHolds) {
  Hook(50, 200, 10);  // pulls 10 x 160 / 2 = 800 against a drag slipping at 96
  for (int i = 0; i < 60; ++i) Frame();
  // The drag gave line as fast as the fish swam: it is 600 pixels farther and never held back.
  EXPECT_EQ(fish_.y, kTip.y - 800);
  EXPECT_GE(TheFight().lineOut, 800 + ExtraLength(0));
  EXPECT_LE(TheFight().lineOut, 800 + ExtraLength(0) + 100);
  EXPECT_GE(world_.Played(kSoundDragLure), 20);
  EXPECT_TRUE(world_.ends.empty());
  EXPECT_EQ(TheFight().strain, 0);
}

TEST_F(FightTest, DragAtTheLineStrengthNeverSlipsAndTheLineBreaks) {
  for (const int drag : {kStrength, kStrength * 999 / 100}) {
    ResetFight();
    world_ = ScriptedFight{};
    world_.dragLimit = drag;
    Hook(50, 200, 10);
    int frames = 0;
    while (world_.ends.empty() && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, kStrainBreak) << "drag " << drag;
    EXPECT_EQ(world_.Played(kSoundDragLure), 0);
    EXPECT_EQ(world_.Played(kSoundLineBreak), 1);
    ASSERT_EQ(world_.ends.size(), 1u);
    EXPECT_EQ(world_.ends[0], FightEnd::kLineBroke);
    EXPECT_EQ(fish_.state, kFishEscaped);
    EXPECT_EQ(TheFight().rodGauge, kGaugeMax);
    EXPECT_EQ(TheFight().lineGauge, kGaugeMax);
    EXPECT_FALSE(FightOn());
    EXPECT_EQ(world_.lineIn, 1);
  }
}

TEST_F(FightTest, StrainGrowsFasterAtHighReelSpeeds) {
  world_.dragLimit = kStrength;
  for (const auto& [speed, step] : {std::pair{9, 5}, std::pair{5, 1}, std::pair{2, 1}}) {
    ResetFight();
    Hook(50, 200, 10);
    Frame(false, speed);
    Frame(false, speed);
    EXPECT_EQ(TheFight().strain, 2 * step) << "reel speed " << speed;
  }
}

TEST_F(FightTest, AnEmptySpoolLeavesTwoLoadedFramesToTheBreak) {
  Hook(50, 200, 10);
  TheFight().lineOut = kLineOutMax - 10;
  fish_.y = kTip.y - (kLineOutMax - 10 - ExtraLength(0));
  Frame();
  EXPECT_EQ(TheFight().lineOut, kLineOutMax);
  EXPECT_GE(TheFight().strain, 38);
  Frame();
  EXPECT_TRUE(world_.ends.empty());
  Frame();
  ASSERT_EQ(world_.ends.size(), 1u);
  EXPECT_EQ(world_.ends[0], FightEnd::kLineBroke);
}

TEST_F(FightTest, TheHookSetCallsOutAndStartsTheMusic) {
  Hook(10, 200, 6);
  Frame();
  EXPECT_EQ(world_.Played(kSoundExclaimMan), 0);
  world_.hookSet = HookSet::kSet;
  Frame();
  EXPECT_EQ(world_.Played(kSoundExclaimMan), 1);
  EXPECT_EQ(world_.Played(kMusicFight), 1);
  EXPECT_TRUE(TheFight().hookSet);
  // Each fish after gets the next of the seven calls; without the music option none plays.
  world_.music = false;
  for (int k = 1; k <= kExclamations; ++k) {
    fish_.state = kFishSwimming;  // off the hook: the fight ends
    Frame();
    ASSERT_FALSE(FightOn());
    world_.played.clear();
    Hook(10, 200, 6);
    Frame();
    EXPECT_EQ(world_.Played(kSoundExclaimMan + k % kExclamations), 1) << k;
    EXPECT_EQ(world_.Played(kMusicFight), 0);
  }
}

TEST_F(FightTest, AFishThatSlipsTheHookSetGetsAway) {
  Hook(20, 200, 6);
  world_.hookSet = HookSet::kEscaped;
  Frame();
  ASSERT_EQ(world_.ends.size(), 1u);
  EXPECT_EQ(world_.ends[0], FightEnd::kGotAway);
  EXPECT_FALSE(FightOn());
}

TEST_F(FightTest, TheShallowsHoldTheFishUntilItTearsFree) {
  Hook(20, 10, 6);
  fish_.x = 502;
  fish_.heading = 32768;  // west, into the shallows
  TheFight().lineOut = 1000;
  int frames = 0;
  while (world_.ends.empty() && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 25);
  EXPECT_EQ(fish_.x, 502);
  EXPECT_EQ(world_.ends[0], FightEnd::kGotAway);

  // A fighting fish turns away from the bank and stays on.
  ResetFight();
  world_ = ScriptedFight{};
  world_.hookSet = HookSet::kSet;
  Hook(20, 10, 6);
  fish_.x = 502;
  fish_.heading = 32768;
  TheFight().lineOut = 1000;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(world_.ends.empty());
  EXPECT_GE(fish_.x, 500);
}

TEST_F(FightTest, ThePointerRaisesLowersAndLeansTheRod) {
  TheFight().rodHeight = 1;  // left over from the last fish
  TheFight().rodSide = 1;
  Hook(10, 200, 6);
  struct Step {
    TBPoint pointer;
    int height, side;
  };
  // From where the pointer was when the fish took, 64 pixels a step; each step moves the mark.
  // One step a frame, however far the pointer went.
  const Step steps[] = {{{300, 300}, 0, 0},   {{300, 240}, 0, 0},   {{300, 236}, 1, 0},  {{300, 100}, 1, 0},
                        {{300, 300}, 0, 0},   {{300, 364}, -1, 0},  {{236, 364}, -1, -1}, {{400, 364}, -1, 0},
                        {{470, 364}, -1, 1}};
  for (const Step& step : steps) {
    Frame(false, 5, step.pointer, true);
    EXPECT_EQ(TheFight().rodHeight, step.height) << step.pointer.x << "," << step.pointer.y;
    EXPECT_EQ(TheFight().rodSide, step.side) << step.pointer.x << "," << step.pointer.y;
  }
  // Rod low, leaning right, the fish straight ahead (up the view): a quarter off the lowered drag.
  EXPECT_EQ(TheFight().dragLimit, FrameDragLimit(world_.dragLimit, -1, 1, kAway));
  EXPECT_EQ(TheFight().extraLength, ExtraLength(-1));
}

TEST_F(FightTest, LeavingTheViewSilencesTheReelAndTheFight) {
  world_.hookSet = HookSet::kSet;
  Hook(10, 200, 6);
  Frame(true);
  ASSERT_EQ(world_.Played(kSoundReelLure), 1);
  LeaveFight(world_);
  for (const int n : {kSoundReelLure, kSoundReelFly, kMusicFight, kStrainSoundFirst, kSoundLineBreak}) {
    EXPECT_EQ(std::count(world_.stopped.begin(), world_.stopped.end(), n), 1) << n;
  }
  EXPECT_FALSE(FightOn());
  EXPECT_EQ(TheFight().reelRate, 0);
  // Nothing was going on: nothing to stop.
  world_.stopped.clear();
  LeaveFight(world_);
  EXPECT_TRUE(world_.stopped.empty());
}

TEST_F(FightTest, AFishIsLostWhenTheLineLeavesTheWater) {
  Hook(10, 200, 6);
  lineInWater_ = false;
  Frame();
  ASSERT_EQ(world_.ends.size(), 1u);
  EXPECT_EQ(world_.ends[0], FightEnd::kGotAway);
  EXPECT_FALSE(FightOn());
}

TEST_F(FightTest, LandedOnlyOnceTheReelStops) {
  world_.hookSet = HookSet::kSet;
  Hook(15, 10, 0);
  fish_.stamina = 0;
  TheFight().lineOut = 30;
  for (int i = 0; i < 30 && TheFight().lineOut > 12; ++i) Frame(true, 1);
  ASSERT_EQ(TheFight().lineOut, 12);
  Frame(true, 1);
  EXPECT_EQ(world_.pickUps, 0);  // line out 11, but the reel still turns
  Frame(false, 1);
  EXPECT_EQ(world_.pickUps, 1);
  EXPECT_EQ(fish_.state, kFishBeingLanded);
  EXPECT_EQ(world_.outOfWater, 1);
  Frame();
  EXPECT_EQ(world_.offered, 0);  // the pick-up still plays
  world_.pickUpDone = true;
  Frame();
  EXPECT_EQ(world_.offered, 1);
  EXPECT_EQ(world_.announced, 1);
  EXPECT_EQ(world_.kept, 1);
  EXPECT_EQ(fish_.state, kFishLanded);
  EXPECT_FALSE(FightOn());
}

TEST_F(FightTest, AReleasedFishSwimsOff) {
  world_.hookSet = HookSet::kSet;
  world_.keep = false;
  world_.pickUpDone = true;
  Hook(15, 0, 0);
  fish_.stamina = 0;
  TheFight().lineOut = 10;
  Frame();
  Frame();
  EXPECT_EQ(world_.offered, 1);
  EXPECT_EQ(world_.kept, 0);
  EXPECT_EQ(world_.announced, 0);
  EXPECT_EQ(world_.backInWater, 1);
  EXPECT_EQ(fish_.state, kFishSwimming);
  EXPECT_EQ(fish_.speed, 10);
  EXPECT_EQ(fish_.roamMode, kRoamFleeing);
  EXPECT_EQ(fish_.active, 1);
}

TEST_F(FightTest, ATiredFishOnASlackLineStaysPut) {
  world_.hookSet = HookSet::kSet;
  Hook(20, 200, 6, 40);
  fish_.stamina = 0;
  Frame();  // the hook is set; from now the slack is 40
  const FishRecord after = fish_;
  Frame();
  EXPECT_EQ(fish_.x, after.x);
  EXPECT_EQ(fish_.y, after.y);
  EXPECT_EQ(fish_.heading, after.heading);
  EXPECT_EQ(fish_.speed, 0);
}

TEST_F(FightTest, AJumpOnASlackLineThrowsTheHook) {
  world_.hookSet = HookSet::kSet;
  world_.jumpFrames = 3;
  Hook(20, 200, 6, 80);
  fish_.depth = 2;
  fish_.stamina = 0;
  Frame();
  EXPECT_EQ(fish_.state, kFishHookedAtSurface);
  EXPECT_EQ(world_.Played(kSoundFishJump), 1);
  for (int i = 0; i < 3 && world_.ends.empty(); ++i) Frame();
  // Slack 80 is above 45, and a draw of 30000 mod 4048 = 1664 is not at most 25: still on.
  EXPECT_TRUE(world_.ends.empty());
  EXPECT_EQ(fish_.state, kFishHooked);
  EXPECT_GE(fish_.counter, 60);
}

}  // namespace
