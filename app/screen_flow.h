// The flow between screens: screen requests, the teardown between screens, the keyboard state
// and hot keys of each frame, the idle timer, the intro. The menu screens arrive with their
// interfaces; until then requests are taken and nothing opens.
#pragma once

#include "platform/window_types.h"

// Screen teardown before a switch; mode -1 closes everything (shutdown), -2 rebuilds at start.
void CloseScreens(int mode, bool redraw);
// A request sent to the main window with message 9216 (wParam = request id).
plat::LResult HandleScreenRequest(plat::WindowHandle window, plat::WParam request, plat::LParam argument);
void KeyboardStateStep();
void IdleTimerStep();
void IdleTimerClear();
void HotKeysStep();
// The maker's logo, the title and the intro film; returns at once when the program is quitting.
void RunIntro();
