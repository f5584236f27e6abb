/*
 * Checks the calendar arithmetic in three ways: against a naive day-by-day walk over two
 * centuries, against hand-worked carries, and with fields at the ends of the int range, where only
 * the bounds of the result are asserted.
 */
#include "world/calendar.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Walks day by day with nothing but month lengths, as a check of the era arithmetic.
TEST(Calendar, EveryDayFrom1901To2099AgreesWithASimpleDayCount) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = 1901, month = 0, day = 1, weekday = 2, year_day = 0;  // 1 January 1901: a Tuesday
  for (int n = 0; year <= 2099; ++n) {
    CalendarTime t;
    // The date is always given as a day of January 1901, so day numbers far beyond 31 must carry
    // through months and years: n = 365 has to come out as 1 January 1902.
    t.year = 1, t.month = 0, t.day = 1 + n;
    NormalizeCalendar(t);
    ASSERT_EQ(t.year + 1900, year) << n;
    ASSERT_EQ(t.month, month) << n;
    ASSERT_EQ(t.day, day) << n;
    ASSERT_EQ(t.weekday, weekday) << n;
    ASSERT_EQ(t.yearDay, year_day) << n;
    ASSERT_EQ(DaysFromCivil(year, month, day) - DaysFromCivil(1901, 0, 1), n);
    // Division by 4 is enough in this span, since 2000 is a leap year and 1900 and 2100 lie
    // outside it.
    const int length = kLengths[month] + (month == 1 && year % 4 == 0 ? 1 : 0);
    weekday = (weekday + 1) % 7;
    ++year_day;
    if (++day > length) {
      day = 1;
      if (++month == 12) month = 0, ++year, year_day = 0;
    }
  }
}

TEST(Calendar, FieldsCarryBothWaysAndTheCentury) {
  struct Case {
    CalendarTime in;
    int year, month, day, hour, minute, second;
  };
  auto at = [](int y, int mo, int d, int h, int mi, int s) {
    CalendarTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return t;
  };
  // In the last row day 366 of 1997 is 1 January 1998, and 72 hours add three days, giving the
  // 4th.
  const Case cases[] = {
      {at(97, 0, 1, 5, 60 + 31, 0), 97, 0, 1, 6, 31, 0},     // minute past the hour carries
      {at(97, 0, 1, 0, 0, -1), 96, 11, 31, 23, 59, 59},       // back into the year before
      {at(100, 1, 29, 0, 0, 0), 100, 1, 29, 0, 0, 0},        // 2000 is a leap year
      {at(200, 1, 29, 0, 0, 0), 200, 2, 1, 0, 0, 0},         // 2100 is not
      {at(97, 13, 1, 0, 0, 0), 98, 1, 1, 0, 0, 0},           // month 13 is February next year
      {at(97, -1, 1, 0, 0, 0), 96, 11, 1, 0, 0, 0},
      {at(97, 0, 365 + 1, 24 * 3, 0, 0), 98, 0, 4, 0, 0, 0}, // 1997 has 365 days
  };
  for (const Case& c : cases) {
    CalendarTime t = c.in;
    NormalizeCalendar(t);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.daylight, -1);
  }
}

TEST(Calendar, ExtremeFieldsNormaliseWithinTheLimits) {
  CalendarTime t;
  // Every field carries at its largest, so sums done in int would overflow.
  t.year = INT_MAX, t.month = INT_MAX, t.day = INT_MAX, t.hour = INT_MAX, t.minute = INT_MAX, t.second = INT_MAX;
  NormalizeCalendar(t);
  // One year of slack is allowed beyond the limit, as the day carry comes on top of the year.
  EXPECT_LE(t.year, kCalendarYearLimit + 1);
  CalendarTime low;
  low.year = INT_MIN, low.month = INT_MIN, low.day = INT_MIN, low.hour = INT_MIN;
  NormalizeCalendar(low);
  EXPECT_GE(low.year, -kCalendarYearLimit - 1);
  for (const CalendarTime& r : {t, low}) {
    EXPECT_TRUE(r.month >= 0 && r.month <= 11);
    EXPECT_TRUE(r.day >= 1 && r.day <= 31);
    EXPECT_TRUE(r.weekday >= 0 && r.weekday <= 6);
    EXPECT_TRUE(r.yearDay >= 0 && r.yearDay <= 365);
  }
}

}  // namespace
