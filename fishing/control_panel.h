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
