// The angler's rod and lure: read from the settings, changed by the tackle commands, checked
// against the tournament's rules and the hatch.
#include <algorithm>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "fishing/tackle_catalogue.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_text.h"

using namespace tackle;

namespace {

constexpr int kRodTableNumber = 170000;
constexpr int kLureTableNumber = 80000;

// rods starts from the fixed counts, so rod numbers can be resolved before a file is read.
// locked_category is -1 while nothing is locked.
struct TackleState {
  RodSelection rod;
  LureSelection lure;
  RodCatalogue rods = FixedRodCatalogue();
  LureCatalogue lures;
  HatchSource hatch = nullptr;
  int locked_category = -1;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
TackleState& State() {
  static TackleState state;
  return state;
}

// The table's lines, or false when it cannot be read; the table is let go at once.
bool ReadTableLines(int number, const char* file, std::vector<std::string>& lines) {
  TBText* table = TBText::Load(number, file);
  if (!table) return false;
  lines.clear();
  // A null string becomes an empty line, so the lines after it keep their positions.
  for (int i = 0; i < table->count(); ++i) lines.emplace_back(table->String(i) ? table->String(i) : "");
  table->Release();
  return true;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return std::vector<std::string_view>(lines.begin(), lines.end());
}

// Loads the counts and the action and line names for this rod's type and action, so it must run
// again after each change of rod. When the fixed counts stand in, the names are added from the
// fixed tables.
void ReadRods(const RodSelection& rod) {
  std::vector<std::string> lines;
  RodCatalogue read;
  if (ReadTableLines(kRodTableNumber, "rods_new.res", lines)) ReadRodCatalogue(Views(lines), rod, read);
  // A table that does not count the 59 rods cannot number them: the fixed tables do.
  State().rods = read.RodTotal() == kRodCount ? read : FixedRodCatalogue();
  if (read.RodTotal() != kRodCount) {
    // The clamp keeps a type out of range inside the three entries; an action out of range leaves
    // the line names empty.
    const RodType& type = RodTypes()[std::min<size_t>(rod.rod_type, kRodTypes - 1)];
    RodCatalogue& rods = State().rods;
    for (const RodAction& action : type.actions) rods.action_names.emplace_back(action.name);
    if (rod.action < type.actions.size()) {
      for (std::string_view line : type.actions[rod.action].lines) rods.line_names.emplace_back(line);
    }
    for (std::string_view name : LineTypeNames()) rods.line_type_names.emplace_back(name);
  }
}

// The catalogue of the lure's type; false when "lure_fly.res" cannot be read (the catalogue
// stays as it was).
bool ReadLures(const LureSelection& lure, LureCatalogue& catalogue) {
  std::vector<std::string> lines;
  if (!ReadTableLines(kLureTableNumber, "lure_fly.res", lines)) {
    TBDebugReport("Couldn't load lure_fly.res");
    return false;
  }
  ReadLureCatalogue(Views(lines), lure, catalogue);
  return true;
}

// The catalogue's picture, sink flag and classes go into the selection.
void TakeFromCatalogue(LureSelection& lure, const LureCatalogue& catalogue) {
  lure.picture_number = catalogue.picture_number;
  lure.sink_flag = IsFlyCategory(lure.category) ? catalogue.sink_flag : 0;
  const size_t pattern = std::min<size_t>(lure.pattern, kMaxPatterns - 1);
  lure.imitation_class = catalogue.imitation_class[pattern];
  lure.second_class = catalogue.second_class[pattern];
}

// Reads into a local catalogue first, so an unreadable file leaves the old one in place; the lure
// is put on even then, with the picture and classes it came with. The hatch check follows because
// hatch_match belongs to the lure just replaced. Validating and storing are left to the callers.
void PutOn(LureSelection lure) {
  TackleState& state = State();
  LureCatalogue catalogue;
  if (ReadLures(lure, catalogue)) {
    state.lures = std::move(catalogue);
    TakeFromCatalogue(lure, state.lures);
  }
  state.lure = lure;
  CheckHatchMatch();
}

// Changes only the options in memory; the tackle window saves them as a separate step in Choose.
void KeepInSettings() {
  const TackleState& state = State();
  GameOptions& options = Options();
  options.lure_category = int(state.lure.category);
  options.lure_type = int(state.lure.type);
  options.lure_color = int(state.lure.pattern);
  options.lure_size = int(state.lure.size);
  options.rod_number = int(state.rod.rod_number);
  options.rod_type = int(state.rod.rod_type);
  options.rod_action = int(state.rod.action);
  options.rod_line = int(state.rod.line);
  options.rod_float = int(state.rod.line_type);
}

bool LuresOnly() {
  const TackleRules rules = CurrentTackleRules();
  return rules.tournament && rules.tackle_type == 1;
}

bool FlyRod(const RodSelection& rod) { return rod.rod_type == uint32_t(kFlyRodType); }

// The lure, or the default of the rod's kind when it does not name real tackle as a whole.
LureSelection ValidatedLure(LureSelection lure, const RodSelection& rod) {
  LureCatalogue catalogue;
  std::vector<uint32_t> sizes;
  // Only a fly is checked against the sizes its pattern lists, so lures need no file here. This
  // catalogue is thrown away and PutOn reads it again.
  if (IsFlyCategory(lure.category) && ReadLures(lure, catalogue)) sizes = catalogue.fly_sizes;
  return ValidLure(lure, rod, sizes) ? lure : DefaultLure(FlyRod(rod));
}

void PutRodOn(const RodSelection& rod) {
  State().rod = rod;
  ReadRods(rod);
}

}  // namespace

const RodSelection& CurrentRod() { return State().rod; }
const LureSelection& CurrentLure() { return State().lure; }
const RodCatalogue& CurrentRodCatalogue() { return State().rods; }
const LureCatalogue& CurrentLureCatalogue() { return State().lures; }

void InitTackleCatalogues() {
  ReadRods(State().rod);
  PutOn(State().lure);
}

// Takes rod and lure from the options, each as a whole: one field at kNoTackleChosen drops its
// group for the default. The rod is settled first because the default lure and the check of the
// stored one depend on it. KeepInSettings then writes back what was really put on.
void SetCurrentLureFromCatalogue() {
  const GameOptions& o = Options();
  const auto chosen = [](std::initializer_list<int> values) {
    return std::none_of(values.begin(), values.end(), [](int v) { return v == kNoTackleChosen; });
  };
  RodSelection rod = DefaultRod(LuresOnly());
  if (chosen({o.rod_number, o.rod_type, o.rod_action, o.rod_line, o.rod_float})) {
    const RodSelection stored{uint32_t(o.rod_number), uint32_t(o.rod_type), uint32_t(o.rod_action),
                              uint32_t(o.rod_line), uint32_t(o.rod_float)};
    if (ValidRod(stored)) rod = stored;
  }
  LureSelection lure = DefaultLure(FlyRod(rod));
  if (chosen({o.lure_category, o.lure_type, o.lure_color, o.lure_size})) {
    LureSelection stored;
    stored.category = uint32_t(o.lure_category);
    stored.type = uint32_t(o.lure_type);
    stored.pattern = uint32_t(o.lure_color);
    stored.size = uint32_t(o.lure_size);
    lure = ValidatedLure(stored, rod);
  }
  PutRodOn(rod);
  PutOn(lure);
  KeepInSettings();
}

// The lure is checked against the rod that was accepted, which may be the default and not the one
// passed in.
void RestoreTackle(const RodSelection& rod, const LureSelection& lure) {
  const RodSelection valid_rod = ValidRod(rod) ? rod : DefaultRod(LuresOnly());
  PutRodOn(valid_rod);
  PutOn(ValidatedLure(lure, valid_rod));
  KeepInSettings();
}

// Returns kTackleRodChanged and kTackleLureChanged as bits. 0 means that the command was
// forbidden, did not fit the current tackle or changed nothing, and the selection is then as
// before.
int ApplyTackleCommand(uint32_t command) {
  TackleState& state = State();
  if (!TackleCommandAllowed(command, CurrentTackleRules())) return 0;
  int changes = 0;
  if (IsRodCommand(command)) {
    RodSelection rod = state.rod;
    if (command >= kCmdFloatingLine) {
      if (!FlyRod(rod)) return 0;
      rod.line_type = command - kCmdFloatingLine;
    } else if (!RodFromNumber(command - kCmdFirstRod, state.rods, rod)) {
      return 0;
    }
    if (rod == state.rod) return 0;
    // Must be worked out before PutRodOn, since state refers to the live selection and would then
    // already hold the new rod.
    const bool kind_changed = FlyRod(rod) != FlyRod(state.rod);
    PutRodOn(rod);
    changes |= kTackleRodChanged;
    if (kind_changed) {
      PutOn(DefaultLure(FlyRod(rod)));
      changes |= kTackleLureChanged;
    }
  } else if (IsLureCommand(command)) {
    LureSelection lure = state.lure;
    const bool fly = IsFlyCategory(lure.category);
    if (command >= kCmdFirstLureSize && command < kCmdFirstFlySize) {
      if (fly) return 0;
      lure.size = command - kCmdFirstLureSize;
    } else if (command >= kCmdFirstFlySize) {
      const uint32_t size = command - kCmdFirstFlySize;
      const auto& sizes = state.lures.fly_sizes;
      if (!fly || std::find(sizes.begin(), sizes.end(), size) == sizes.end()) return 0;
      lure.size = size;
    } else {
      // The number carries category, type and pattern: 2722 gives category 7, type 2, pattern 2.
      // The type is taken from the whole command, which works only while kCmdFirstLure is a
      // multiple of 100.
      lure.category = (command - kCmdFirstLure) / 100;
      lure.type = (command / 10) % 10;
      lure.pattern = command % 10;
      if (IsFlyCategory(lure.category) != FlyRod(state.rod)) return 0;
      if (IsFlyCategory(lure.category)) {
        LureCatalogue catalogue;
        // A new fly starts at the first size its pattern lists, while a new lure keeps the size in
        // use.
        if (ReadLures(lure, catalogue) && !catalogue.fly_sizes.empty()) lure.size = catalogue.fly_sizes.front();
      }
    }
    // Only the chosen fields are compared, because the picture, classes and hatch_match of this
    // copy still belong to the old lure.
    if (lure.category == state.lure.category && lure.type == state.lure.type && lure.pattern == state.lure.pattern &&
        lure.size == state.lure.size) {
      return 0;
    }
    PutOn(lure);
    changes |= kTackleLureChanged;
  }
  if (changes) KeepInSettings();
  return changes;
}

// The notices are posted, so the owner handles them after the current work; when both changed, the
// rod's goes first.
void NotifyTackleChange(int changes) {
  const plat::WindowHandle main = App().main_window;
  if (!main) return;
  if (changes & kTackleRodChanged) plat::PostMessage(main, kMsgTackleNotice, kRodChanged, 0);
  if (changes & kTackleLureChanged) plat::PostMessage(main, kMsgTackleNotice, kTackleChanged, 0);
}

void SetHatchSource(HatchSource source) {
  State().hatch = source;
  CheckHatchMatch();
}

// No source, or one that returns false, counts as no hatch.
void CheckHatchMatch() {
  TackleState& state = State();
  std::vector<HatchFly> flies;
  const bool on = state.hatch && state.hatch(flies);
  state.lure.hatch_match = HatchMatch(state.lure, flies, on);
}

// Looks only at the first fly of the hatch and reads lure_fly.res anew on each call. The result is
// 0 without a hatch, for a category out of range or when the file cannot be read.
uint32_t HatchImitationClass() {
  std::vector<HatchFly> flies;
  const TackleState& state = State();
  if (!state.hatch || !state.hatch(flies) || flies.empty() || flies.front().category >= kCategories) return 0;
  LureSelection fly;
  fly.category = flies.front().category;
  fly.type = flies.front().type;
  fly.pattern = flies.front().pattern;
  LureCatalogue catalogue;
  if (!ReadLures(fly, catalogue)) return 0;
  return catalogue.imitation_class[std::min<size_t>(fly.pattern, kMaxPatterns - 1)];
}

TackleRules CurrentTackleRules() {
  TackleRules rules;
  rules.tournament = CurrentGameType() == kGameTypeTournament;
  rules.tackle_type = Options().tournament_tackle;
  rules.restriction = Options().tournament_restriction;
  rules.locked_category = State().locked_category;
  return rules;
}

// Only the first call locks: a later one keeps the category already held until
// UnlockTackleCategory.
void LockTackleCategory() {
  const TackleRules rules = CurrentTackleRules();
  if (rules.tournament && rules.restriction != 0 && State().locked_category < 0) {
    State().locked_category = int(State().lure.category);
  }
}

void UnlockTackleCategory() { State().locked_category = -1; }

// Goes by its arguments and the fixed rods, so the answer does not depend on the loaded table. In
// a tournament tackle_type 0 admits only fly rods, other values only the rest. Line types pass
// here; ApplyTackleCommand refuses them without a fly rod.
bool TackleCommandAllowed(uint32_t command, const TackleRules& rules) {
  if (!rules.tournament) return true;
  if (command >= kCmdFirstRod && command < kCmdFloatingLine) {
    RodSelection rod;
    if (!RodFromNumber(command - kCmdFirstRod, FixedRodCatalogue(), rod)) return false;
    return rules.tackle_type == 0 ? FlyRod(rod) : !FlyRod(rod);
  }
  if (!IsLureCommand(command) || rules.locked_category < 0) return true;
  if (rules.restriction == 2) return false;
  if (rules.restriction == 1 && command < kCmdFirstLureSize) {
    // With category 1 locked, 2104 gives 1 and passes, while 2000 gives 0 and is refused. Sizes
    // lie above this range and stay free.
    return (command - kCmdFirstLure) / 100 == uint32_t(rules.locked_category);
  }
  return true;
}

// 0 means that there is nothing to refuse, which includes command 0, a button without a command.
int TackleRefusalText(uint32_t command, const TackleRules& rules) {
  if (!command || TackleCommandAllowed(command, rules)) return 0;
  if (IsRodCommand(command)) return rules.tackle_type == 0 ? kTextFliesOnly : kTextLuresOnly;
  return rules.restriction == 2 ? kTextSingleLure : kTextSingleType;
}

// Drops the hatch source and the category lock along with the tackle.
void ResetTackle() { State() = TackleState(); }
