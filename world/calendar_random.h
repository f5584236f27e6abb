// The second random generator, beside TBRandom: the calendar, a river's starting month and the
// weather draw from it. It is seeded with the real time when a trip's conditions are set up,
// unless PONDARA_SEED fixes it.
#pragma once

#include <cstdint>
#include <functional>

// A non-negative number (0 .. 2^31 - 1).
int32_t CalendarRandom();
// The same seed gives the same sequence.
void CalendarRandomSeed(uint32_t seed);
// Seeds from PONDARA_SEED when it is set, else from the real time.
void CalendarRandomSeedForTrip();
// Draws come from the source instead (a test's own sequence; negative values are made positive);
// none puts the generator back in charge.
void CalendarRandomSetSource(std::function<int32_t()> source);
