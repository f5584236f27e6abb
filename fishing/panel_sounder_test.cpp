/*
 * Checks the sounder's column ring with its depth scale, and the text for depths in feet, without
 * drawing anything.
 */
#include "fishing/panel_sounder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sounder, TheTraceScrollsAndItsScaleFollowsTheDeepestBottom) {
  SounderTrace trace;
  EXPECT_EQ(trace.Scale(), kSounderShallowestScale);
  // Fills the ring exactly once, with bottoms 10 to 85, so the next push replaces the 10.
  for (int i = 0; i < kSounderColumns; ++i) trace.Push({10 + i, -1, 0, {}});
  EXPECT_EQ(trace.At(0).bottom, 10);
  EXPECT_EQ(trace.Newest().bottom, 10 + kSounderColumns - 1);
  trace.Push({200, 40, 0, {}});
  EXPECT_EQ(trace.At(0).bottom, 11) << "the oldest column left";
  EXPECT_EQ(trace.Newest().lure, 40);
  EXPECT_EQ(trace.Scale(), 240) << "200 and a fifth, rounded up to a foot";
  trace.Push({205, -1, 0, {}});
  // 205 + 41 = 246, which rounds up to 252.
  EXPECT_EQ(trace.Scale(), 252);
}

TEST(Sounder, DepthsReadInFeet) {
  // Tenths are cut, not rounded: 40 units give 400 / 12 = 33, shown as 3.3.
  const std::pair<int, const char*> cases[] = {{0, "0.0 ft"}, {12, "1.0 ft"}, {18, "1.5 ft"}, {40, "3.3 ft"}, {-5, "0.0 ft"}, {300, "25.0 ft"}};
  for (const auto& [depth, text] : cases) {
    char feet[16];
    FormatFeet(depth, feet);
    EXPECT_EQ(std::string(feet), text) << depth;
  }
}

}  // namespace
