// The floating tackle window ("tackle.itf" with its rod, lure and fly panels), where the player
// picks tackle by buttons and pictures.
#pragma once

#include <cstdint>

bool TackleWindowOpen();
// A tackle command while the window is open: its panel shows the choice.
void TackleWindowChoose(uint32_t command);
