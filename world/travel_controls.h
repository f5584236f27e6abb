// The travel view's controls (requests 5000 .. 5011 but 5004) and the river map. Neither view
// exists yet.
#pragma once

#include <cstdint>

#include "platform/window_types.h"
#include "world/angler.h"  // SetBoatType

constexpr uint32_t kTravelStopStart = 5009;  // Space in the travel view

bool IsTravelControl(uint32_t request);
plat::LResult HandleTravelControl(uint32_t request, plat::LParam argument);
void LeaveTravelView();
void EnterRiverMap();
void CloseRiverMap();
// The play window laid out for the travel view or the river map after a size change; false
// while the view has no layout of its own.
bool LayOutTravelView();
bool LayOutRiverMap();
