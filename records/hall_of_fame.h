// The hall of fame and the congratulations on a record catch (requests 47001 .. 47004). They
// come with the records; until then the hall is shown empty.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

bool IsHallOfFameRequest(uint32_t request);
plat::LResult HandleHallOfFameRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);
void ShowHallOfFame();
void CloseHallOfFame();
