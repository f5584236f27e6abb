/*
 * Carries out the menu commands that change screens. IsScreenCommand and HandleScreenCommand
 * switch over the same ids, so a new command has to go into both. The helpers share one order:
 * whatever can still stop the change comes first, then CloseScreens, then the new game_mode, then
 * the new screen. game_mode has to wait for CloseScreens, which chooses its teardown by the old
 * mode.
 */
#include "app/screen_commands.h"

#include "app/app_state.h"
#include "app/help_topics.h"
#include "app/menu_screens.h"
#include "app/previews.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "fishing/fish_population.h"
#include "net/network_game.h"
#include "platform/window_system.h"
#include "records/competition_screens.h"
#include "records/saved_games.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "world/conditions.h"
#include "world/conditions_screen.h"
#include "world/river_catalogue.h"
#include "world/river_section.h"

namespace {

// Leaving a network game is asked first.
bool ConfirmLeavingNetworkGame() { return MessageDialog(GameText(61), GameText(3), GameText(24), nullptr) == 1; }

int GoToMainMenu(bool forced) {
  AppState& app = App();
  if (app.network_game && !forced && !ConfirmLeavingNetworkGame()) return 0;
  // A zero from SaveGame ends the change before anything is closed, so the present screen stays. A
  // forced call skips both the question and the save.
  if (!forced && SaveGame() == 0) return 0;
  LeaveNetworkGame();
  CloseScreens(kCloseMenus, true);
  app.game_mode = kGameModeMenus;
  SetGameType(kGameTypeNone);
  OpenMenuScreen(kMainMenuScreen);
  return 0;
}

int OpenOnlineScreen() {
  CloseScreens(kCloseMenus, true);
  App().game_mode = kGameModeMenus;
  OpenMenuScreen(kOnlineScreen);
  return 0;
}

// Straight onto the water of a river picked at random, with the day's own conditions.
int QuickFish() {
  AppState& app = App();
  SetGameType(kGameTypeNone);
  // Zero rivers must be caught before the modulo, which would otherwise divide by zero. With 5
  // rivers, a random 12 picks entry 2.
  const int rivers = CatalogueCount();
  // Without a river to fish the main menu stays.
  if (rivers == 0 || !LoadRiverSection(CatalogueRiver(TBRandom() % rivers), 0)) return 0;
  LeaveNetworkGame();
  CloseScreens(kCloseFishing, true);
  app.game_mode = kGameModeMenus;
  AllocateFish();
  PlaceAtDayStart();
  plat::ShowWindow(app.play_window, plat::SW_SHOWNORMAL);
  StartTripDay();
  EnterFishingFromConditions();
  return 0;
}

}  // namespace

bool IsScreenCommand(uint32_t id) {
  switch (id) {
    case kCmdMainMenu:
    case kCmdOnlineScreen:
    case kCmdHowTo:
    case kCmdPreview:
    case kCmdHelp:
    case kCmdCommandKeys:
    case kCmdQuickFish:
    case kCmdConditions: return true;
    default: return false;
  }
}

int HandleScreenCommand(plat::WindowHandle, uint32_t id, plat::LParam argument) {
  switch (id) {
    case kCmdMainMenu: return GoToMainMenu(argument != 0);
    case kCmdOnlineScreen: return OpenOnlineScreen();
    case kCmdHowTo: ShowHelpTopic(kHelpContents); return 0;
    case kCmdHelp: ShowHelpTopic(kHelpGeneral); return 0;
    case kCmdCommandKeys: ShowHelpTopic(kHelpCommandKeys); return 0;
    case kCmdPreview: RunPreviews(); return 0;
    case kCmdQuickFish: return QuickFish();
    case kCmdConditions: ToggleConditionsWindow(); return 0;
    default: return 1;
  }
}
