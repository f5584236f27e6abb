/*
 * Keeps one process-wide clock state and moves it forward. InitCalendar settles a date, derives
 * sunrise, sunset and play hours from it and puts the clock at the play start; GameClockSetRunning
 * then lets Tick turn hundredths of a second into calendar time. A tick that completes a second
 * redraws the clock window, updates the light, calls the listener and, in single-player
 * competitions, looks at the check-in. Code that changes calendar fields passes them through
 * NormalizeCalendar before others read them, because the weekday and day of the year depend on it.
 */
#include "world/game_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"
#include "world/clock_window.h"
#include "world/day_light.h"

namespace {

constexpr int kSinglePlayerTimePerFrame = 50;
constexpr int kSecondsPerDay = 86400;
constexpr int kChangeSeconds = 300;
constexpr int kCheckInGraceMinutes = 31;

// Before any trip sets the calendar: a June day at noon, as the default day figures have it.
CalendarTime DefaultCalendar() {
  CalendarTime c;
  c.month = 5;
  c.day = 21;
  c.hour = 12;
  NormalizeCalendar(c);
  return c;
}

struct ClockState {
  CalendarTime calendar = DefaultCalendar();
  CalendarTime spare;
  DayFigures figures;
  bool changed = false;
  bool markPending = false;
  int changeMark = 0;
  void (*secondListener)() = nullptr;
};

ClockState& State() {
  static ClockState state;
  return state;
}

int SecondsOfDay(const CalendarTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

// Hours wrap at midnight: 1470 minutes become 0:30. The argument must not be negative, since the
// remainders would be negative too.
HourMinute ToHourMinute(int minutes) { return {minutes / 60 % 24, minutes % 60}; }

void SetClockTo(HourMinute at) {
  CalendarTime& c = State().calendar;
  c.hour = at.hour;
  c.minute = at.minute;
  c.second = 0;
  NormalizeCalendar(c);
}

// The real date, without a time zone.
void RealDate(int64_t& year, int& month, int& day) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  CivilFromDays(std::chrono::duration_cast<std::chrono::hours>(now).count() / 24, year, month, day);
}

// Stores years since 1900: 5 is read as 2005 and kept as 105, 97 as 1997 and kept as 97. Other
// years are clamped to 1900 .. 2099 first.
int StoredYear(int year) {
  if (year > 0 && year < 100) year += year < 97 ? 2000 : 1900;
  return std::clamp(year, 1900, 2099) - 1900;
}

// Advances from the first of the month to the (k + 1)-th day with the weekday, k drawn 0 .. 2.
void TakeWeekday(CalendarTime& c, int weekday) {
  // The third match falls on the 21st at the latest, so the search stays within the month. The
  // weekday must be 0 .. 6, or the loop would not end.
  int wanted = TBRandom() % 3 + 1;
  c.day = 1;
  NormalizeCalendar(c);
  for (;;) {
    if (c.weekday == weekday && --wanted == 0) return;
    ++c.day;
    NormalizeCalendar(c);
  }
}

void ComputeSunriseAndSunset(DayFigures& f, int yearDay) {
  // The cosine peaks ten days before the year's end, so m is 120 on the shortest day and 0 around
  // midsummer.
  const int32_t q = TBCos(((yearDay + 10) % 365) * 65536 / 365);
  const int m = ((q + kTBOne) / 2) * 120 >> 14;  // 0 .. 120
  f.sunrise = ToHourMinute(5 * 60 + 30 + m);
  // Sunset moves two minutes for each minute of sunrise: m = 50 gives sunrise 6:20 and sunset 20 -
  // 1 = 19 hours, 60 - 40 = 20 minutes. When 2 * m is a multiple of 60 the minute reads 60.
  f.sunset = {20 - (2 * m) / 60, 60 - (2 * m) % 60};
}

void ComputePlayHours(DayFigures& f) {
  const GameOptions& rules = Options();
  if (rules.tournament_tackle == 0 && rules.tournament_species == 0) {
    f.playEnd = {f.sunset.hour, f.sunset.minute >= 30 ? 30 : 0};
    // Play lasts nine hours: a sunset of 20:60 gives an end of 20:30 and a start of 11:30. Adding
    // 24 keeps the hour from going negative.
    f.playStart = {(f.playEnd.hour + 24 - 9) % 24, f.playEnd.minute};
    return;
  }
  // One draw shifts both ends in five-minute steps. The end runs from 14:30 to 15:30, and r = 12
  // makes a start minute of 60, which counts as the next full hour.
  const int r = TBRandom() % 13;
  if (CurrentGameType() == kGameTypeNone) {
    f.playStart = f.sunrise;
  } else {
    f.playStart = {f.sunrise.hour + (f.sunrise.minute > 30 ? 1 : 0), 5 * r};
  }
  f.playEnd = ToHourMinute(14 * 60 + 5 * r + 30);
}

void ComputeDay() {
  ClockState& s = State();
  // The order matters: the play hours are cut from the sunset, and the clock is set from the play
  // hours. yearDay must already be normalized.
  ComputeSunriseAndSunset(s.figures, s.calendar.yearDay);
  ComputePlayHours(s.figures);
  SetClockTo(s.figures.playStart);
  s.figures.dayStart = s.figures.playStart;
}

void UpdateChangedFlag() {
  ClockState& s = State();
  if (s.changed) return;
  const int now = SecondsOfDay(s.calendar);
  if (s.markPending) {
    s.changeMark = now;
    // The difference is taken modulo one day so that it survives midnight: a mark at 23:58:00
    // (86280) and a time of 0:03:01 (181) give 301 seconds, just over the limit.
    s.markPending = false;
  } else if ((now - s.changeMark + kSecondsPerDay) % kSecondsPerDay > kChangeSeconds) {
    s.changed = true;
  }
}

bool SinglePlayerCompetition() {
  const int type = CurrentGameType();
  return !App().network_game && (type == kGameTypeTournament || type == kGameTypeCareer);
}

void CheckIn() {
  DayFigures& f = State().figures;
  const CalendarTime& c = State().calendar;
  // An hour before the play end's hour means a new day and arms the check-in again. With a play
  // end of 20:30 the message goes out from 21:01, once, because the flag then blocks it.
  if (c.hour < f.playEnd.hour) {
    f.checkInPosted = false;
    return;
  }
  if (f.checkInPosted || c.hour * 60 + c.minute < f.playEnd.Minutes() + kCheckInGraceMinutes) return;
  f.checkInPosted = true;
  plat::PostMessage(App().main_window, plat::WM_COMMAND, kCmdCheckIn, 0);
}

// PONDARA_CLOCK=HH:MM sets the time of day once, the first time the clock starts: scripted runs
// look at the light of a chosen hour.
void TakeStartTimeFromEnvironment() {
  static bool taken = false;
  if (taken) return;
  // Set before the text is parsed, so a missing or malformed value is not looked at again. The
  // minute is checked here because SetTimeOfDay checks only the hour.
  taken = true;
  const char* text = std::getenv("PONDARA_CLOCK");
  int hour = 0, minute = 0;
  if (text && std::sscanf(text, "%d:%d", &hour, &minute) == 2 && minute >= 0 && minute < 60) SetTimeOfDay(hour, minute);
}

}  // namespace

const CalendarTime& GameCalendar() { return State().calendar; }
const DayFigures& TheDayFigures() { return State().figures; }

void ResetGameClock() {
  ClockState& s = State();
  s = ClockState{};
  ResetDayLight();
}

void InitCalendar(int year, int month, int weekday, int day) {
  CalendarTime& c = State().calendar;
  int64_t real_year = 1997;
  int real_month = 0;
  int real_day = 1;
  RealDate(real_year, real_month, real_day);
  c = CalendarTime{};
  if (year != 0) {
    c.year = StoredYear(year);
  } else {
    // Only a named month can move the default year on by one. StoredYear clamps again, so 2099
    // plus one still gives 199.
    const bool next_year = month != 0 && real_month >= month - 1;
    c.year = StoredYear(int(std::clamp<int64_t>(real_year, 1900, 2099)) + (next_year ? 1 : 0));
  }
  c.month = month >= 1 && month <= 12 ? month - 1 : CalendarRandom() % 12;
  // A valid weekday takes precedence over the day argument, which is then ignored.
  if (weekday >= 1 && weekday <= 7) {
    TakeWeekday(c, weekday - 1);
  } else if (day >= 1 && day <= 31) {
    c.day = day;
  } else {
    const int days = c.month == 1 && c.year % 4 == 0 ? 29 : DaysInMonth(1900 + c.year, c.month);
    c.day = CalendarRandom() % days + 1;
  }
  c.hour = 0;
  c.minute = 300;
  // ComputeDay needs the day of the year, so the date is normalized first; the 5:00 set here is
  // then replaced by the play start.
  NormalizeCalendar(c);
  ComputeDay();
}

void SetTimeOfDay(int hour, int minute) {
  if (hour < 0 || hour > 23) return;
  CalendarTime& c = State().calendar;
  c.hour = hour;
  c.minute = minute;
  c.second = 0;
  NormalizeCalendar(c);
}

void SetMonth(int month) {
  if (month < 1 || month > 12) return;
  CalendarTime& c = State().calendar;
  c.month = month - 1;
  // 28 exists in every month, so normalizing cannot carry the date into the next one.
  c.day = std::min(c.day, 28);
  NormalizeCalendar(c);
}

void SetDayTimes(HourMinute playStart, HourMinute playEnd, HourMinute sunset, HourMinute sunrise) {
  auto clamp = [](HourMinute t, int last_minute) {
    return HourMinute{std::clamp(t.hour, 0, 23), std::clamp(t.minute, 0, last_minute)};
  };
  DayFigures& f = State().figures;
  f.playStart = clamp(playStart, 59);
  f.playEnd = clamp(playEnd, 59);
  f.sunrise = clamp(sunrise, 59);
  f.sunset = clamp(sunset, 60);
  // A day of at least half an hour keeps every division of the light positive.
  if (f.sunset.Minutes() < f.sunrise.Minutes() + 30) f.sunset = ToHourMinute(std::min(f.sunrise.Minutes() + 30, 24 * 60 - 1));
  // Needed only when the line above stopped at 23:59: a sunrise of 23:50 then moves back to 23:29.
  if (f.sunset.Minutes() < f.sunrise.Minutes() + 30) f.sunrise = ToHourMinute(f.sunset.Minutes() - 30);
  f.dayStart = f.playStart;
}

GameDateTime GetDateTime() {
  const CalendarTime& c = State().calendar;
  return {int16_t(c.year), int16_t(c.month + 1), int16_t(c.weekday), int16_t(c.day),
          int16_t(c.hour), int16_t(c.minute), int16_t(c.second)};
}

uint32_t MonthBit() { return 1u << State().calendar.month; }
int Season() { return State().calendar.month / 3; }
bool IsMidday() { return State().calendar.hour > 9 && State().calendar.hour < 15; }

// Comparing hour and minute separately works because the play end's minute stays below 60, unlike
// a sunset's.
bool IsPastPlayEnd() {
  const CalendarTime& c = State().calendar;
  const HourMinute& end = State().figures.playEnd;
  return c.hour > end.hour || (c.hour == end.hour && c.minute >= end.minute);
}

int TimePerFrame() {
  return App().network_game ? kSinglePlayerTimePerFrame * Options().day_length : kSinglePlayerTimePerFrame;
}

bool Tick(int hundredths) {
  ClockState& s = State();
  DayFigures& f = s.figures;
  if (!f.running) {
    ClockWindowRedraw();
    return f.checkInPosted;
  }
  // Runs before the time advances, so it judges the time the previous tick left behind.
  UpdateChangedFlag();
  // Summed in 64 bits so that the carried fraction cannot overflow a large argument; negative
  // arguments count as 0.
  const int64_t total = int64_t(f.fraction) + std::max(0, hundredths);
  if (total >= 100) {
    f.fraction = int(total % 100);
    // Whole days first, so that the seconds field stays far from overflowing.
    s.calendar.day += int(total / 100 / kSecondsPerDay);
    s.calendar.second += int(total / 100 % kSecondsPerDay);
    NormalizeCalendar(s.calendar);
    ClockWindowRedraw();
    ApplyLight(s.calendar.hour, s.calendar.minute, false);
    if (s.secondListener) s.secondListener();
    if (SinglePlayerCompetition()) CheckIn();
  } else {
    f.fraction = int(total);
  }
  ClockWindowKeepOnTop();
  return f.checkInPosted;
}

void SetClockSecondListener(void (*listener)()) { State().secondListener = listener; }

void GameClockSetRunning(bool running) {
  DayFigures& f = State().figures;
  const bool starting = running && !f.running;
  f.running = running;
  // Only the change from stopped to running goes on; repeated calls with true must not force the
  // light or open the window again.
  if (!starting) return;
  TakeStartTimeFromEnvironment();
  // Entering a view sets its own palette: the light goes on top of it.
  ApplyLight(State().calendar.hour, State().calendar.minute, true);
  const int mode = App().game_mode;
  if (mode == kGameModeFishing || mode == kGameModeTravel) ClockWindow(true);
}

bool GameClockRunning() { return State().figures.running; }

void GameClockEndTrip() {
  State().figures.running = false;
  ClockWindow(false);
}

void GameClockRefresh() { ClockWindowRedraw(); }
void GameClockRedraw() { ClockWindowRedraw(); }

void GameClockTimeOfDay(int& hour, int& minute) {
  hour = State().calendar.hour;
  minute = State().calendar.minute;
}

// Goes through Tick, so travel moves nothing while the clock is stopped, and the listener is
// called once however long the trip.
void GameClockPassTravelTime(int hundredths) { Tick(hundredths); }

void GameClockRestartDay() {
  SetClockTo(State().figures.dayStart);
  State().figures.checkInPosted = false;
}

void SaveClock() { State().spare = State().calendar; }

// Copies only date and time of day; the weekday and day of the year are left to NormalizeCalendar.
void RestoreClock() {
  ClockState& s = State();
  const CalendarTime& r = s.spare;
  s.calendar.month = r.month, s.calendar.day = r.day, s.calendar.year = r.year;
  s.calendar.hour = r.hour, s.calendar.minute = r.minute, s.calendar.second = r.second;
  NormalizeCalendar(s.calendar);
}

bool GameChanged() { return State().changed; }

void SetGameChanged(bool changed) {
  ClockState& s = State();
  s.changed = changed;
  // Clearing only asks for a new mark, which the next running tick takes from the clock.
  s.markPending = !changed;
}
