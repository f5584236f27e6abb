/*
 * Runs all 65536 possible draws through the picker, so the result does not hang on chance.
 */
#include "fishing/pro_tips.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ProTips, EveryTipComesUpAndTheWeightiestMostOften) {
  std::map<int, int> seen;
  for (unsigned r = 0; r < 65536; ++r) ++seen[PickProTip(r)];
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.begin()->first, kFirstProTipText);
  // Index 8 has weight 1 against 5 for the first.
  EXPECT_GT(seen[kFirstProTipText], seen[kFirstProTipText + 8]);  // reading water over moving on
}

}  // namespace
