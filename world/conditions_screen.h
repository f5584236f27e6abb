// The conditions selection screen: the season, the weather and the time of day before a trip.
// It comes with the rivers' conditions; until then choosing a river goes straight to the fishing view
// (or, without a river to show, back to the main menu).
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Its requests, 13001 .. 13012.
plat::LResult HandleConditionsRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);
void OpenConditionsSelection();
// The conditions window of the river views, when it is up.
void CloseConditionsWindow();
