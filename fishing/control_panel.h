// The fishing view's control panel ("RCPANEL.ITF", fishing/panel_layout.h): the strip of
// buttons and instruments along the bottom of the play window while the fishing view is open,
// and the view's requests outside the menu screens.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Loads the panel (once; a missing interface is reported once and the view goes on without it)
// and places it along the bottom of the play window. False without a panel.
bool CreateControlPanel();
void DestroyControlPanel();
// The panel's height, 0 while it is not up: the view above it is that much shorter.
int ControlPanelHeight();
// Moves the buttons by their anchors for a play window of this size.
void PlaceControlPanel(int width, int height);
// One frame: the button set, held buttons (moves, reel), the drag keys, the instruments.
void ControlPanelStep();
// The tackle changed (kRodChanged or kTackleChanged of fishing/tackle_catalogue.h).
void ControlPanelTackleNotice(uint32_t what);

plat::LResult HandleFishingControl(uint32_t request, plat::LParam argument);
// Leaves the fishing view when it is up, keeping its window's place.
void LeaveFishingView();
// Keys 1 .. 9 in the fishing view; kept in 1 .. 9.
void SetReelSpeed(int speed);
// Writes the fishing view window's place (FishingX, FishingY, FishingW, FishingH) when it has
// a size (the settings save).
void SaveFishingViewPlacement();
// Takes the fishing view's own buffer out of the screen buffer's present.
void UnlinkFishingViewBuffer();
// A message of the play window for the fishing view; true (with its result) when it took it.
bool FishingViewMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam,
                        plat::LResult& result);
// The play window laid out for the fishing view after a size change; false while the view
// has no layout of its own.
bool LayOutFishingView();
