// Whether a landed fish may be kept, and the dialog's line for it.
#include <algorithm>
#include <cstdio>

#include "fishing/fish_types.h"
#include "fishing/tackle_names.h"
#include "records/keep_dialog.h"
#include "records/live_well_texts.h"
#include "records/log_book_list.h"
#include "toolbox/resources/tb_text.h"
#include "world/fish_classes.h"

namespace {

// A missing entry and an empty one both give the fallback, so snprintf always has a format to work
// with.
const char* Format(int text, const char* fallback) {
  const char* format = GameText(text);
  return format && *format ? format : fallback;
}

}  // namespace

bool TackleWithinRules(const TackleRules& rules, const LureSelection& lure) {
  if (!rules.tournament) return true;
  const bool fly = tackle::IsFlyCategory(lure.category);
  // Type 0 asks for flies and other values for anything but flies; a mismatch either way fails.
  if (fly != (rules.tackle_type == 0)) return false;
  // A negative category means nothing is locked yet. It is tested before the cast, which would
  // turn -1 into a huge number that matches no lure.
  return rules.restriction == 0 || rules.locked_category < 0 || uint32_t(rules.locked_category) == lure.category;
}

KeepChoice KeepChoiceFor(const FishRecord& fish, const LiveWellRules& rules, bool tackleWithinRules,
                         int liveWellCount) {
  KeepChoice choice;
  if (!rules.tournament) {
    choice.keepable = FishTraitsOf(fish.species).gameFish && fish.weight >= kTripKeepWeight && IsFishType(fish.species);
  } else {
    // Clamped because it indexes the four-entry weight table.
    const int speciesClass = std::clamp(rules.speciesClass, 0, 3);
    choice.keepable = SpeciesClassOf(fish.species) == speciesClass && tackleWithinRules &&
                      fish.weight >= kTournamentKeepWeight[speciesClass];
  }
  if (!choice.keepable) {
    choice.note = kTextNotKeepable;
    return choice;
  }
  // Elsewhere a full live well is no obstacle, since KeepFish pushes out the lightest fish. With a
  // capacity of 3, a count of 2 brings the warning and 3 the refusal.
  if (rules.tournament && rules.cantReplace) {
    if (liveWellCount >= rules.capacity) {
      choice.keepable = false;
      choice.note = kTextCannotKeepFull;
    } else if (liveWellCount == rules.capacity - 1) {
      choice.note = kTextOnePlaceLeft;
    }
  }
  return choice;
}

std::string CatchLine(const FishRecord& fish, const LiveWellRules& rules) {
  const std::string name = FishName(fish.species);
  char text[160];
  if (rules.byLength) {
    const int length = FishLength(fish.weight);
    std::snprintf(text, sizeof text, Format(kTextCatchInches, "%s           %d.%d inches"), name.c_str(), length / 10,
                  length % 10);
  } else if (fish.weight < 10) {
    // Tenths of a pound become ounces rounded down: 9 * 16 / 10 = 14.
    std::snprintf(text, sizeof text, Format(kTextCatchOunces, "%s           %d oz."), name.c_str(), fish.weight * 16 / 10);
  } else {
    // A weight of 23 gives 2 lb., and its remaining 3 tenths give 3 * 16 / 10 = 4 oz.
    std::snprintf(text, sizeof text, Format(kTextCatchPounds, "%s    %d lb. %d oz."), name.c_str(), fish.weight / 10,
                  fish.weight % 10 * 16 / 10);
  }
  return text;
}
