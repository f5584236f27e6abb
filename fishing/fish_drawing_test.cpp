/*
 * Checks the animation stepping, visibility and drawn length on bare fish records and a made-up
 * layout, so no animation file or screen is needed. The stepping tests call StepFishAnimation as
 * the drawing would, once per frame, and read the outcome back through the record and the
 * ShownDirection and ShownTurn helpers.
 */
#include "fishing/fish_drawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Only the frame counts matter to the stepping; the sequence starts stay zero. The counts differ
// between hover, swim and fast, and a turn takes 4 frames.
FishLayout Layout() {
  FishLayout layout;
  layout.frames = {4, 8, 6, 4, 10, 10, 10};
  return layout;
}

TEST(FishDrawing, ThePictureTurnsThroughTheTurningAnimationTheShortWayRound) {
  const struct {
    const char* what;
    int from, to, speed;
    std::vector<int> kinds;  // the turns played, kind + 1
    int frames;              // until the fish swims on in the new direction
  } cases[] = {
      {"a sixteenth clockwise", 0, 1, 4, {1}, 4},
      {"five clockwise: three, then two", 0, 5, 4, {3, 2}, 8},
      {"two the other way", 4, 2, 4, {5}, 4},
      {"across zero, clockwise", 15, 1, 4, {2}, 4},
      {"half a turn goes clockwise", 3, 11, 4, {3, 3, 2}, 12},
      {"a fast fish turns in half the frames", 3, 11, 12, {3, 3, 2}, 6},
  };
  for (const auto& c : cases) {
    FishRecord fish;
    fish.heading = uint16_t(c.from * 4096);
    fish.speed = uint16_t(c.speed);
    const FishLayout layout = Layout();
    // The first step fixes the shown direction at the starting heading. Without it, the later
    // heading would be taken over at once and no turn would play.
    StepFishAnimation(fish, layout);
    ASSERT_EQ(ShownDirection(fish), c.from) << c.what;
    std::vector<int> kinds;
    int frames = 0;
    // The behaviour sets the heading (and its direction) at once; the picture follows.
    fish.heading = uint16_t(c.to * 4096);
    fish.direction = int16_t(c.to);
    // The limit of 40 ends the loop if a turn never finishes. `frames` counts the steps that left
    // the fish turning: for five clockwise, two turns of 4 frames give 8.
    for (; frames < 40; ++frames) {
      StepFishAnimation(fish, layout);
      if (fish.animSet != kActionTurn) break;
      // Step 0 occurs only when a turn has just begun, so each turn is recorded once.
      if (fish.animStep == 0) kinds.push_back(ShownTurn(fish) + 1);
    }
    EXPECT_EQ(kinds, c.kinds) << c.what;
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(ShownDirection(fish), c.to) << c.what;
    EXPECT_EQ(ShownTurn(fish), -1) << c.what;
    EXPECT_EQ(fish.animSet, c.speed < kFishFastSpeed ? kActionSwim : kActionFast) << c.what;
  }
}

TEST(FishDrawing, TheSetFollowsTheSpeedAndAJumpIsLeftToTheFight) {
  const FishLayout layout = Layout();
  FishRecord fish;
  // 9 and 10 lie on either side of kFishFastSpeed.
  for (const auto& [speed, set] : {std::pair{0, kActionHover}, std::pair{9, kActionSwim}, std::pair{10, kActionFast}}) {
    fish.speed = uint16_t(speed);
    StepFishAnimation(fish, layout);
    EXPECT_EQ(fish.animSet, set) << speed;
  }
  // Movement frames wrap within the set.
  fish.speed = 3;
  for (int f = 0; f < 20; ++f) {
    StepFishAnimation(fish, layout);
    EXPECT_LT(fish.frame, 8);
  }
  fish.state = kFishHookedAtSurface;
  fish.animSet = kActionJump2;
  fish.frame = 6;
  // A heading the picture does not show yet would start a turn, so an unchanged set and frame
  // prove that the step left the fish alone.
  fish.heading = 0x8000;
  StepFishAnimation(fish, layout);
  EXPECT_EQ(fish.animSet, kActionJump2);
  EXPECT_EQ(fish.frame, 6);
  // Back on the line, it swims again.
  fish.state = kFishHooked;
  StepFishAnimation(fish, layout);
  EXPECT_NE(fish.animSet, kActionJump2);
}

TEST(FishDrawing, WithoutATurningAnimationThePictureSnapsToTheHeading) {
  FishLayout layout = Layout();
  // With no turn frames the step must skip turning altogether, or the picture would never reach
  // the heading. 0xA000 is 10 x 4096, hence direction 10.
  layout.frames[kActionTurn] = 0;
  FishRecord fish;
  fish.heading = 0x4000;
  StepFishAnimation(fish, layout);
  fish.heading = 0xA000;
  StepFishAnimation(fish, layout);
  EXPECT_EQ(ShownDirection(fish), 10);
  EXPECT_EQ(fish.animSet, kActionHover);
}

TEST(FishDrawing, DepthAndCloudedWaterHideTheFish) {
  const struct {
    int depth, waterKind, seen;
  } cases[] = {{0, 0, 2}, {99, 0, 2}, {100, 0, 1}, {199, 0, 1}, {200, 0, 0}, {69, 1, 2}, {70, 1, 1}, {40, 2, 1}, {80, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(FishVisibility(c.depth, c.waterKind), c.seen) << c.depth << " in water " << c.waterKind;
}

TEST(FishDrawing, HeavierFishAreDrawnLongerAndSmallKindsSmaller) {
  FishRecord trout, bigTrout, whitefish, king;
  trout.species = 0, trout.weight = 10;
  bigTrout.species = 0, bigTrout.weight = 80;
  whitefish.species = 16, whitefish.weight = 10;
  king.species = 10, king.weight = 400;
  EXPECT_LT(FishDrawnLength(trout), FishDrawnLength(bigTrout));
  EXPECT_LT(FishDrawnLength(whitefish), FishDrawnLength(trout));
  EXPECT_GT(FishDrawnLength(king), FishDrawnLength(bigTrout));
  // The heaviest weight 16 bits can hold must still stay within the longest drawn length.
  king.weight = 65535;
  EXPECT_LE(FishDrawnLength(king), 96);
}

}  // namespace
