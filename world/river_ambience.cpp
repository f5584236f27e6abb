/*
 * Copies the clock, the sunset hour and the day's conditions into one value, which does not follow
 * later changes; call again for fresh figures.
 */
#include "world/river_ambience.h"

#include "world/conditions.h"
#include "world/game_clock.h"

RiverAmbience RiverAmbienceNow() {
  const CalendarTime& calendar = GameCalendar();
  const HourMinute sunset = TheDayFigures().sunset;
  const DayConditions& day = Conditions();
  RiverAmbience now;
  now.hour = calendar.hour;
  now.sunsetHour = sunset.hour + sunset.minute / 60;  // a sunset of 20:60 is 21:00
  now.month = calendar.month;
  now.airTemp = day.airTemp;
  now.weather = day.weather;
  now.hatch = day.hatch;
  now.insect = day.insect;
  return now;
}
