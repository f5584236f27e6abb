// The screens of tournaments and careers: the tournament options and start, the career
// selection, the rival anglers, and the status and rules windows. They come with the
// competitions; until then their requests are taken and nothing opens.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

bool IsCompetitionRequest(uint32_t request);  // 13500 .. 13510, 13600 .. 13610, 41001 .. 42007
plat::LResult HandleCompetitionRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);

void OpenTournamentStart();
void OpenCareerSelection();
void SetUpRivals();
// The angler goes to the start of the day's water.
void PlaceAtDayStart();
// The tournament's or career's standings.
void ShowCompetitionStatus();
// The tournament rules start with no lure chosen and nothing changed (the settings load).
void ResetTournamentRulesChoice();
// Closes the status, standings and rules windows of the menu mode.
void CloseCompetitionWindows();
