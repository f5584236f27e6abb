/*
 * Routes numbered screen requests to the code that serves them and tears the old screen down
 * before the next one opens. HandleScreenRequest first hands whole groups of ids to the
 * conditions, competition, hall of fame and river selection handlers, then starts chosen rivers,
 * and settles the rest in its switch. The game type kept here decides where sign-in, river choice
 * and status requests lead, so it has to be set before those steps run.
 */
#include "app/screen_flow.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/program_menu.h"
#include "app/screen_requests.h"
#include "app/web_page.h"
#include "fishing/control_panel.h"
#include "fishing/fish_population.h"
#include "net/network_game.h"
#include "platform/window_system.h"
#include "records/competition_screens.h"
#include "records/hall_of_fame.h"
#include "records/live_well.h"
#include "records/sign_in.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_window.h"
#include "world/clock_window.h"
#include "world/conditions_screen.h"
#include "world/environment_selection.h"
#include "world/fishing_view_game.h"
#include "world/game_clock.h"
#include "world/river_map.h"
#include "world/river_selection.h"
#include "world/river_views.h"
#include "world/travel_controls.h"

using namespace plat;

namespace {

// CloseScreens does not set this itself, so a path that ends a tournament or career has to reset
// it through SetGameType.
int g_game_type = kGameTypeNone;

// Sounds stopped on the way to the main menu: the effects of the river views.
constexpr int kEffectsDevice = 3000;
constexpr int kRiverViewSounds = 3200;
// Menu commands of the network game: its lobby while the host is not there yet, and its
// conditions for a trip.
constexpr uint32_t kCmdNetworkLobby = 539;
constexpr uint32_t kCmdNetworkConditions = 540;

bool InRange(uint32_t n, uint32_t first, uint32_t last) { return n >= first && n <= last; }

// 13002 and 13011 are the main level's, though they lie in the conditions screen's range.
bool IsConditionsRequest(uint32_t request) {
  return InRange(request, 13001, 13012) && request != kRequestConditionsSignIn && request != kRequestConditionsStatus;
}

void Command(uint32_t command, LParam argument = 0) { HandleCommand(App().main_window, command, argument); }

// Closes the menu screens and opens another.
void SwitchTo(const MenuScreen& screen) {
  CloseScreens(kCloseMenus, true);
  App().game_mode = kGameModeMenus;
  OpenMenuScreen(screen);
}

// The river selection after a sign-in; a tournament (or a network game that is ready) goes to
// the tournament's start instead.
void AfterSignIn() {
  if (CurrentGameType() == kGameTypeTournament || NetworkGameReady()) {
    OpenTournamentStart();
  } else {
    OpenMenuScreen(kRiverSelectionScreen);
  }
}

void FishingTrip() {
  // When SignIn returns false nothing has been closed yet, so the player stays on the current
  // screen.
  if (!SignIn(kGameTypeNone, 0)) return;
  GameClockSetRunning(false);
  CloseScreens(kCloseMenus, true);
  AllocateFish();
  App().game_mode = kGameModeMenus;
  AfterSignIn();
}

// After a network game was asked for: the river selection once it started here, the lobby
// when this player waits for the host, else back to the online screen.
void AfterNetworkStart(int started) {
  if (started == 0) {
    if (!ChatWindow()) OpenChatWindow();
    OpenMenuScreen(kRiverSelectionScreen);
  } else if (started == 1) {
    Command(kCmdNetworkLobby);
  } else {
    // Posted, not called, so the request for the online screen runs only after the present one has
    // returned.
    PostMessage(App().main_window, kTBMsgRequest, kRequestOnlineScreen, kRequestByProgram);
  }
}

void NetworkGame(int kind) {
  if (!SignIn(kGameTypeTournament, 4)) return;
  GameClockSetRunning(false);
  AllocateFish();
  AfterNetworkStart(StartNetworkGame(kind));
}

// River n was chosen on the river selection screen.
void StartOnRiver(int river, bool by_program) {
  AppState& app = App();
  CloseScreens(kCloseMenus, true);
  app.game_mode = kGameModeMenus;
  if (CurrentGameType() != kGameTypeCareer) {
    LoadRiverSection(river, 0);
    PlaceAtDayStart();
  }
  ShowWindow(app.play_window, SW_SHOWNORMAL);
  if (CurrentGameType() != kGameTypeNone && !app.network_game) SetUpRivals();
  // A request from the program stops here, with the play window shown but no further screen
  // opened.
  if (by_program) return;
  // A tournament goes to its start screen, but in a network game only once NetworkGameReady holds;
  // until then the player gets the conditions selection.
  if (CurrentGameType() == kGameTypeTournament && (!app.network_game || NetworkGameReady())) {
    OpenTournamentStart();
  } else {
    OpenConditionsSelection();
    if (app.network_game && CurrentGameType() == kGameTypeNone) Command(kCmdNetworkConditions);
  }
}

void ToRiverMap() {
  CloseScreens(kCloseMenus, true);
  App().game_mode = kGameModeMenus;
  EnterRiverMap();
}

}  // namespace

int CurrentGameType() { return g_game_type; }
void SetGameType(int type) { g_game_type = type; }

void ShowHourglass() {
  TBWindow::RequestCursor(kTBCursorWait, 0);
  TBWindow::RequestCursor(kTBCursorPending, -1);
}

// The views, popups and menu screen are closed for every kind. Only kCloseMenus and
// kCloseEverything do more, stopping the clock outside a network game and, depending on the mode,
// closing the river map and live well; the other kinds behave alike here.
void CloseScreens(int kind, bool redraw) {
  AppState& app = App();
  ShowHourglass();
  if (kind == kCloseMenus) SoundStop(kEffectsDevice);
  // Taken before the teardown so that both tests below use the mode the player came from. Callers
  // therefore set game_mode after this function: with kCloseMenus, setting kGameModeMenus first
  // would leave the river map and live well unclosed.
  const int mode = app.game_mode;
  LeaveFishingView();
  CloseFishingView();  // the river view's tiles, objects and picture sets
  ClockWindow(false);
  LeaveTravelView();
  if (mode == kGameModeMenus) {
    CloseHallOfFame();
    CloseConditionsWindow();
    CloseCompetitionWindows();
  }
  if (kind == kCloseMenus || kind == kCloseEverything) {
    if (!app.network_game) GameClockSetRunning(false);
    GameClockRefresh();
    if (mode != kGameModeMenus || kind == kCloseEverything) {
      RestoreScreenBuffer();
      CloseRiverMap();
      CloseLiveWell();
    }
  }
  CloseRiverViewPopups();
  if (redraw && app.play_window) InvalidateRect(app.play_window, nullptr, false);
  CloseMenuScreen();
  UnlinkFishingViewBuffer();
}

LResult HandleScreenRequest(WindowHandle window, WParam wParam, LParam argument) {
  AppState& app = App();
  const uint32_t request = uint32_t(wParam);
  // The groups are tested before the switch, so they win over its cases: 13001 goes to the
  // conditions handler, while 13002 and 13011 are let through to the cases below.
  if (IsConditionsRequest(request)) return HandleConditionsRequest(window, request, argument);
  if (IsCompetitionRequest(request)) return HandleCompetitionRequest(window, request, argument);
  if (IsHallOfFameRequest(request)) return HandleHallOfFameRequest(window, request, argument);
  if (InRange(request, kRiverSelectionCancel, kRiverSelectionKey)) {
    return HandleRiverSelectionRequest(window, request, argument);
  }
  // Fifty ids stand for rivers 0 to 49, the offset being the river number: kRiverChosen + 7 starts
  // river 7.
  if (InRange(request, kRiverChosen, kRiverChosen + 49)) {
    StartOnRiver(int(request - kRiverChosen), argument == kRequestByProgram);
    return 0;
  }
  switch (request) {
    case kRequestMainMenu:
      // Unlike the main menu command, this neither asks the player nor saves the game; a caller
      // that needs either goes through the command.
      CloseScreens(kCloseMenus, true);
      app.game_mode = kGameModeMenus;
      SoundStop(kRiverViewSounds);
      OpenMenuScreen(kMainMenuScreen);
      return 0;
    case kRequestExit: Command(kCmdExit); return 0;
    case kRequestGoFishScreen:
      LeaveNetworkGame();
      GameClockSetRunning(false);
      SwitchTo(kGoFishScreen);
      return 0;
    case kRequestHowTo: Command(kCmdHowTo); return 0;
    case kRequestWebPage:
      app.game_mode = kGameModeMenus;
      if (OpenProductWebPage()) {
        ShowWindow(app.main_window, SW_MINIMIZE);
      } else {
        ShowScreenNotice("The web page could not be opened.");
      }
      return 0;
    case kRequestOnlineScreen:
      // Refused before LeaveNetworkGame and SwitchTo, so on this platform the present screen stays
      // open behind the notice.
      if (app.platform_code == kPlatformWin32s) {
        ShowScreenNotice(GameText(47));
        return 0;
      }
      LeaveNetworkGame();
      GameClockSetRunning(false);
      SwitchTo(kOnlineScreen);
      return 0;
    case kRequestPreviews: Command(kCmdPreview); return 0;
    case kRequestGoFishBack:
    case kRequestOnlineBack:
      LeaveNetworkGame();
      SwitchTo(kMainMenuScreen);
      return 0;
    case kRequestFishingTrip:
    case kRequestConditionsSignIn: FishingTrip(); return 0;
    case kRequestTournament:
      if (!SignIn(kGameTypeTournament, 0)) return 0;
      AllocateFish();
      SetGameType(kGameTypeTournament);
      OpenMenuScreen(kRiverSelectionScreen);
      return 0;
    case kRequestCareer:
      if (!SignIn(kGameTypeCareer, 0)) return 0;
      GameClockSetRunning(false);
      AllocateFish();
      CloseScreens(kCloseMenus, true);
      app.game_mode = kGameModeMenus;
      OpenCareerSelection();
      return 0;
    case kRequestHallOfFame: Command(kCmdHallOfFame, kRequestByProgram); return 0;
    case kRequestModemGame: NetworkGame(kNetworkModem); return 0;
    case kRequestLocalNetworkGame: NetworkGame(kNetworkLocal); return 0;
    case kRequestOnlineTournament:
      GameClockSetRunning(false);
      AllocateFish();
      SetGameType(kGameTypeTournament);
      AfterNetworkStart(StartNetworkGame(kNetworkOnline));
      return 0;
    case kRequestStatus:
    case kRequestConditionsStatus:
      // A plain trip goes to the day's river map on 13011 and to the ordinary map on 6000. For a
      // tournament or career, a network game posts the map request and a local game shows the
      // competition status.
      if (CurrentGameType() == kGameTypeNone && request == kRequestConditionsStatus) {
        // The day's conditions lead on to the river map, where the trip sets off.
        ConfirmEnvironmentSelection();
        CloseScreens(kCloseMenus, true);
        app.game_mode = kGameModeMenus;
        OpenRiverMapForTheDay();
      } else if (CurrentGameType() == kGameTypeNone) {
        ToRiverMap();
      } else if (app.network_game) {
        PostMessage(app.main_window, kTBMsgRequest, kRequestRiverMap, kRequestByProgram);
      } else {
        ShowCompetitionStatus();
      }
      return 0;
    case kRequestRiverMap:
      // CloseScreens, as ToRiverMap calls it, restores the buffer only when the player comes from
      // outside the menus; this call covers a map request made in menu mode.
      RestoreScreenBuffer();
      ToRiverMap();
      return 0;
    case kRequestNetworkStep: return NetworkGameStep(argument);
    case kRequestCheckIn:
      if (!app.network_game) Command(kCmdCheckIn);
      return 0;
    default:
      if (IsTravelControl(request)) return HandleTravelControl(request, argument);
      // Outside the menus an id that nothing above claimed goes to the fishing controls; in the
      // menus it is ignored and its argument comes back as the result.
      return app.game_mode != kGameModeMenus ? HandleFishingControl(request, argument) : argument;
  }
}

void KeyboardStateStep() {}
