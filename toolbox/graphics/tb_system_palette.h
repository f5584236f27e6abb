// The palettes the Toolbox keeps for the whole program, and the way a palette reaches the
// screen: realisation into the device palette, and the pending palette of the frame step.
#pragma once

#include <array>

#include "toolbox/graphics/tb_palette.h"

using TBLogicalPalette = std::array<TBPaletteEntry, kTBPaletteSize>;

// All black for the whole run; a palette index drawn into a 16-bit buffer is converted by it.
TBPalette& TBGlobalPalette();
// A copy of the palette realised last.
const TBPalette& TBWindowPalette();

// The palette as the device takes it: entries 0-9 and 246-255 are the device's reserved
// colours; 10-245 are marked not to collapse onto other colours and nudged off any reserved
// colour 246-255 they equal (so the device keeps them apart).
TBLogicalPalette BuildLogicalPalette(const TBPalette& palette);

// Makes the palette the device palette, unless it equals the one realised last.
void RealizeSystemPalette(const TBPalette* palette);
// Whether the Toolbox's own palette is the device palette. Another palette taking the device
// (a film's) makes the Toolbox forget its own, so the next realisation happens in full even
// when it asks for the palette realised last.
bool TBScreenPaletteSet();
void TBForgetScreenPalette();

// Game palette changes wait for the frame step so one frame shows them together.
// A null palette clears the pending mark.
void SetPendingPalette(const TBPalette* palette);
bool PalettePending();
// Realises the pending palette, if any, and clears the mark (called once per frame).
void RealizePendingPalette();

// Back to the start state: black palettes, nothing realised, nothing pending.
void TBResetPalettes();
