// The game's calendar: a broken-down date and time with its own Gregorian arithmetic. It knows no
// time zone and no daylight saving, and normalising cannot fail: any field values carry into the
// next ones and the weekday and the day of the year follow.
#pragma once

#include <cstdint>

struct CalendarTime {
  int second = 0;
  int minute = 0;
  int hour = 0;
  int day = 1;       // of the month, 1 .. 31
  int month = 0;     // 0 .. 11
  int year = 97;     // since 1900
  int weekday = 0;   // 0 Sunday .. 6 Saturday
  int yearDay = 0;   // 0 .. 365
  int daylight = -1; // always undetermined
};

// Carries overflowing (or negative) seconds, minutes, hours, days and months into the next
// fields and recomputes the weekday and the day of the year. Years are kept within
// kCalendarYearLimit of 1900 either way so that nothing overflows.
void NormalizeCalendar(CalendarTime& time);
constexpr int kCalendarYearLimit = 100000;

bool IsLeapYear(int64_t year);                 // full year, e.g. 2000
int DaysInMonth(int64_t year, int month);      // full year, month 0 .. 11
// Days from 1 January 1970 to the given date (full year, month 0 .. 11, day 1 ..), and back.
int64_t DaysFromCivil(int64_t year, int month, int64_t day);
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);
