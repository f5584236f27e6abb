// The current river and section and the record of its river file, and the loader that makes a
// section current. Everything that only looks at another river reads into a record of its own.
#pragma once

#include "world/river_file.h"

// The record of the current section's river file.
const RiverRecord& CurrentRiverRecord();
// -1 until a section was loaded.
int CurrentRiver();
int CurrentSection();

// Reads section `section` of river `river` into `record` without touching the current river;
// false when the file is missing or refused (the record is then unchanged).
bool ReadRiverSection(int river, int section, RiverRecord& record);

// Makes the section current. A missing or refused file is said in a message box and changes
// nothing (false). On a trip (game type 0) the month of the trip is chosen as well.
bool LoadRiverSection(int river, int section);

// The month (0 .. 11) of the trip the last load chose: the first month from `start` on, in at most
// 13 steps, in which a used slot of the record is in season.
int ChooseTripMonth(const RiverRecord& record, int start);
int TripMonth();

// For tests: no current river.
void ResetCurrentRiver();
