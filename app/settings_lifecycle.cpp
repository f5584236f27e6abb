#include "app/settings_lifecycle.h"

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "app/sound_startup.h"
#include "app/sound_switches.h"
#include "fishing/control_panel.h"
#include "fishing/tackle_catalogue.h"
#include "input/joystick.h"
#include "platform/message_box.h"
#include "platform/window_system.h"
#include "records/competition_screens.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_help_bubble.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"
#include "world/drifting_debris.h"
#include "world/river_catalogue.h"
#include "world/river_section.h"
#include "world/river_selection.h"
#include "world/section_joins.h"
#include "world/travel_controls.h"

namespace {

// The river and section the game holds before the player has chosen one.
constexpr int kStartRiver = 3;

// The game cannot go on: the player is told why, and the program ends with a failure status.
bool EndTheGame(const char* why) {
  AppState& app = App();
  plat::MessageBox(app.main_window, why, "Pondara", plat::kMbIconStop);
  app.exit_code = 1;
  AppShutdown();
  plat::PostQuitMessage(1);
  return false;
}

}  // namespace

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
  ShowHourglass();
  if (!CreateScreenBuffer()) return EndTheGame("Pondara cannot make the picture of its play window.");
  BubbleInit([] { return Options().button_help != 0; });
  InitTackleCatalogues();
  LoadOptionSettings();
  SetReelSpeed(Options().reeling_speed);
  SetBoatType(Options().boat_type);
  ResetTournamentRulesChoice();
  SetGameType(kGameTypeNone);
  RestoreRiverSelectionState();
  // The record and the section map are valid before any screen needs them; a data set without
  // the start river (a test set) starts with none.
  if (CatalogueIndexOf(kStartRiver) >= 0) LoadRiverSection(kStartRiver, 0);
  PlaceAnglerAtSectionStart();
  SetCurrentLureFromCatalogue();
  RefreshMenu();
  if (!LoadDriftingDebris()) {
    return EndTheGame("Pondara cannot find the drifting leaves and sticks (\"LEAF.ANM\", \"STICK.ANM\").");
  }
  if (app.platform_code > 1) ForceFeedbackStart();
  LoadSectionJoins();
  StartSoundDevices();
  StartDigitalSound();
  // Switched as the options say before anything plays: the intro's music too.
  ApplySoundSwitches();
  return true;
}

void SaveSettings() {
  const AppState& app = App();
  if (OptionSettingsLoaded()) SaveFishingViewPlacement();
  std::optional<MainWindowGeometry> geometry;
  if (app.main_window && plat::IsWindow(app.main_window)) {
    const TBRect client = plat::GetClientRect(app.main_window);
    const TBPoint origin = plat::ClientToScreen(app.main_window, {0, 0});
    geometry = MainWindowGeometry{{origin.x, origin.y, client.w, client.h}, plat::IsIconic(app.main_window)};
  }
  SaveOptionSettings(geometry);
}
