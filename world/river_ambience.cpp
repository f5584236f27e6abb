#include "world/river_ambience.h"

#include "world/game_clock.h"

// The clock's hour, month and sunset; the weather, temperature and hatch keep the defaults of a
// fair summer day until the day's conditions are kept.
RiverAmbience RiverAmbienceNow() {
  const CalendarTime& calendar = GameCalendar();
  const HourMinute sunset = TheDayFigures().sunset;
  RiverAmbience now;
  now.hour = calendar.hour;
  now.sunsetHour = sunset.hour + sunset.minute / 60;  // a sunset of 20:60 is 21:00
  now.month = calendar.month;
  return now;
}
