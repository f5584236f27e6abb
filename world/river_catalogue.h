// The installed rivers: river n is installed when its section-0 file "Riv%02d00.RIV" opens
// through the mounted volumes. Built once at start-up, after the volumes are mounted.
#pragma once

#include <vector>

constexpr int kMaxRivers = 50;
// What CatalogueRiver gives for an index that names no entry.
constexpr int kNoRiver = -1;

void BuildRiverCatalogue();
int CatalogueCount();
// The river of entry i, kNoRiver when i is not an entry.
int CatalogueRiver(int i);
// The entry of river n, -1 when it is not installed.
int CatalogueIndexOf(int river);
// The entries from index 5 on (the rivers beyond the first five, for the online lobby).
std::vector<int> ExtraRivers();
