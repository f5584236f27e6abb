// What the log book shows: one line per kept fish in live-well order (place and species, the
// weight or length, the picture) and the total. Rebuilt whenever the window opens or the live
// well changes.
#pragma once

#include <string>
#include <vector>

#include "fishing/fish_record.h"
#include "records/live_well.h"

struct LogBookEntry {
  const FishRecord* fish = nullptr;
  std::string label;  // "1. Brown Trout"
  std::string value;  // "2 lb. 3 oz." or "14.2 inches"
  int picture = 0;    // in live_well_layout::kFishPictures
};

struct LogBookList {
  std::vector<LogBookEntry> entries;  // at most the capacity
  std::string total;
};

LogBookList BuildLogBookList(const std::vector<const FishRecord*>& fish, const LiveWellRules& rules);

// A prize fish (as heavy as its slot's prize size on the river) of types 0, 1, 3, 7, 11 and 15
// shows its prize look; of the two looks of types 0 and 1 a fish keeps the one its record picks,
// so the picture does not change each time the list is rebuilt.
int FishPictureOf(const FishRecord& fish, int prizeSize);

// The species name of a fish type from "fishname.res" (loaded by whoever shows it), empty when
// the table is not loaded.
constexpr int kFishNames = 20001;
constexpr char kFishNamesFile[] = "fishname.res";
std::string FishName(int fishType);
