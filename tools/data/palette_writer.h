// Writes palettes as RIFF palette files, the form TBPalette::Load reads.
#pragma once

#include <string>

#include "toolbox/graphics/tb_palette.h"

// The first count entries (1 to 256) of the palette as a RIFF palette file.
std::string WriteRiffPalette(const TBPalette& palette, int count = kTBPaletteSize);
