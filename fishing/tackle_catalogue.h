// The rod and lure catalogues, the tackle the angler has on, the command numbers every item
// stands under (menu bar and tackle window alike), the default tackle and the hatch match.
//
// "rods_new.res" (table 170000) and "lure_fly.res" (table 80000) are read as hostile input: every
// table is bounded, extra lines are ignored and short lines give empty fields.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fishing/tackle_names.h"

// Saved as 20 bytes in this order.
struct RodSelection {
  uint32_t rod_number = 33;
  uint32_t rod_type = 2;
  uint32_t action = 3;
  uint32_t line = 2;
  uint32_t line_type = 0;
  bool operator==(const RodSelection&) const = default;
};

// Saved as 36 bytes in this order.
struct LureSelection {
  uint32_t category = 7;
  uint32_t type = 2;
  uint32_t pattern = 2;
  uint32_t size = 8;  // lure 0..2; fly: size index 0..12
  uint32_t sink_flag = 0;
  uint32_t picture_number = 0;
  uint32_t imitation_class = 0;
  uint32_t second_class = 0;
  uint32_t hatch_match = 0;
  bool operator==(const LureSelection&) const = default;
};

// Name fields keep at most this many characters.
constexpr size_t kTackleNameLength = 23;
constexpr size_t kPatternNameLength = 35;
constexpr int kMaxTackleClasses = 30;

struct RodCatalogue {
  std::array<int, tackle::kRodTypes> action_count{};
  std::array<std::array<int, tackle::kMaxActions>, tackle::kRodTypes> line_count{};
  std::array<std::array<std::array<int, tackle::kMaxLines>, tackle::kMaxActions>, tackle::kRodTypes> line_type_count{};
  // Of the selected type, action and line.
  std::vector<std::string> action_names, line_names, line_type_names;

  // Rods counted through types, actions and lines in catalogue order.
  int RodTotal() const;
};

struct LureCatalogue {
  std::array<int, tackle::kCategories> type_count{};
  std::array<std::array<int, tackle::kMaxTypes>, tackle::kCategories> pattern_count{};
  // Of the selected category and type.
  std::vector<std::string> type_names, pattern_names, size_names;
  std::array<uint32_t, tackle::kMaxPatterns> imitation_class{}, second_class{};
  // Of the selected pattern.
  std::vector<uint32_t> fly_sizes;  // size indices, at most kMaxPatternSizes
  uint32_t picture_number = 0;      // lures: the type's first picture; flies: the pattern's
  uint32_t sink_flag = 0;
};

// Fills the catalogue from the lines of "rods_new.res" for the selected type, action and line.
void ReadRodCatalogue(std::span<const std::string_view> lines, const RodSelection& selected, RodCatalogue& catalogue);
// Fills the catalogue from the lines of "lure_fly.res" for the selected category, type and
// pattern.
void ReadLureCatalogue(std::span<const std::string_view> lines, const LureSelection& selected, LureCatalogue& catalogue);
// The hook sizes of a fly's "&" line as size indices: smallest, smallest + 2, .. largest, both
// capped at 24, a reversed pair read the right way round, at most six kept.
std::vector<uint32_t> ParseFlySizes(std::string_view line);

// ---- Command numbers ------------------------------------------------------------------------

constexpr uint32_t kCmdFirstRod = 3100;   // 3100..3158: rod number
constexpr uint32_t kCmdFloatingLine = 3159;
constexpr uint32_t kCmdSinkTipLine = 3160;
constexpr uint32_t kCmdFirstLure = 2000;  // 2000 + 100 category + 10 type + pattern
constexpr uint32_t kCmdFirstLureSize = 2956;
constexpr uint32_t kCmdFirstFlySize = 2959;
constexpr uint32_t kCmdLastFlySize = 2971;

inline uint32_t RodCommand(uint32_t rod_number) { return kCmdFirstRod + rod_number; }
inline uint32_t LureCommand(uint32_t category, uint32_t type, uint32_t pattern) {
  return kCmdFirstLure + 100 * category + 10 * type + pattern;
}
bool IsRodCommand(uint32_t command);
// Lure and fly patterns and sizes; only commands of patterns that exist.
bool IsLureCommand(uint32_t command);

// The rod of a rod number counted through the catalogue; false for a number beyond it.
bool RodFromNumber(uint32_t rod_number, const RodCatalogue& catalogue, RodSelection& rod);
// The rod numbered by the fixed tables, so it exists without any file.
RodCatalogue FixedRodCatalogue();

// ---- Default tackle and validation ----------------------------------------------------------

// Fly "Medium - 6#" "5X" floating; "Lures Only" tournaments: spinning "Medium" "6 lb. Test".
RodSelection DefaultRod(bool lures_only);
// Gold plain spinner, small; for a fly rod Blue-Winged Olive size 16.
LureSelection DefaultLure(bool fly_rod);
// The rod's five values name one rod of the fixed tables.
bool ValidRod(const RodSelection& rod);
// The lure's category, type, pattern and size name one item, of the kind the rod takes. A fly's
// size must be one its pattern lists (sizes as read from the catalogue).
bool ValidLure(const LureSelection& lure, const RodSelection& rod, std::span<const uint32_t> fly_sizes);

// ---- The hatch ------------------------------------------------------------------------------

constexpr uint16_t kHatchAny = 0xFFFF;
constexpr int kMaxHatchEntries = 15;
struct HatchFly {
  uint16_t category = 0, type = 0, pattern = 0, smallest = 0, largest = 0;
};
// 0 without a hatch (empty list), 1 when the fly matches an entry, 2 when none does. The list
// ends at 15 entries or an entry whose category is 9 or more.
uint32_t HatchMatch(const LureSelection& lure, std::span<const HatchFly> hatch, bool hatch_on);

// ---- The angler's tackle --------------------------------------------------------------------

const RodSelection& CurrentRod();
const LureSelection& CurrentLure();
const RodCatalogue& CurrentRodCatalogue();
const LureCatalogue& CurrentLureCatalogue();

// Reads the catalogues (the settings load).
void InitTackleCatalogues();
// The tackle of the settings' "Lure ..." and "Rod ..." keys becomes the current one; a
// selection that does not name real tackle as a whole gives the default.
void SetCurrentLureFromCatalogue();
// Applies a chosen rod or lure command and keeps it in the settings. Returns what changed:
// bit 0 the rod, bit 1 the lure.
enum : int { kTackleRodChanged = 1, kTackleLureChanged = 2 };
int ApplyTackleCommand(uint32_t command);
// Puts a restored rod and lure on (a saved game): validated as a whole, else the default.
void RestoreTackle(const RodSelection& rod, const LureSelection& lure);

// The hatch the conditions hold; the check runs after every lure change and when it changes.
using HatchSource = bool (*)(std::vector<HatchFly>& flies);
void SetHatchSource(HatchSource source);
void CheckHatchMatch();
// The catalogue's imitation class of the hatch's first fly; 0 without a hatch, for an entry of
// any category, or when the catalogue cannot be read (it is read anew: ask when the hatch changes).
uint32_t HatchImitationClass();

// Tournament tackle rules.
struct TackleRules {
  bool tournament = false;
  int tackle_type = 0;   // 0 flies only, 1 lures only
  int restriction = 0;   // 0 none, 1 single type, 2 single lure
  int locked_category = -1;  // set when the first cast lands, -1 before
};
TackleRules CurrentTackleRules();
// The first cast of a tournament landed: under "Single Type" or "Single Lure" the category
// is locked from now (the lure is then in the water, so a cast given up locks nothing).
void LockTackleCategory();
void UnlockTackleCategory();
// Whether the rules let the command through.
bool TackleCommandAllowed(uint32_t command, const TackleRules& rules);
// The game's text that says why the rules refuse the command, 0 when they let it through.
int TackleRefusalText(uint32_t command, const TackleRules& rules);
constexpr int kTextFliesOnly = 1211, kTextLuresOnly = 1212, kTextSingleType = 1213, kTextSingleLure = 1214;

// After a change the owner hears of it by this window message (not a command, so that no
// button id can be taken for it): wParam 17001 the lure or fly changed, 9030 the rod.
constexpr uint32_t kMsgTackleNotice = 0x0400 + 0x1201;
constexpr uint32_t kTackleChanged = 17001;
constexpr uint32_t kRodChanged = 9030;
// Posts the notices of the changes (ApplyTackleCommand's bits) to the main window.
void NotifyTackleChange(int changes);

// For tests: the factory state.
void ResetTackle();
