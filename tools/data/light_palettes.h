// The 180 light palettes of "FLIGHT.PLS", made from the game palette: each record holds entries
// 10 .. 245 lit for one time-of-day slot under one weather and sky. The interface entries
// 35 .. 79 stay as the game palette has them.
#pragma once

#include <string>

#include "toolbox/graphics/tb_palette.h"

// Record slot + weather x 20 + sky x 60 of the light of the base palette, as a whole palette.
TBPalette LightPalette(const TBPalette& base, int slot, int weather, int sky);
// The whole file: 180 records of 944 bytes.
std::string LightPaletteFile(const TBPalette& base);
