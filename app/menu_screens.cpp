/*
 * Shows one menu screen at a time, drawn through its interface into the shared screen buffer. One
 * static state holds the current interface and palette; opening a screen closes the old one first,
 * so a failed load leaves none up. Whether a screen is up is asked of the hotspots, not of that
 * state.
 */
#include "app/menu_screens.h"

#include "app/sound_numbers.h"

#include <strings.h>

#include <memory>

#include "app/app_state.h"
#include "app/pn_interface.h"
#include "app/program_menu.h"
#include "app/settings_lifecycle.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/river_selection.h"

namespace {

struct MenuScreenState {
  std::unique_ptr<PNInterface> interface;
  // Its address goes to the screen buffer, so it lives in the static state and stays valid after
  // the screen is closed.
  TBPalette palette;
};

MenuScreenState& Current() {
  static MenuScreenState state;
  return state;
}

// The screens the menu bar's states depend on.
constexpr uint32_t kWatchedScreens[] = {1000, 3000, 30000, 35000, 13500, 13600};

}  // namespace

void RestoreScreenBuffer() {
  const TBWinBuffer* screen = App().screen_buffer;
  if (screen && screen->Width() == 640 && screen->Height() == 480 && screen->BytesPerPixel() == 1) return;
  if (!CreateScreenBuffer()) TBDebugReport("The 640 x 480 screen buffer could not be made again.");
}

bool OpenMenuScreen(const char* interface_file, const char* palette_file) {
  AppState& app = App();
  TBWindow::RequestCursor(kTBCursorWait, 0);
  RestoreScreenBuffer();
  CloseMenuScreen();
  TBWindow::LatchInput();
  // Read only after RestoreScreenBuffer, which may have had the buffer made again.
  TBWinBuffer* screen = app.screen_buffer;
  if (!screen) return false;
  TBBuffer::SetCurrent(screen);
  screen->SetClipRect(0, 0, screen->Width(), screen->Height());

  MenuScreenState& current = Current();
  auto interface = std::make_unique<PNInterface>();
  if (!interface->Load(interface_file, 0)) {
    TBDebugReport("The menu screen \"%s\" could not be loaded.", interface_file);
    return false;
  }
  interface->SetBuffer(screen);
  // A palette that fails to load is only reported; the screen still opens.
  if (current.palette.Load(palette_file)) {
    screen->SetPalette(&current.palette);
    screen->RealizePalette();
  } else {
    TBDebugReport("The palette \"%s\" of a menu screen could not be loaded.", palette_file);
  }
  current.interface = std::move(interface);
  // Done after the move, so CurrentMenuScreen already gives the new interface while the list is
  // set up.
  if (::strcasecmp(interface_file, kRiverSelectionScreen.interface_file) == 0) SetUpRiverList();

  if (const TBHotspot* first = BuildOrderList(uint32_t(current.interface->Id()))) SetHotspotFocus(first->id, false);
  DispatchHotspots(uint32_t(TBInterface::Counter()));
  plat::BringWindowToTop(app.play_window);
  PlayMenuMusic();
  TBWindow::Wait(0, false);
  TBWindow::LatchInput();
  TBWindow::RequestCursor(kTBCursorArrow, 0);
  RefreshMenu();
  return true;
}

void CloseMenuScreen() {
  MenuScreenState& current = Current();
  // With no screen open there is nothing to unload or refresh, so closing twice does no harm.
  if (!current.interface) return;
  current.interface->Unload();
  current.interface.reset();
  RefreshMenu();
}

PNInterface* CurrentMenuScreen() { return Current().interface.get(); }

bool MenuScreenUp(uint32_t interface_id) { return FindHotspot(interface_id, 0) != nullptr; }

std::vector<int32_t> OpenInterfaceIds() {
  std::vector<int32_t> ids;
  // The ids come out in the order of the table, not in the order the screens were opened.
  for (uint32_t id : kWatchedScreens) {
    if (MenuScreenUp(id)) ids.push_back(int32_t(id));
  }
  return ids;
}

void ShowScreenNotice(const char* text) {
  if (text) MessageDialog(text, GameText(3), nullptr, nullptr);
}
