// The fishing view and its control panel. The view comes with the fishing; until then requests
// outside the menu screens are taken and nothing happens.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

plat::LResult HandleFishingControl(uint32_t request, plat::LParam argument);
// Leaves the fishing view when it is up, keeping its window's place.
void LeaveFishingView();
// Keys 1 .. 9 in the fishing view.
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
