// The fishing view in the running game: opened once a river and its conditions are chosen, drawn
// into the play window every frame, closed with the other screens.
#pragma once

#include <cstdint>

#include "toolbox/core/tb_types.h"

struct RiverRecord;

// Where the angler starts on a section of the river: the first access point of the section (else
// of the river, else the section's middle), in the middle of its screen.
TBPoint SectionStartPosition(const RiverRecord& river, int section);
// Enters the fishing view at the section's start, facing the water; false (nothing changed)
// when the section's screens or pictures cannot be had.
bool OpenFishingView();
// Enters the fishing view with the angler at world (x, y) looking along heading (stopping to fish
// from the travelling view); false (nothing changed) as above.
bool OpenFishingViewAt(int32_t x, int32_t y, int heading);
void CloseFishingView();
bool FishingViewIsOpen();
// One frame of the fishing view into the play window's buffer.
void FishingViewFrame();
// The view picture's water colour at world (x, y), 0 for another colour, -1 off the picture or
// without a view.
int FishingViewWaterPixel(int32_t x, int32_t y);
