/*
 * Converts between dates and day counts and uses that to normalise a broken-down time.
 * NormalizeCalendar settles month and year first, since the length of a month depends on them,
 * then turns the date into a day number, adds the days carried from the clock and converts back.
 */
#include "world/calendar.h"

#include <algorithm>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Plain division rounds toward zero, which is wrong before the epoch. For month -1, -1 / 12 gives
// 0 but FloorDiv gives -1 and FloorMod 11: December of the year before.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  month = std::clamp(month, 0, 11);
  return month == 1 && IsLeapYear(year) ? 29 : kDays[month];
}

// Counted in eras of 400 years from 1 March, so that the leap day ends a year.
int64_t DaysFromCivil(int64_t year, int month, int64_t day) {
  const int64_t m = month + 1;  // 1 .. 12
  const int64_t y = m <= 2 ? year - 1 : year;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Months count from March as 0, and the division yields the days before each: April is 1, (153 +
  // 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  month = int(m - 1);
  year = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

void NormalizeCalendar(CalendarTime& time) {
  const int64_t months = int64_t(time.year) * 12 + time.month;
  int64_t year = 1900 + FloorDiv(months, 12);
  const int month = int(FloorMod(months, 12));
  year = std::clamp<int64_t>(year, 1900 - kCalendarYearLimit, 1900 + kCalendarYearLimit);
  // Widened before multiplying, because a large hour times 3600 would overflow an int.
  const int64_t seconds = int64_t(time.hour) * 3600 + int64_t(time.minute) * 60 + time.second;
  int64_t days = DaysFromCivil(year, month, 1) + (int64_t(time.day) - 1) + FloorDiv(seconds, kSecondsPerDay);
  const int64_t limit = DaysFromCivil(1900 + kCalendarYearLimit, 11, 31);
  days = std::clamp(days, -limit, limit);
  const int64_t of_day = FloorMod(seconds, kSecondsPerDay);

  int new_month = 0;
  int new_day = 1;
  CivilFromDays(days, year, new_month, new_day);
  time.year = int(year - 1900);
  time.month = new_month;
  time.day = new_day;
  time.hour = int(of_day / 3600);
  time.minute = int(of_day / 60 % 60);
  time.second = int(of_day % 60);
  time.weekday = int(FloorMod(days + 4, 7));  // 1 January 1970 was a Thursday
  // CivilFromDays has just rewritten year, so this counts from the final year's 1 January.
  time.yearDay = int(days - DaysFromCivil(year, 0, 1));
  time.daylight = -1;
}
