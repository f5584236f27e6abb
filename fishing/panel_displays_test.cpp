/*
 * Checks the strain bar's arithmetic, its target length, easing and placement, with plain numbers
 * and no buffer or interface.
 */
#include "fishing/panel_displays.h"

#include <gtest/gtest.h>

namespace {

TEST(StrainBar, LengthIsTheGaugesShareOfTheBarLessItsLabels) {
  EXPECT_EQ(StrainBarTarget(96, 0, 0), 0);
  EXPECT_EQ(StrainBarTarget(96, 1000, 1000), 71);
  EXPECT_EQ(StrainBarTarget(96, 1000, 0), 35);
  EXPECT_EQ(StrainBarTarget(96, 5000, -7), 35) << "gauges kept in 0 .. 1000";
  EXPECT_EQ(StrainBarTarget(10, 1000, 1000), 0) << "a bar narrower than its labels";
}

// With steps of a fifth alone the bar would stall at 29 of 33, where the gap of 4 divides to 0.
// The one-pixel steps bring it home in 15 frames, well within the 40 run here.
TEST(StrainBar, EasesAFifthOfTheWayAndSettlesExactly) {
  EXPECT_EQ(EaseStrainBar(0, 50, false), 10);
  EXPECT_EQ(EaseStrainBar(50, 0, false), 40);
  EXPECT_EQ(EaseStrainBar(0, 50, true), 50);
  int shown = 0;
  for (int frame = 0; frame < 40; ++frame) shown = EaseStrainBar(shown, 33, false);
  EXPECT_EQ(shown, 33);
  EXPECT_EQ(EaseStrainBar(33, 33, false), 33);
}

// Length 90 is cut to the span of 70, and 31 splits into 15 on the left and 16 on the right.
TEST(StrainBar, GrowsFromTheEndTheRodPutsTheLoadOn) {
  struct Case {
    int length, rodHeight;
    BarRuns runs;
  };
  const Case cases[] = {{30, 1, {0, 30, 0, 0}},  {30, -1, {40, 70, 0, 0}}, {31, 0, {0, 15, 54, 70}},
                        {90, 1, {0, 70, 0, 0}},  {0, 0, {0, 0, 70, 70}}};
  for (const Case& c : cases) {
    const BarRuns r = StrainBarRuns(c.length, 70, c.rodHeight);
    EXPECT_EQ(r.from1, c.runs.from1) << c.length << " " << c.rodHeight;
    EXPECT_EQ(r.to1, c.runs.to1) << c.length << " " << c.rodHeight;
    EXPECT_EQ(r.from2, c.runs.from2) << c.length << " " << c.rodHeight;
    EXPECT_EQ(r.to2, c.runs.to2) << c.length << " " << c.rodHeight;
  }
}

}  // namespace
