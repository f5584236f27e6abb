// The flow between screens: the screen requests that buttons and the game's parts send to the
// main window, the teardown that runs before every switch, and the game type that says what
// kind of game the player is in. The idle timer and the hot keys of each frame are beside it.
#pragma once

#include "app/hot_keys.h"
#include "app/idle_timer.h"
#include "app/intro.h"
#include "platform/window_types.h"

enum GameType : int {
  kGameTypeNone = 0,  // a fishing trip or a quick fish
  kGameTypeTournament = 1,
  kGameTypeCareer = 2,
};
int CurrentGameType();
void SetGameType(int type);

// What CloseScreens tears down besides the view the player is in.
enum CloseKind : int {
  kCloseRiverMap = 0,
  kCloseTravel = 1,
  kCloseFishing = 2,
  kCloseMenus = 3,
  kCloseEverything = -1,  // shutdown
  kCloseStartUp = -2,
};
// Screen teardown before a switch.
void CloseScreens(int kind, bool redraw);
// The hourglass at once, not at the end of the frame: what follows takes a while.
void ShowHourglass();

// A request sent with message 9216 (wParam = request id, lParam its argument).
plat::LResult HandleScreenRequest(plat::WindowHandle window, plat::WParam request, plat::LParam argument);

// The keyboard state of the frame: nothing to follow outside the river views.
void KeyboardStateStep();
