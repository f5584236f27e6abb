/*
 * Checks that the generator's sequences repeat after a reset or a seed and that an injected source
 * leaves the table alone. The generator is global, so the tests set its state before drawing.
 */
#include "toolbox/core/tb_random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TBRandom, FirstValueAfterResetIsTheSumOfTheTwoStartEntries) {
  TBRandomReset();
  EXPECT_EQ(TBRandom(), uint16_t(TBRandomSeedValue(24) + TBRandomSeedValue(55)));
  // The second draw works on entries 25 and 0 (the high index wrapped).
  EXPECT_EQ(TBRandom(), uint16_t(TBRandomSeedValue(25) + TBRandomSeedValue(0)));
}

TEST(TBRandom, ResetReplaysTheSameSequence) {
  TBRandomReset();
  // With 200 draws over 56 entries, the replay also covers entries rewritten by earlier draws.
  uint16_t first[200];
  for (uint16_t& v : first) v = TBRandom();
  TBRandomReset();
  for (uint16_t v : first) ASSERT_EQ(TBRandom(), v);
  EXPECT_EQ(TBRandomBelow(0), 0);
  for (int i = 0; i < 100; ++i) ASSERT_LT(TBRandomBelow(7), 7);
}

TEST(TBRandom, SeedsGiveTheirOwnRepeatableSequences) {
  auto draw = [](uint32_t seed) {
    TBRandomSeed(seed);
    std::vector<uint16_t> values(64);
    for (uint16_t& v : values) v = TBRandom();
    return values;
  };
  const auto one = draw(1);
  EXPECT_EQ(draw(1), one);
  EXPECT_NE(draw(2), one);
  TBRandomReset();
  EXPECT_EQ(TBRandom(), uint16_t(TBRandomSeedValue(24) + TBRandomSeedValue(55)));
}

TEST(TBRandom, AnInjectedSourceStandsInUntilRemoved) {
  TBRandomReset();
  const uint16_t first = TBRandom();
  // Rewinds the table so that its next draw is first again, which the last check relies on.
  TBRandomReset();
  uint16_t next = 40000;
  TBRandomSetSource([&next] { return next++; });
  EXPECT_EQ(TBRandom(), 40000);
  EXPECT_EQ(TBRandomBelow(7), 40001 % 7);
  // The source refers to the local next, so it must be removed before this test returns.
  TBRandomSetSource(nullptr);
  EXPECT_EQ(TBRandom(), first) << "the table is where it was";
}
