// The river selection screen ("RiverSel.ITF" with "Lakesel2.PAL"): the list of installed rivers,
// the fish of the selected one, its description, the skill level and the nine skill sliders.
// Confirming posts 35050 + the chosen river's number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"
#include "world/river_section.h"

// The screen's own requests, 35000 .. 35049.
constexpr uint32_t kRiverSelectionCancel = 35000;  // back to the screen before
constexpr uint32_t kRiverSelectionList = 35003;    // the river list's place
constexpr uint32_t kRiverSelectionSpecies = 35004; // the species list's place
constexpr uint32_t kRiverSelectionDescription = 35007;  // the description panel's place
constexpr uint32_t kRiverSelectionPanorama = 35011;     // shows or hides the description
constexpr uint32_t kRiverSelectionEasy = 35013;    // 35013 .. 35015: skill levels 0 .. 2
constexpr uint32_t kRiverSelectionConfirm = 35025;
constexpr uint32_t kRiverSelectionFirstSlider = 35026;  // 35026 .. 35034: the nine skill factors
constexpr uint32_t kRiverSelectionKey = 35049;     // Tab, Enter or Escape (the key in lParam)
// 35050 + n: river n was chosen.
constexpr uint32_t kRiverChosen = 35050;
// The slider track's length in pixels.
constexpr int kSkillSliderTrack = 194;

plat::LResult HandleRiverSelectionRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);
// Fills the screen's lists once its interface is up.
void SetUpRiverList();
// Once per frame, before the hot keys: the lists' and sliders' input. Does nothing (and lets go
// of the screen's font and texts) while the screen is not up.
void RiverSelectionInput();
// Once per frame, after the buttons are drawn: the lists, the description and the sliders, when
// they changed.
void RiverSelectionDraw();

// The species class chosen for a tournament when its river was confirmed (-1 before, and
// outside tournaments); the tournaments' rules take it from here.
int ChosenTournamentSpecies();

// The description of river n in the text table "lakecdtn.res": the lines after its "@" line.
std::string RiverDescription(int river);
// The river selection's state as the player left it (the settings load).
void RestoreRiverSelectionState();
// The angler goes to the start of the current section.
void PlaceAnglerAtSectionStart();
// Frees the loaded river and its sections (shutdown).
void FreeRiverData();
