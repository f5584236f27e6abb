// The floating tackle window ("tackle.itf" with its rod, lure and fly panels), where the player
// picks tackle by buttons and pictures. The menu and the window show the same tackle: a menu
// choice while the window is open goes through the window.
#pragma once

#include <cstdint>

#include "fishing/tackle_window_layout.h"

// Opens the window on a tab (tackle_window::kLuresTab or kRodsTab), or brings it to the front
// and switches the tab when it is open. Its place is kept in "MainSelWinStartX"/"...Y".
void OpenTackleWindow(uint32_t tab);
void CloseTackleWindow();
bool TackleWindowOpen();
uint32_t TackleWindowTab();
// A tackle command while the window is open: the choice is made and its panel shows it.
void TackleWindowChoose(uint32_t command);
// A button of the window (its request), as a click delivers it.
void TackleWindowButton(uint32_t id);
// The label a button shows now, and whether it is the current choice; empty when hidden.
struct TackleLabel {
  const char* text = nullptr;
  bool selected = false;
};
TackleLabel TackleWindowLabel(uint32_t id);
