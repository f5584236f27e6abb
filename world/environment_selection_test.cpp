/*
 * Checks the list lookup and the month stepping with literal inputs, which need no open screen, no
 * resources and no river record.
 */
#include "world/environment_selection.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvironmentSelection, ListItemsCountFromZeroAndStopAtTheSemicolon) {
  const char* list = "Clear,Partly Cloudy,Overcast;ignored";
  EXPECT_EQ(ListItem(list, 0), "Clear");
  EXPECT_EQ(ListItem(list, 2), "Overcast");
  EXPECT_EQ(ListItem(list, 3), "");
  EXPECT_EQ(ListItem(list, -1), "");
  EXPECT_EQ(ListItem("", 0), "");
  EXPECT_EQ(ListItem("One", 0), "One");
}

TEST(EnvironmentSelection, TheMonthSkipsMonthsWithNothingInSeason) {
  // Bits 3, 4 and 9 are April, May and October, as months count from January = 0.
  const unsigned spring_and_autumn = (1u << 3) | (1u << 4) | (1u << 9);
  EXPECT_EQ(SteppedSeasonMonth(4, 1, spring_and_autumn), 9);
  EXPECT_EQ(SteppedSeasonMonth(9, 1, spring_and_autumn), 3);  // wraps past December
  EXPECT_EQ(SteppedSeasonMonth(3, -1, spring_and_autumn), 9);
  EXPECT_EQ(SteppedSeasonMonth(0, 1, 1u << 0), 0);  // only this month: it stays
  EXPECT_EQ(SteppedSeasonMonth(5, -1, 0), 5);       // nothing at all: no change, no endless loop
}

}  // namespace
