/*
 * Pins the clock text and the three parts of the day at their edge values.
 */
#include "world/conditions_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ConditionsWindow, TheDialShowsNoonAndMidnightAsTwelve) {
  const struct {
    int hour, minute;
    const char* text;
  } cases[] = {{0, 5, "12:05 AM"}, {9, 30, "9:30 AM"}, {12, 0, "12:00 PM"}, {12, 45, "12:45 PM"},
               {13, 1, "1:01 PM"}, {20, 60, "8:60 PM"}, {23, 59, "11:59 PM"}};
  // Minute 60 is printed as it stands and not carried, so 20 and 60 read 8:60 PM.
  for (const auto& c : cases) EXPECT_EQ(DialTime(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

TEST(ConditionsWindow, ThePartOfTheDayTurnsAtNoonAndAtTheSunsetHour) {
  EXPECT_EQ(PartOfDay(11, 20), 0);
  EXPECT_EQ(PartOfDay(12, 20), 1);
  EXPECT_EQ(PartOfDay(19, 20), 1);
  EXPECT_EQ(PartOfDay(20, 20), 2);
}

}  // namespace
