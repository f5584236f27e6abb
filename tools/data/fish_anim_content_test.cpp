/*
 * Runs the step that builds the fish animations and inspects what it produced. The fixture runs
 * AddFishAnimations before each test, and the tests then load the results by name. They compare
 * the groups' sequence layout with that of group 0, measure where the drawn pixels lie in each
 * hover direction, and look at which palette indices the frames use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fishing/fish_drawing.h"
#include "fishing/fish_record.h"
#include "fishing/fish_types.h"
#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddFishAnimations(DataSet& data);

namespace {

class FishArt : public ArtStepTest {
 protected:
  void SetUp() override {
    ArtStepTest::SetUp();
    RunStep(AddFishAnimations);
  }
};

int SequencesOf(int action) { return action == kActionTurn ? kFishTurnSequences : kFishMovementSequences; }

TEST_F(FishArt, EveryGroupHasTheSequencesOfTheFirst) {
  for (int action = 0; action < kFishActions; ++action) {
    TBAnim* first = Load(FishAnimationName(0, action));
    ASSERT_NE(first, nullptr) << FishAnimationName(0, action);
    ASSERT_EQ(first->SequenceCount(), SequencesOf(action)) << FishAnimationName(0, action);
    EXPECT_GT(first->FrameCount(1), 0);
    for (int group = 1; group < kFishGroups; ++group) {
      TBAnim* anim = Load(FishAnimationName(group, action));
      // The last group has no files for kActionJump1 and the actions after it, so null is the
      // expected result there; the continue keeps it from being dereferenced.
      if (action >= kActionJump1 && group == kFishGroups - 1) {
        EXPECT_EQ(anim, nullptr) << "the last group does not jump";
        continue;
      }
      ASSERT_NE(anim, nullptr) << FishAnimationName(group, action);
      ASSERT_EQ(anim->SequenceCount(), first->SequenceCount()) << FishAnimationName(group, action);
      // Sequences count from 1, so the last one is SequenceCount() itself.
      for (int s = 1; s <= anim->SequenceCount(); ++s) {
        EXPECT_EQ(anim->FirstFrame(s), first->FirstFrame(s)) << FishAnimationName(group, action) << " sequence " << s;
        EXPECT_EQ(anim->FrameCount(s), first->FrameCount(s)) << FishAnimationName(group, action) << " sequence " << s;
      }
    }
  }
  TBAnim* strike = Load("strike.anm");
  ASSERT_NE(strike, nullptr);
  EXPECT_GT(strike->FrameCount(1), 3);
}

// Where the fish's body lies from the frame's middle: the head and shoulders outweigh the tail,
// so its middle of mass lies ahead along the heading.
struct Mass {
  double x = 0, y = 0;
  int pixels = 0;
};
Mass MassOf(TBAnim& anim, int frame) {
  const std::vector<uint8_t> pixels = DrawnFrame(anim, frame);
  Mass m;
  // The centre is taken from the width alone and used for both axes, so the frames must be square.
  const double c = (anim.Width() - 1) / 2.0;
  for (int y = 0; y < anim.Height(); ++y)
    for (int x = 0; x < anim.Width(); ++x)
      if (pixels[size_t(y * anim.Width() + x)] != 0) {
        m.x += x - c;
        m.y += y - c;
        ++m.pixels;
      }
  // A frame with nothing drawn keeps a mean of 0, 0 instead of dividing by zero; the direction
  // test then fails on it.
  if (m.pixels > 0) m.x /= m.pixels, m.y /= m.pixels;
  return m;
}

TEST_F(FishArt, EachDirectionPointsItsWay) {
  for (int group = 0; group < kFishGroups; ++group) {
    TBAnim* hover = Load(FishAnimationName(group, kActionHover));
    ASSERT_NE(hover, nullptr);
    for (int d = 0; d < kFishMovementSequences; ++d) {
      const Mass m = MassOf(*hover, hover->FirstFrame(d + 1));
      // Each step of d is a sixteenth of a full turn, with y growing downward. For d = 4 the angle
      // is 90 degrees, so ahead becomes m.y and aside becomes -m.x: the mass must lie below the
      // middle and hardly off to either side.
      const double angle = 2 * M_PI * d / 16;
      const double ahead = m.x * std::cos(angle) + m.y * std::sin(angle);
      const double aside = -m.x * std::sin(angle) + m.y * std::cos(angle);
      EXPECT_GT(ahead, 0.8) << "group " << group << " direction " << d;
      EXPECT_LT(std::fabs(aside), 1.0) << "group " << group << " direction " << d;
      EXPECT_GT(m.pixels, kFishArtLength * kFishArtLength / 12) << "group " << group;
    }
  }
}

TEST_F(FishArt, TheFishAreDrawnInFishColoursAndTheSplashInFoam) {
  using namespace palette_plan;
  TBAnim* trout = Load(FishAnimationName(0, kActionSwim));
  TBAnim* strike = Load("strike.anm");
  ASSERT_TRUE(trout && strike);
  for (int index : IndicesUsed(DrawnFrame(*trout, 3)))
    EXPECT_TRUE(index == 0 || (index >= kFish.first && index <= kFish.Last()) || IsWater(index)) << index;
  for (int index : IndicesUsed(DrawnFrame(*strike, 2)))
    EXPECT_TRUE(index == 0 || (index >= kGlint.first && index <= kGlint.Last())) << index;
  // The tail beats: the frames of a swimming sequence differ.
  EXPECT_NE(DrawnFrame(*trout, trout->FirstFrame(1)), DrawnFrame(*trout, trout->FirstFrame(1) + 2));
}

}  // namespace
