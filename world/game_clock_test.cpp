/*
 * Drives the game clock through its public functions and reads the results back from the calendar
 * and the day figures. Random choices are scripted through the two random sources, so dates and
 * play hours can be worked out by hand. The clock, the game type and the sources outlive a test,
 * which is why the fixture resets them around each one.
 */
#include "world/game_clock.h"

#include <gtest/gtest.h>

#include "app/screen_flow.h"
#include "app/settings.h"
#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"

namespace {

class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameClock();
    SetGameType(kGameTypeNone);
  }
  void TearDown() override {
    ResetGameClock();
    SetGameType(kGameTypeNone);
    // The scripted sources would otherwise carry over into the next test.
    TBRandomSetSource(nullptr);
    CalendarRandomSetSource(nullptr);
  }
};

TEST_F(GameClockTest, SunriseSunsetAndPlayHoursFollowTheDate) {
  struct Case {
    int month, day;
    HourMinute sunrise, sunset, playStart, playEnd;
  };
  // Flies only for trout (the default rules): the day ends at sunset, cut to the half hour.
  const Case cases[] = {
      {12, 22, {7, 30}, {16, 60}, {7, 30}, {16, 30}},  // the shortest day: 16:60 is 17:00
      {6, 22, {5, 30}, {20, 60}, {11, 30}, {20, 30}},  // mid-June: 20:60 counts as 30 or more
  };
  for (const Case& c : cases) {
    InitCalendar(1997, c.month, 0, c.day);
    const DayFigures& f = TheDayFigures();
    EXPECT_EQ(f.sunrise.Minutes(), c.sunrise.Minutes()) << c.month;
    EXPECT_EQ(f.sunset.hour, c.sunset.hour) << c.month;
    EXPECT_EQ(f.sunset.minute, c.sunset.minute) << c.month;
    EXPECT_EQ(f.playEnd.Minutes(), c.playEnd.Minutes()) << c.month;
    EXPECT_EQ(f.playStart.Minutes(), c.playStart.Minutes()) << c.month;
    EXPECT_EQ(f.dayStart.Minutes(), f.playStart.Minutes());
    const GameDateTime now = GetDateTime();
    EXPECT_EQ(now.hour * 60 + now.minute, c.playStart.Minutes());
    EXPECT_EQ(now.month, c.month);
    EXPECT_EQ(now.day, c.day);
  }
}

TEST_F(GameClockTest, OtherRulesStartAtSunriseAndEndInTheAfternoon) {
  Options().tournament_tackle = 1;
  // 12 % 13 is 12, so the play end is 14:30 plus 60 minutes, 15:30. Without a game type the start
  // is the sunrise itself.
  TBRandomSetSource([] { return uint16_t(12); });  // r = 12
  InitCalendar(1997, 12, 0, 22);
  // Put back by hand, because ResetGameClock does not touch the options.
  Options().tournament_tackle = 0;
  EXPECT_EQ(TheDayFigures().playStart.Minutes(), 7 * 60 + 30);
  EXPECT_EQ(TheDayFigures().playEnd.Minutes(), 15 * 60 + 30);
}

TEST_F(GameClockTest, AWeekdayFallsOnTheFirstSecondOrThirdOfTheMonth) {
  for (uint16_t k = 0; k < 3; ++k) {
    // A draw of k selects the (k + 1)-th matching weekday.
    TBRandomSetSource([k] { return k; });
    InitCalendar(1997, 3, 7, 0);  // a Saturday in March 1997: the 1st, 8th or 15th
    EXPECT_EQ(GameCalendar().weekday, 6);
    EXPECT_EQ(GameCalendar().day, 1 + 7 * k);
    InitCalendar(1997, 3, 3, 0);  // a Tuesday: the 4th, 11th or 18th
    EXPECT_EQ(GameCalendar().day, 4 + 7 * k);
  }
}

TEST_F(GameClockTest, YearsAndRandomChoicesStayInTheCalendar) {
  InitCalendar(1996, 2, 0, 29);
  EXPECT_EQ(GameCalendar().year, 96);  // no negative year for years before 1997
  EXPECT_EQ(GameCalendar().day, 29);
  InitCalendar(5, 1, 0, 1);
  EXPECT_EQ(GameCalendar().year, 105);
  // 1000003 % 12 is 7, August; with 31 days the remainder is 5, so the day is the 6th.
  CalendarRandomSetSource([] { return int32_t(1000003); });
  InitCalendar(1997, 0, 0, 0);
  EXPECT_EQ(GameCalendar().month, 1000003 % 12);
  EXPECT_EQ(GameCalendar().day, 1000003 % DaysInMonth(1997, 1000003 % 12) + 1);
  SetMonth(2);
  EXPECT_LE(GameCalendar().day, 28);
  SetMonth(13);  // ignored
  EXPECT_EQ(GameCalendar().month, 1);
}

TEST_F(GameClockTest, TicksCarryHundredthsIntoSecondsOnlyWhileRunning) {
  SetTimeOfDay(10, 0);
  Tick(5000);
  EXPECT_EQ(GetDateTime().second, 0);  // stopped: nothing moves
  GameClockSetRunning(true);
  Tick(99);
  EXPECT_EQ(GetDateTime().second, 0);
  EXPECT_EQ(TheDayFigures().fraction, 99);
  Tick(1);
  EXPECT_EQ(GetDateTime().second, 1);
  SetTimeOfDay(10, 0);
  // 100 ticks of 50 hundredths are 5000, exactly 50 seconds; the time was set afresh and the
  // fraction is 0 after 99 + 1.
  for (int i = 0; i < 100; ++i) Tick(50);
  EXPECT_EQ(GetDateTime().second, 50);
  GameClockPassTravelTime(2 * 86400 * 100);  // travel across two midnights
  EXPECT_EQ(GetDateTime().minute, 0);
  EXPECT_EQ(GetDateTime().hour, 10);
}

TEST_F(GameClockTest, CheckInIsPostedOnceHalfAnHourAfterThePlayEnd) {
  SetGameType(kGameTypeTournament);
  InitCalendar(1997, 6, 0, 22);  // play end 20:30
  GameClockSetRunning(true);
  // Play end 20:30 plus 31 minutes is 21:01. One second after 21:00 is still too early.
  SetTimeOfDay(21, 0);
  EXPECT_FALSE(Tick(100));
  SetTimeOfDay(21, 1);
  EXPECT_TRUE(Tick(100));
  EXPECT_TRUE(Tick(100));
  SetTimeOfDay(12, 0);
  EXPECT_FALSE(Tick(100));  // a new day clears it
  SetGameType(kGameTypeNone);
  // The tick at noon cleared the flag, and without a competition nothing sets it again even at
  // this late hour.
  SetTimeOfDay(23, 0);
  EXPECT_FALSE(Tick(100));  // trips have no check-in
}

TEST_F(GameClockTest, TheGameIsChangedFiveGameMinutesAfterASave) {
  GameClockSetRunning(true);
  SetTimeOfDay(23, 58);
  SetGameChanged(false);
  Tick(100);  // the mark is taken
  // Each tick checks before it advances, so the last of these sees exactly 300 seconds since the
  // mark, which is not yet more than 300. The next one sees 301.
  for (int i = 0; i < 300; ++i) Tick(100);
  EXPECT_FALSE(GameChanged());
  Tick(100);  // across midnight
  EXPECT_TRUE(GameChanged());
}

TEST_F(GameClockTest, DayTimesFromOutsideAreClamped) {
  // The play start becomes 0:59 and the play end 23:00. The sunset, 3:60, lies before the sunrise
  // at 22:10 and is moved to 22:40.
  SetDayTimes({-5, 99}, {40, -3}, {3, 70}, {22, 10});
  const DayFigures& f = TheDayFigures();
  EXPECT_EQ(f.playStart.Minutes(), 59);
  EXPECT_EQ(f.playEnd.Minutes(), 23 * 60);
  EXPECT_GE(f.sunset.Minutes(), f.sunrise.Minutes() + 30);
  EXPECT_LE(f.sunset.minute, 60);
  GameClockSetRunning(true);
  SaveClock();
  SetTimeOfDay(3, 3);
  RestoreClock();
  GameClockRestartDay();
  // The restart uses the clamped start, 0:59, whatever time was restored before it.
  EXPECT_EQ(GetDateTime().hour * 60 + GetDateTime().minute, 59);
}

}  // namespace
