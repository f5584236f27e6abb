// The environment selection before a trip ("ENVIRSEL.ITF" with the palette "wellcm%02d.pal" of
// the river): the day's weather, month, time of day, wind, water temperature and sky. In a trip
// the player steps them (left button forward, right button back) and Go Fishing applies them; a
// tournament or career day shows them without choices.
#pragma once

#include <string>
#include <string_view>

#include "world/conditions.h"

inline constexpr const char* kEnvironmentInterface = "ENVIRSEL.ITF";
constexpr unsigned kEnvironmentScreen = 13000;

// Item `index` (from 0) of a list "a,b,c;" of the conditions texts; empty past its end.
std::string ListItem(std::string_view list, int index);
// The month bits (1 << month) in which some species class of the river is in season.
unsigned RiverSeasonMonths(const RiverRecord& river);
// The next (or previous) month after `month` in which the river has something in season by the
// month bits; `month` itself when no month has.
int SteppedSeasonMonth(int month, int step, unsigned seasonMonths);

// Opens the screen over the current conditions; false when it cannot be loaded.
bool OpenEnvironmentSelection();
bool EnvironmentSelectionUp();
// The mouse on the fields, once a frame, and the fields drawn when they changed.
void EnvironmentSelectionInput();
void EnvironmentSelectionDraw();
// Go Fishing: a trip's conditions become the shown setting.
void ConfirmEnvironmentSelection();
