// The river selection screen ("RiverSel.ITF" with "Lakesel2.PAL") and the loading of a river's
// sections. The river files and the screen's lists come with the rivers; until then the screen
// offers its back and go buttons, and going fishing takes the first river.
#pragma once

#include <cstdint>

#include "platform/window_types.h"
#include "world/river_section.h"

// The screen's own requests, 35000 .. 35049.
constexpr uint32_t kRiverSelectionCancel = 35000;  // back to the screen before
constexpr uint32_t kRiverSelectionList = 35003;    // the river list's place
constexpr uint32_t kRiverSelectionSpecies = 35004; // the species list's place
constexpr uint32_t kRiverSelectionEasy = 35013;    // 35013 .. 35015: skill levels 0 .. 2
constexpr uint32_t kRiverSelectionConfirm = 35025;
constexpr uint32_t kRiverSelectionKey = 35049;     // Tab, Enter or Escape (the key in lParam)
// 35050 + n: river n was chosen.
constexpr uint32_t kRiverChosen = 35050;
constexpr int kDefaultRiver = 0;

plat::LResult HandleRiverSelectionRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);
// Fills the screen's lists once its interface is up.
void SetUpRiverList();
