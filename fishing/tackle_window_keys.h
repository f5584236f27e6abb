// The tackle window's own keyboard rules, seen by the game's keyboard step for the window and its
// panels: Escape closes the window, and Tab and Shift+Tab pass between the tabs, the active
// panel's buttons and "Done" instead of going round inside one of them.
#pragma once

#include <cstdint>

#include "toolbox/ui/tb_keyboard_focus.h"

enum class TackleKeyOutcome {
  kNotOurs,  // the step goes on as usual
  kMoved,    // the focus (and the pointer) moved; the step ends
  kClose,    // Escape: the window closes; the step ends
};

// panel_group: the group of the panel the window shows (rods, lures or flies).
TackleKeyOutcome TackleWindowKeyRule(const TBKeyStep& step, uint32_t panel_group);
