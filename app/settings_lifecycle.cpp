#include "app/settings_lifecycle.h"

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/settings.h"
#include "app/sound_startup.h"
#include "input/joystick.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_help_bubble.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"

bool CreateScreenBuffer() {
  AppState& app = App();
  // The play window's buffer: the program deletes it (here and at shutdown) before the window would.
  delete app.screen_buffer;
  app.screen_buffer = new TBWinBuffer(app.play_window, 8, true);
  if (!app.screen_buffer->Bits()) {
    delete app.screen_buffer;
    app.screen_buffer = nullptr;
    return false;
  }
  TBBuffer::SetCurrent(app.screen_buffer);
  if (app.game_palette) app.screen_buffer->SetPalette(app.game_palette);
  app.screen_buffer->SetFlags(kTBTrackDirty);
  app.screen_buffer->SetColor(0);
  app.screen_buffer->SetClipRect(0, 0, app.screen_buffer->Width(), app.screen_buffer->Height());
  return true;
}

bool LoadSettings() {
  AppState& app = App();
  TBInterface::SetCounter(5000);
  TBWindow::RequestCursor(kTBCursorWait, 0);
  TBWindow::RequestCursor(kTBCursorPending, -1);
  if (!CreateScreenBuffer()) {
    AppShutdown();
    plat::PostQuitMessage(0);
    return false;
  }
  LoadOptionSettings();
  BubbleInit([] { return Options().button_help != 0; });
  RefreshMenu();
  if (app.platform_code > 1) ForceFeedbackStart();
  StartSoundDevices();
  StartDigitalSound();
  return true;
}

void SaveSettings() {
  const AppState& app = App();
  std::optional<MainWindowGeometry> geometry;
  if (app.main_window && plat::IsWindow(app.main_window)) {
    const TBRect client = plat::GetClientRect(app.main_window);
    const TBPoint origin = plat::ClientToScreen(app.main_window, {0, 0});
    geometry = MainWindowGeometry{{origin.x, origin.y, client.w, client.h}, plat::IsIconic(app.main_window)};
  }
  SaveOptionSettings(geometry);
}
