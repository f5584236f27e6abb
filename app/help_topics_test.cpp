/*
 * Checks HelpTopicForPlayWindow against a table of facts and expected topics. No window is needed,
 * because the function reads nothing but the struct it is given.
 */
#include "app/help_topics.h"

#include <gtest/gtest.h>

#include "app/app_state.h"

namespace {

TEST(HelpTopics, ThePlayWindowsTopicFollowsWhatItShows) {
  // Starts from the struct's defaults, sets the mode, then lets the row's own lambda change what
  // it needs. The auto parameter is there because every lambda has a type of its own.
  const auto facts = [](int mode, auto set) {
    PlayWindowFacts f;
    f.game_mode = mode;
    set(f);
    return f;
  };
  const auto none = [](PlayWindowFacts&) {};
  const struct {
    PlayWindowFacts facts;
    int topic;
  } cases[] = {
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.main_menu = true; }), kHelpMainMenu},
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.go_fish = true; }), kHelpGoFish},
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.online = true; }), kHelpOnline},
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.river_selection = true; }), kHelpRiverSelection},
      {facts(kGameModeMenus,
             [](PlayWindowFacts& f) {
               f.river_selection = true;
               // This flag counts only together with river_selection; the row above, without it,
               // expects kHelpRiverSelection.
               f.river_list_first_state = true;
             }),
       kHelpRiverSelectionList},
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.career_selection = true; }), kHelpCareerSelection},
      {facts(kGameModeMenus, [](PlayWindowFacts& f) { f.conditions_or_network_set_up = true; }), kHelpConditions},
      {facts(kGameModeTravel, [](PlayWindowFacts& f) { f.travel_panel = true; }), kHelpTravelPanel},
      {facts(kGameModeTravel, none), kHelpTravelView},
      {facts(kGameModeFishing, none), kHelpFishingView},
      {facts(kGameModeRiverMap, none), kHelpTravelPanel},
      {facts(kGameModeMenus, none), kHelpGeneral},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpTopicForPlayWindow(c.facts), c.topic);
}

}  // namespace
