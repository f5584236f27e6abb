// Side views of the 18 fish types for the log book and the keep-or-release dialog, with the
// prize looks of types 0, 1, 3, 7, 11 and 15 (records/live_well_layout.h numbers them). Each is
// drawn in true colour on a transparent canvas of live_well_layout::kPictureWidth x
// kPictureHeight, facing left, with the markings anglers know each fish by.
#pragma once

#include <vector>

#include "tools/data/art_canvas.h"

// The material of every fish pixel (0 stays transparent).
constexpr uint8_t kPortraitFish = 1;

// The pictures in the layout's order.
std::vector<Canvas> FishPortraits();
