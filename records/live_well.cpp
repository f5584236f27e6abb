/*
 * Keeps, releases and restores caught fish as records linked in the pool's live-well list, so
 * there are no copies to hold in step. CurrentLiveWellRules derives the rules afresh from game
 * type and options, and the keeping and text functions take them as a parameter. Functions that
 * change the list finish with LogBookChanged.
 */
#include "records/live_well.h"

#include <algorithm>
#include <cstdio>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "fishing/fish_pool.h"
#include "fishing/fish_types.h"
#include "records/live_well_texts.h"
#include "records/log_book.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "world/fish_classes.h"

namespace {

constexpr int kTextOk = 3;

// The text of the table, or the built-in wording when the table lacks it.
const char* Format(int text, const char* fallback) {
  const char* format = GameText(text);
  return format && *format ? format : fallback;
}

void ShowReleaseNotice(const std::string& message) { MessageDialog(message.c_str(), GameText(kTextOk), nullptr, nullptr); }

}  // namespace

LiveWellRules CurrentLiveWellRules() {
  LiveWellRules rules;
  const int type = CurrentGameType();
  // Set before the early return, so that a trip in a network session is quiet too.
  rules.network = App().network_game != 0;
  if (type != kGameTypeTournament && type != kGameTypeCareer) return rules;
  const GameOptions& options = Options();
  rules.tournament = true;
  // At least one place, and no more than the largest live well; options outside the range are
  // pulled in.
  rules.capacity = std::clamp(options.tournament_best, 1, kLargestLiveWell);
  rules.speciesClass = std::clamp(options.tournament_species, 0, 3);
  // Trout and sea-run trout are scored by length, salmon and the others by weight.
  rules.byLength = rules.speciesClass <= kSpeciesSeaRunTrout;
  rules.cantReplace = options.tournament_select == 1;
  return rules;
}

int DisplayedValue(const FishRecord& fish, const LiveWellRules& rules) {
  return rules.byLength ? FishLength(fish.weight) : fish.weight;
}

std::string ValueText(int value, bool byLength) {
  char text[64];
  if (byLength) {
    std::snprintf(text, sizeof text, Format(kTextInches, "%d.%d inches"), value / 10, value % 10);
  } else {
    // The ounces are rounded down: 163 gives 16 lb. and 3 * 16 / 10 = 4 oz.
    std::snprintf(text, sizeof text, Format(kTextPoundsOunces, "%d lb. %d oz."), value / 10, value % 10 * 16 / 10);
  }
  return text;
}

std::string ReleaseMessage(const FishRecord& fish, const LiveWellRules& rules) {
  char text[256];
  if (rules.byLength) {
    // Whole inches here: a length of 291 tenths reads as 29.
    std::snprintf(text, sizeof text, Format(kTextReleasedInches, "Your live well is full: the %d inch fish was let go."),
                  FishLength(fish.weight) / 10);
  } else if (fish.weight < 10) {
    std::snprintf(text, sizeof text, Format(kTextReleasedOunces, "Your live well is full: the %d oz. fish was let go."),
                  fish.weight * 16 / 10);
  } else {
    std::snprintf(text, sizeof text, Format(kTextReleasedPounds, "Your live well is full: the %d lb. fish was let go."),
                  fish.weight / 10);
  }
  return text;
}

void KeepFish(FishRecord& fish) { KeepFish(fish, CurrentLiveWellRules(), ShowReleaseNotice); }

void KeepFish(FishRecord& fish, const LiveWellRules& rules, ReleaseNotice notice) {
  FishPool& pool = ThePool();
  // A fish of another class never enters the list, so there is neither a notice nor a log book
  // update.
  if (rules.tournament && SpeciesClassOf(fish.species) != rules.speciesClass) {
    pool.Return(fish);
    return;
  }
  fish.state = kFishLanded;
  fish.active = 1;
  pool.PutInLiveWell(fish);
  // The new fish is already in the list and may be the one to go: 5 added to 40, 30, 25, 20, 10
  // leaves again at once. The list runs heaviest first, so its tail is the lightest.
  while (pool.Count(FishList::kLiveWell) > std::max(rules.capacity, 1)) {
    FishRecord* lightest = pool.First(FishList::kLiveWell);
    while (lightest->next) lightest = lightest->next;
    // The message is built before Return, while the record still belongs to this fish.
    if (!rules.network && notice) notice(ReleaseMessage(*lightest, rules));
    pool.Return(*lightest);
  }
  LogBookChanged();
}

bool ReleaseFromLiveWell(const FishRecord& fish) {
  FishPool& pool = ThePool();
  for (FishRecord* kept = pool.First(FishList::kLiveWell); kept; kept = kept->next) {
    // Compared by address, so a fish already released is not found and its record is not returned
    // twice.
    if (kept != &fish) continue;
    pool.Return(*kept);
    LogBookChanged();
    return true;
  }
  return false;
}

void EmptyLiveWell() {
  ThePool().ReturnAll(FishList::kLiveWell);
  LogBookChanged();
}

bool RestoreKeptFish(int fishType, int weight) {
  // The upper bound guards the cast to 16 bits below, where 70000 would become 4464. These checks
  // come before Take, so a refused entry uses up no record.
  if (!IsFishType(fishType) || weight <= 0 || weight > 0xFFFF) return false;
  FishRecord* fish = ThePool().Take();
  if (!fish) return false;
  fish->species = fishType;
  fish->animGroup = FishTraitsOf(fishType).animGroup;
  fish->weight = uint16_t(weight);
  fish->state = kFishLanded;
  fish->active = 1;
  ThePool().PutInLiveWell(*fish);
  LogBookChanged();
  return true;
}

std::vector<const FishRecord*> LiveWellFish() {
  // These point at the pool's own records; releasing a fish makes its entry here stale.
  std::vector<const FishRecord*> fish;
  for (const FishRecord* f = ThePool().First(FishList::kLiveWell); f; f = f->next) fish.push_back(f);
  return fish;
}

int LiveWellCount() { return ThePool().Count(FishList::kLiveWell); }

void CloseLiveWell() { CloseLogBook(); }
