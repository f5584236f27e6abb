// The angler's small steps in the fishing view: the arrow keys move the angler (and the visible
// part of the view with it) five units at a time, and the view scrolls a tile when the visible
// part would pass its margins.
#pragma once

#include <cstdint>

// The length of one step in view units.
constexpr int kFishingStep = 5;
// At most one wading complaint in this many milliseconds.
constexpr uint32_t kComplaintInterval = 4000;

// One step for an arrow key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN); false for another key or
// without an open view. A refused step leaves the angler where it was.
bool FishingViewStep(int key);
// The frame's key to FishingViewStep; the angler takes its place in a newly opened view first.
void FishingViewInput();
// The angler stands where the fishing view put it, out of the boat with the boat beside it.
void PlaceAnglerInFishingView();
