// Where the travel view's window stands: the play window's client area in screen pixels, kept in
// the settings "TrollingX", "TrollingY", "TrollingW" and "TrollingH" when the view closes and
// taken up again when it opens.
#pragma once

#include "toolbox/core/tb_types.h"

// The smallest travel view kept (smaller stored sizes are not used).
constexpr int kTravelViewMinWidth = 320;
constexpr int kTravelViewMinHeight = 240;

// The stored area when all four keys were there (a negative value stands for a missing key),
// it is at least the smallest view and it lies wholly inside `screen`; else `current`.
TBRect ChooseTravelPlacement(const TBRect& stored, const TBRect& screen, const TBRect& current);

// Entering the travel view: the play window goes where the settings put it, with a screen
// buffer of that size. False when nothing moved.
bool RestoreTravelPlacement();
// Closing the view: the place is written to the settings and, when the view had moved the play
// window, the window goes back to its place for the other screens.
void SaveTravelPlacement(bool moved);
