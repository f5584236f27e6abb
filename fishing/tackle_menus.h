// The "&Rods" popup and, beside it, "&Lures" for a spinning or bait-casting rod or "F&lies" for
// a fly rod: every item under its tackle command, checked and grayed by the current tackle, the
// pattern's fly sizes and the tournament's rules.
#pragma once

#include <cstdint>
#include <vector>

#include "app/program_menu.h"
#include "platform/menu.h"

// The two popups at bar positions 4 and 5, for the current rod.
std::vector<plat::MenuItem> TacklePopups();
plat::MenuItem RodsPopup();
plat::MenuItem LuresPopup();
plat::MenuItem FliesPopup();

bool IsTackleMenuCommand(uint32_t id);
MenuItemFlags TackleMenuItemState(uint32_t id);
// Checks and grays the popups inside the tackle popups by what they hold: the popups of the
// current tackle are checked, those with nothing to choose are gray.
void RefreshTacklePopups();
// A tackle item was chosen: the tackle changes, the bar follows (the lures and flies popups
// swap when the rod's kind changes), the owner hears of it and the choice is kept.
void HandleTackleMenuCommand(uint32_t id);
