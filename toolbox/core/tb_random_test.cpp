#include "toolbox/core/tb_random.h"

#include <gtest/gtest.h>

TEST(TBRandom, FirstValueAfterResetIsTheSumOfTheTwoStartEntries) {
  TBRandomReset();
  EXPECT_EQ(TBRandom(), uint16_t(TBRandomSeedValue(24) + TBRandomSeedValue(55)));
  // The second draw works on entries 25 and 0 (the high index wrapped).
  EXPECT_EQ(TBRandom(), uint16_t(TBRandomSeedValue(25) + TBRandomSeedValue(0)));
}

TEST(TBRandom, ResetReplaysTheSameSequence) {
  TBRandomReset();
  uint16_t first[200];
  for (uint16_t& v : first) v = TBRandom();
  TBRandomReset();
  for (uint16_t v : first) ASSERT_EQ(TBRandom(), v);
  EXPECT_EQ(TBRandomBelow(0), 0);
  for (int i = 0; i < 100; ++i) ASSERT_LT(TBRandomBelow(7), 7);
}
