#include "world/river_ambience.h"

#include "world/game_clock.h"

// The clock's hour; the rest keeps the defaults of a fair summer day until the day's
// conditions are kept.
RiverAmbience RiverAmbienceNow() {
  RiverAmbience now;
  int minute = 0;
  GameClockTimeOfDay(now.hour, minute);
  return now;
}
