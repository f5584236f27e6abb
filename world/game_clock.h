// The game clock: the calendar date and time of the fishing day, its sunrise, sunset and playing
// hours, the advance of game time with the frames and with travel, the end-of-day check-in and
// the "changed" flag of saved games. Times of day are compared as minutes since midnight; a
// sunset minute may read 60 (20:60 is 21:00).
#pragma once

#include <cstdint>

#include "world/calendar.h"

struct HourMinute {
  int hour = 0;
  int minute = 0;
  int Minutes() const { return hour * 60 + minute; }
};

struct DayFigures {
  HourMinute sunrise{5, 30};
  HourMinute sunset{21, 0};
  HourMinute playStart{8, 0};
  HourMinute playEnd{17, 0};
  HourMinute dayStart{8, 0};  // the play start, kept to restart the day
  int fraction = 0;           // hundredths of a second carried between ticks, 0 .. 99
  bool running = false;
  bool checkInPosted = false;
};


const CalendarTime& GameCalendar();
const DayFigures& TheDayFigures();
// Back to the state at start-up: 1997, the default day figures, the clock stopped.
void ResetGameClock();

// A 0 argument lets the function choose. year is a full year (two-digit years are read as
// 1997 .. 2096), month 1 .. 12, weekday 1 Sunday .. 7 Saturday, day 1 .. 31.
void InitCalendar(int year, int month, int weekday, int day);
// Hour 0 .. 23; other hours are ignored.
void SetTimeOfDay(int hour, int minute);
// Month 1 .. 12: the day of the month is cut to 28. Other months are ignored.
void SetMonth(int month);
// Day times from a saved game or a peer, each clamped (hours 0 .. 23, minutes 0 .. 59, the
// sunset minute up to 60, sunset after sunrise) so that nothing derived from them can fail.
void SetDayTimes(HourMinute playStart, HourMinute playEnd, HourMinute sunset, HourMinute sunrise);

struct GameDateTime {
  int16_t year;  // since 1900
  int16_t month; // 1 .. 12
  int16_t weekday;
  int16_t day;
  int16_t hour;
  int16_t minute;
  int16_t second;
};
GameDateTime GetDateTime();
uint32_t MonthBit();  // 1 << month (0 .. 11)
int Season();         // 0 winter .. 3 autumn
bool IsMidday();
bool IsPastPlayEnd();

// Hundredths of a second of game time per frame: 50, or 50 x the day length in a network game.
int TimePerFrame();
// Advances game time while the clock runs; returns the check-in posted flag.
bool Tick(int hundredths);
// Called once per second of game time or more, while the clock runs (the hatch re-check).
void SetClockSecondListener(void (*listener)());

void GameClockSetRunning(bool running);
bool GameClockRunning();
// Stops the clock and takes its window down: the trip is over.
void GameClockEndTrip();
// Shows the clock's state in its window, when the window is up.
void GameClockRefresh();
void GameClockRedraw();
void GameClockTimeOfDay(int& hour, int& minute);
// The travel rules move the clock on by a travel time in hundredths of a second.
void GameClockPassTravelTime(int hundredths);
// Back to the day start copy.
void GameClockRestartDay();

void SaveClock();
void RestoreClock();

// The changed flag of saved games: set once more than 300 game seconds have passed since it was
// last cleared.
bool GameChanged();
void SetGameChanged(bool changed);
