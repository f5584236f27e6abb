// The travel view's controls (requests 5000 .. 5011 but 5004) and the river map. Neither view
// exists yet.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

constexpr uint32_t kTravelStopStart = 5009;  // Space in the travel view

bool IsTravelControl(uint32_t request);
plat::LResult HandleTravelControl(uint32_t request, plat::LParam argument);
void LeaveTravelView();
void EnterRiverMap();
