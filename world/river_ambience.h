// What the insects and the ambient sounds read of the day: the clock and the conditions, taken
// in one place.
#pragma once

struct RiverAmbience {
  int hour = 12;        // of the game clock, 0 .. 23
  int sunsetHour = 20;  // of the day figures
  int month = 5;        // 0 .. 11
  int airTemp = 70;     // degrees Fahrenheit
  int weather = 0;      // 0 .. 2; 2 is rain
  int hatch = 0;        // above 0 while a hatch is on
  int insect = 0;       // the insect on the water
};

RiverAmbience RiverAmbienceNow();
