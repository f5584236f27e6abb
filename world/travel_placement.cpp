/*
 * Moves the play window to the place kept in the settings and writes that place back later.
 * RestoreTravelPlacement reads the four keys, lets ChooseTravelPlacement accept or refuse them
 * against the main window's client area, and its result must be handed to SaveTravelPlacement as
 * `moved`. Both take the window's present place from PlayClientOnScreen, in screen pixels.
 */
#include "world/travel_placement.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/settings.h"
#include "app/settings_lifecycle.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_win_buffer.h"

namespace {

constexpr const char* kKeyX = "TrollingX";
constexpr const char* kKeyY = "TrollingY";
constexpr const char* kKeyW = "TrollingW";
constexpr const char* kKeyH = "TrollingH";
// Asks the main window to lay the play window out for the screen in front.
constexpr uint32_t kMsgLayOutPlayWindow = 2355;

// The play window's client area on the screen.
TBRect PlayClientOnScreen() {
  const plat::WindowHandle play = App().play_window;
  const TBPoint at = plat::ClientToScreen(play, {0, 0});
  const TBRect size = plat::GetClientRect(play);
  return {at.x, at.y, size.w, size.h};
}

}  // namespace

TBRect ChooseTravelPlacement(const TBRect& stored, const TBRect& screen, const TBRect& current) {
  if (stored.x < 0 || stored.y < 0 || stored.w < kTravelViewMinWidth || stored.h < kTravelViewMinHeight) return current;
  // The edges are tested by subtraction, so x + w, which could wrap, is not formed. On a screen
  // 1024 wide at x 0, a width of 800 leaves 224, so x 225 is refused.
  if (stored.x < screen.x || stored.y < screen.y || stored.w > screen.w || stored.h > screen.h ||
      stored.x - screen.x > screen.w - stored.w || stored.y - screen.y > screen.h - stored.h) {
    return current;
  }
  return stored;
}

bool RestoreTravelPlacement() {
  AppState& app = App();
  if (!app.play_window || !app.main_window) return false;
  const TBRect current = PlayClientOnScreen();
  const TBRect stored{ReadSetting(kKeyX, -1), ReadSetting(kKeyY, -1), ReadSetting(kKeyW, -1), ReadSetting(kKeyH, -1)};
  const TBPoint main = plat::ClientToScreen(app.main_window, {0, 0});
  const TBRect mainClient = plat::GetClientRect(app.main_window);
  const TBRect chosen = ChooseTravelPlacement(stored, {main.x, main.y, mainClient.w, mainClient.h}, current);
  if (chosen.x == current.x && chosen.y == current.y && chosen.w == current.w && chosen.h == current.h) return false;
  // The frame around the client area stays as it is.
  const TBRect outer = plat::GetWindowRect(app.play_window);
  // MoveWindow is given the outer corner relative to the main window's client area. With main.x 0,
  // client x 192 and outer x 189 the inset is 3, so a chosen x of 100 becomes 97.
  const TBPoint inset{current.x - main.x - outer.x, current.y - main.y - outer.y};
  plat::MoveWindow(app.play_window,
                   {chosen.x - main.x - inset.x, chosen.y - main.y - inset.y, chosen.w + outer.w - current.w,
                    chosen.h + outer.h - current.h},
                   true);
  const TBWinBuffer* screen = app.screen_buffer;
  if (!screen || screen->Width() != chosen.w || screen->Height() != chosen.h) CreateScreenBuffer();
  return true;
}

void SaveTravelPlacement(bool moved) {
  AppState& app = App();
  if (!app.play_window) return;
  const TBRect place = PlayClientOnScreen();
  // Written before the layout message below, which may move the window away from the place to be
  // kept.
  WriteSetting(kKeyX, place.x);
  WriteSetting(kKeyY, place.y);
  WriteSetting(kKeyW, place.w);
  WriteSetting(kKeyH, place.h);
  if (!moved || !app.main_window) return;
  plat::SendMessage(app.main_window, kMsgLayOutPlayWindow, 0, 0);
  RestoreScreenBuffer();
}
