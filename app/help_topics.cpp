/*
 * Picks the help topic for the window in front and shows a topic's text. CurrentPlayWindowFacts
 * gathers the state of the screens into a plain struct, HelpTopicForPlayWindow turns that struct
 * into a topic without reading any global, and HelpTopicForTopWindow joins the two. ShowHelpTopic
 * takes the resulting number and opens the dialog.
 */
#include "app/help_topics.h"

#include <string>

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "platform/window_system.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "world/river_selection.h"

namespace {
// Interfaces of screens that other parts of the game open in the play window.
constexpr uint32_t kConditionsScreen = 13000;
constexpr uint32_t kTournamentSelectionScreen = 13500;
constexpr uint32_t kCareerSelectionScreen = 13600;
constexpr uint32_t kTravelPanel = 5000;
constexpr int kNetworkGameStarting = 2;
}  // namespace

// The first fact that holds wins, so an open screen decides before the game mode does. In travel
// mode the panel gives kHelpTravelPanel; without it the mode alone gives kHelpTravelView.
int HelpTopicForPlayWindow(const PlayWindowFacts& facts) {
  if (facts.main_menu) return kHelpMainMenu;
  if (facts.go_fish) return kHelpGoFish;
  if (facts.online) return kHelpOnline;
  if (facts.tournament_selection) return kHelpTournamentSelection;
  if (facts.career_selection) return kHelpCareerSelection;
  if (facts.river_selection) return facts.river_list_first_state ? kHelpRiverSelectionList : kHelpRiverSelection;
  if (facts.conditions_or_network_set_up) return kHelpConditions;
  if (facts.travel_panel) return kHelpTravelPanel;
  if (facts.game_mode == kGameModeTravel) return kHelpTravelView;
  if (facts.game_mode == kGameModeFishing) return kHelpFishingView;
  return facts.game_mode == kGameModeRiverMap ? kHelpTravelPanel : kHelpGeneral;
}

PlayWindowFacts CurrentPlayWindowFacts() {
  const AppState& app = App();
  PlayWindowFacts facts;
  facts.game_mode = app.game_mode;
  facts.main_menu = MenuScreenUp(kMainMenuScreen.id);
  facts.go_fish = MenuScreenUp(kGoFishScreen.id);
  facts.online = MenuScreenUp(kOnlineScreen.id);
  facts.tournament_selection = MenuScreenUp(kTournamentSelectionScreen);
  facts.career_selection = MenuScreenUp(kCareerSelectionScreen);
  facts.river_selection = MenuScreenUp(kRiverSelectionScreen.id);
  // The button's frame is asked for only once the list is known to be up.
  facts.river_list_first_state =
      MenuScreenUp(kRiverSelectionList) && TBInterface::GetButtonFrameIndex(kRiverSelectionList) == 0;
  facts.conditions_or_network_set_up = MenuScreenUp(kConditionsScreen) || app.network_game == kNetworkGameStarting;
  facts.travel_panel = MenuScreenUp(kTravelPanel);
  return facts;
}

int HelpTopicForTopWindow() {
  const AppState& app = App();
  const plat::WindowHandle top = plat::GetTopWindow(app.main_window);
  // Without the null test, no top window and no play window would compare equal.
  if (top && top == app.play_window) return HelpTopicForPlayWindow(CurrentPlayWindowFacts());
  return kHelpGeneral;
}

void ShowHelpTopic(int topic) {
  TBText* texts = TBText::Load(kHelpTextFirst, kHelpTextFile);
  // Topic 1 is the text kHelpTextFirst itself, hence the - 1: topic 64 reads 170001 - 1 + 64 =
  // 170064.
  const char* text = texts ? TBText::Get(kHelpTextFirst - 1 + topic) : nullptr;
  if (texts && (!text || !*text)) text = TBText::Get(kHelpTextFirst - 1 + kHelpGeneral);
  // Copied before the texts are released, so the dialog does not depend on their memory.
  const std::string shown = text && *text ? text : "There is no help on this yet.";
  if (texts) texts->Release();
  MessageDialog(shown.c_str(), GameText(3), nullptr, nullptr);
}
