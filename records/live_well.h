// The live well: the fish kept on a trip or a tournament day, heaviest first, in the fish
// pool's live-well list (the kept record is the fish record itself). Tournaments, careers and
// saved games read it from here; the log book window (records/log_book) shows it.
#pragma once

#include <string>
#include <vector>

#include "fishing/fish_record.h"

constexpr int kTripLiveWellCapacity = 5;
constexpr int kLargestLiveWell = 10;

// What the live well keeps and how it counts: a trip's rules, or the tournament's.
struct LiveWellRules {
  int capacity = kTripLiveWellCapacity;  // 1 .. kLargestLiveWell
  bool tournament = false;
  int speciesClass = 0;   // in a tournament only fish of this class count
  bool byLength = false;  // a tournament scored by length shows lengths
  bool cantReplace = false;  // "Can't Replace": a full live well takes no more fish
  bool network = false;      // no release message in a network session
};
// The rules of the game being played: the tournament options while a tournament runs.
LiveWellRules CurrentLiveWellRules();

// What the player reads for a fish: its weight (tenths of a pound) or, scored by length, its
// length (tenths of an inch).
int DisplayedValue(const FishRecord& fish, const LiveWellRules& rules);
// "2 lb. 3 oz." or "31.6 inches".
std::string ValueText(int value, bool byLength);

// Shows the message that a fish left a full live well.
using ReleaseNotice = void (*)(const std::string& message);

// Keeps the landed fish: the record goes into the live well in weight order (a fish as heavy
// as one already there goes after it), or back to the pool when a tournament does not count
// its class. Then, while the live well holds more than its capacity, the lightest fish goes
// back to the pool with the release message (not in a network session). The caller forgets
// the record afterwards.
void KeepFish(FishRecord& fish);
void KeepFish(FishRecord& fish, const LiveWellRules& rules, ReleaseNotice notice);
// The release message for a fish pushed out of a full live well.
std::string ReleaseMessage(const FishRecord& fish, const LiveWellRules& rules);

// The player lets a kept fish go: it returns to the pool. False when the fish is not in the
// live well (any more).
bool ReleaseFromLiveWell(const FishRecord& fish);
// Every kept fish back to the pool (a new day, a new game).
void EmptyLiveWell();
// A fish of a saved game back into the live well, in weight order: false (nothing kept) for a
// type outside 0 .. 17, a weight of 0 or a pool with no free record.
bool RestoreKeptFish(int fishType, int weight);

// Read access, heaviest first.
std::vector<const FishRecord*> LiveWellFish();
int LiveWellCount();

// Closes the log book window (screen teardown).
void CloseLiveWell();
