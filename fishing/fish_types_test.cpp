/*
 * Checks the weight-to-length curve at chosen weights and over the whole 16-bit range, and the
 * fallback row for types outside the table.
 */
#include "fishing/fish_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FishLength, FollowsTheCubeRootAndBendsPastThirtyInches) {
  // 150 and 1000 are past the bend: 333 -> 312 and 627 -> 363.
  const struct {
    int weight, length;
  } cases[] = {{0, 0}, {1, 63}, {10, 135}, {20, 170}, {100, 291}, {150, 312}, {200, 322}, {300, 335}, {1000, 363}};
  for (const auto& c : cases) EXPECT_EQ(FishLength(c.weight), c.length) << "weight " << c.weight;
}

TEST(FishLength, NeverShrinksAsTheWeightGrows) {
  int last = 0;
  // This crosses the start of the bend too: a length of 300 stays 300, and 301 becomes 420 - 119 =
  // 301, so there is no step down.
  for (int weight = 0; weight <= 65535; ++weight) {
    const int length = FishLength(weight);
    ASSERT_GE(length, last) << "weight " << weight;
    last = length;
  }
  EXPECT_LT(last, 420);
}

TEST(FishTraits, TypesOutsideTheTableReadAsTheFirst) {
  // Compares addresses: the very same row, not an equal one.
  EXPECT_EQ(&FishTraitsOf(-1), &FishTraitsOf(0));
  EXPECT_EQ(&FishTraitsOf(18), &FishTraitsOf(0));
  EXPECT_EQ(FishTraitsOf(10).smallestWeight, 80);
  EXPECT_EQ(FishTraitsOf(17).animGroup, 4);
  EXPECT_FALSE(FishTraitsOf(6).gameFish);
}

}  // namespace
