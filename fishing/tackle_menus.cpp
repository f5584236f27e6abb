/*
 * Builds the tackle menus from the fixed name tables, works out which items are checked or
 * enabled, and carries out a chosen item. The menu bar shows the rods and, depending on the rod
 * that is on, either lures or flies. Item states come from the current tackle and the tournament
 * rules; popups then take theirs from the items inside, so the items must be up to date first. A
 * choice goes to the tackle window while that is open, otherwise it changes the tackle, the menu
 * and the settings.
 */
#include "fishing/tackle_menus.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/settings.h"
#include "fishing/tackle_catalogue.h"
#include "fishing/tackle_names.h"
#include "fishing/tackle_window.h"

using namespace tackle;
using plat::CommandItem;
using plat::MenuItem;
using plat::PopupItem;
using plat::SeparatorItem;

namespace {

// These titles are also how RefreshTacklePopups finds the tackle menus in the menu bar, so both
// uses must keep the same text.
constexpr char kRodsTitle[] = "&Rods";
constexpr char kLuresTitle[] = "&Lures";
constexpr char kFliesTitle[] = "F&lies";


// One popup per category (its patterns directly when it has a single type), then the sizes.
MenuItem TackleKindPopup(std::string_view title, size_t first, size_t last, std::vector<MenuItem> sizes) {
  std::vector<MenuItem> items;
  const auto categories = LureCategories();
  for (size_t c = first; c <= last; ++c) {
    const auto pattern_items = [c](size_t t) {
      std::vector<MenuItem> patterns;
      const auto names = LureCategories()[c].types[t].patterns;
      for (size_t p = 0; p < names.size(); ++p) {
        patterns.push_back(CommandItem(LureCommand(uint32_t(c), uint32_t(t), uint32_t(p)), names[p]));
      }
      return patterns;
    };
    const auto types = categories[c].types;
    // Leaving out the type level does not change the commands: they are still built with type 0.
    if (types.size() == 1) {
      items.push_back(PopupItem(categories[c].name, pattern_items(0)));
      continue;
    }
    std::vector<MenuItem> type_items;
    for (size_t t = 0; t < types.size(); ++t) type_items.push_back(PopupItem(types[t].name, pattern_items(t)));
    items.push_back(PopupItem(categories[c].name, std::move(type_items)));
  }
  items.push_back(SeparatorItem());
  items.push_back(PopupItem("&Size", std::move(sizes)));
  return PopupItem(title, std::move(items));
}

bool FlyRod() { return CurrentRod().rod_type == uint32_t(kFlyRodType); }

// Checked when an item inside is, gray when nothing inside can be chosen.
void MarkPopups(MenuItem& popup) {
  bool any_checked = false, any_enabled = false;
  for (MenuItem& item : popup.items) {
    // A separator is skipped because, not being gray, it would keep a popup enabled with nothing
    // to choose in it.
    if (item.separator) continue;
    // Inner popups come first, since their flags are read in the next two lines.
    if (item.IsPopup()) MarkPopups(item);
    any_checked = any_checked || item.checked;
    any_enabled = any_enabled || !item.grayed;
  }
  // The size popup's check is the size's; it says nothing of the category.
  popup.checked = any_checked && popup.text != "&Size";
  popup.grayed = !any_enabled;
}

}  // namespace

MenuItem RodsPopup() {
  std::vector<MenuItem> items;
  // Runs on through all types and is never reset, so the loops must keep catalogue order: the
  // fifth line of type 1's first action gets 13, command 3113. The types are put in display order
  // only after numbering.
  uint32_t rod_number = 0;
  std::vector<MenuItem> by_type[kRodTypes];
  const auto types = RodTypes();
  for (size_t t = 0; t < types.size(); ++t) {
    for (size_t a = 0; a < types[t].actions.size(); ++a) {
      // A fly rod's weights stand in threes.
      if (int(t) == kFlyRodType && a > 0 && a % 3 == 0) by_type[t].push_back(SeparatorItem());
      std::vector<MenuItem> lines;
      for (std::string_view line : types[t].actions[a].lines) lines.push_back(CommandItem(RodCommand(rod_number++), line));
      by_type[t].push_back(PopupItem(types[t].actions[a].name, std::move(lines)));
    }
  }
  // Fly first: popup position = 2 - rod type.
  for (int t = kRodTypes - 1; t >= 0; --t) items.push_back(PopupItem(types[size_t(t)].name, std::move(by_type[t])));
  items.push_back(SeparatorItem());
  items.push_back(PopupItem("&Type", {CommandItem(kCmdFloatingLine, LineTypeNames()[0]), CommandItem(kCmdSinkTipLine, LineTypeNames()[1])}));
  return PopupItem(kRodsTitle, std::move(items));
}

MenuItem LuresPopup() {
  std::vector<MenuItem> sizes;
  for (size_t s = 0; s < LureSizeNames().size(); ++s) sizes.push_back(CommandItem(kCmdFirstLureSize + uint32_t(s), LureSizeNames()[s]));
  return TackleKindPopup(kLuresTitle, 0, kFirstFlyCategory - 1, std::move(sizes));
}

MenuItem FliesPopup() {
  std::vector<MenuItem> sizes;
  // The position is the size index: the last, 12, gives 2959 + 12 = 2971.
  for (int s = 0; s < kFlySizes; ++s) sizes.push_back(CommandItem(kCmdFirstFlySize + uint32_t(s), FlySizeName(s)));
  return TackleKindPopup(kFliesTitle, kFirstFlyCategory, kCategories - 1, std::move(sizes));
}

// The second popup depends on the rod type, so the menu must be built anew when a fly rod replaces
// another kind or the reverse.
std::vector<MenuItem> TacklePopups() { return {RodsPopup(), FlyRod() ? FliesPopup() : LuresPopup()}; }

bool IsTackleMenuCommand(uint32_t id) { return IsRodCommand(id) || IsLureCommand(id); }

MenuItemFlags TackleMenuItemState(uint32_t id) {
  const RodSelection& rod = CurrentRod();
  const LureSelection& lure = CurrentLure();
  const TackleRules rules = CurrentTackleRules();
  MenuItemFlags state;
  state.enabled = TackleCommandAllowed(id, rules);
  // The order of these tests matters. Rod and line commands lie above the fly sizes and would pass
  // the open-ended comparison below, and the fly sizes in turn lie above the lure sizes.
  if (id == kCmdFloatingLine || id == kCmdSinkTipLine) {
    state.enabled = state.enabled && FlyRod();
    // The difference is 0 for floating and 1 for sink-tip, the same values line_type holds.
    state.checked = FlyRod() && id - kCmdFloatingLine == rod.line_type;
  } else if (IsRodCommand(id)) {
    state.checked = id == RodCommand(rod.rod_number);
  } else if (id >= kCmdFirstFlySize) {
    const auto& sizes = CurrentLureCatalogue().fly_sizes;
    const uint32_t size = id - kCmdFirstFlySize;
    // Only sizes that the current fly's pattern lists can be chosen.
    state.enabled = state.enabled && std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    state.checked = IsFlyCategory(lure.category) && size == lure.size;
  } else if (id >= kCmdFirstLureSize) {
    state.checked = !IsFlyCategory(lure.category) && id - kCmdFirstLureSize == lure.size;
  } else {
    state.checked = id == LureCommand(lure.category, lure.type, lure.pattern);
  }
  return state;
}

void RefreshTacklePopups() {
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) {
    MenuItem* top = plat::MenuBarItem(i);
    // Marks the popups inside these menus but not the menus themselves, so a title in the bar is
    // not grayed here.
    if (!top || (top->text != kRodsTitle && top->text != kLuresTitle && top->text != kFliesTitle)) continue;
    for (MenuItem& item : top->items) {
      if (item.IsPopup()) MarkPopups(item);
    }
  }
  plat::RedrawMenuBar();
}

void HandleTackleMenuCommand(uint32_t id) {
  // With the window open the choice is only handed on; nothing is applied, announced or saved
  // here.
  if (TackleWindowOpen()) {
    TackleWindowChoose(id);
    return;
  }
  // Must be read before the command is applied, as FlyRod looks at the current rod.
  const bool was_fly_rod = FlyRod();
  const int changes = ApplyTackleCommand(id);
  if (!changes) return;
  // A change of rod kind swaps the lure menu for the fly menu, which needs a new menu; otherwise
  // new checks and grays are enough.
  if (FlyRod() != was_fly_rod) {
    InstallProgramMenu();
  } else {
    RefreshMenu();
  }
  NotifyTackleChange(changes);
  SaveOptionSettings(std::nullopt);
}
