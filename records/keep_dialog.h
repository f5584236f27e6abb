// The keep-or-release dialog ("fishcaut.itf") shown with a landed fish, and the rules that say
// whether the fish may be kept at all.
#pragma once

#include <string>

#include "fishing/fish_record.h"
#include "fishing/tackle_catalogue.h"
#include "records/live_well.h"

// The least weight (tenths of a pound) a tournament counts, by species class 0 .. 3; outside
// tournaments a game fish of kTripKeepWeight or more may be kept.
constexpr int kTournamentKeepWeight[4] = {3, 7, 30, 5};
constexpr int kTripKeepWeight = 3;

struct KeepChoice {
  bool keepable = false;
  int note = 0;  // a game text shown in the dialog (why it cannot be kept, or a warning); 0 none
};
// tackleWithinRules: the tournament's tackle lock holds for the tackle the fish was caught on.
KeepChoice KeepChoiceFor(const FishRecord& fish, const LiveWellRules& rules, bool tackleWithinRules,
                         int liveWellCount);
// Whether the lure or fly keeps to the tournament's tackle rules (always outside tournaments).
bool TackleWithinRules(const TackleRules& rules, const LureSelection& lure);

// The dialog's line: the species name and the weight ("%s    %d lb. %d oz.", under a pound
// "%s           %d oz.") or, in a tournament scored by length, the length.
std::string CatchLine(const FishRecord& fish, const LiveWellRules& rules);

// Shows the fish and asks; true when the player keeps it. A fish that may not be kept is shown
// with Release alone and gives false. When the dialog cannot be put to the player (no window,
// the program closing) a keepable fish is kept, so that nothing caught is lost.
bool OfferCatch(const FishRecord& fish);
