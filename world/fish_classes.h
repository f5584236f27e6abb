// The species of a river: the tournament classes of the fish types, and the questions asked of a
// river's section-0 file (read into a record of its own, so the current river stays as it is).
#pragma once

#include "world/river_file.h"

enum SpeciesClass : int {
  kSpeciesTrout = 0,
  kSpeciesSeaRunTrout = 1,
  kSpeciesSalmon = 2,
  kSpeciesOther = 3,
};

// The class of a fish type; types outside the table are trout.
int SpeciesClassOf(int fishType);

// Whether a used slot of the river holds a fish of the class (false when the river is missing).
bool RiverHasSpecies(int river, int speciesClass);
// The month bit (1 << month) when a used slot of the class is in season then, else 0.
unsigned RiverSpeciesInSeason(int river, int speciesClass, int month);
bool RecordHasSpecies(const RiverRecord& record, int speciesClass);
unsigned RecordSpeciesInSeason(const RiverRecord& record, int speciesClass, int month);

// The sizes of a fish type on the current river: typicalMaxSize is returned, the common and prize
// sizes passed out; 1 for each when the type is not on the river.
int SpeciesParameters(int fishType, int& commonSize, int& prizeSize);
int SpeciesParameters(const RiverRecord& record, int fishType, int& commonSize, int& prizeSize);
