// The game's help: topics by number, each shown in the message dialog. F1 asks for the
// topic of the window in front; the Help menu asks for topics 1, 64 and 87.
#pragma once

#include <cstdint>

// The texts of the topics: text 170000 + n of "PNHELP.RES" is topic n.
inline constexpr const char* kHelpTextFile = "PNHELP.RES";
inline constexpr int kHelpTextFirst = 170001;

enum HelpTopic : int {
  kHelpContents = 1,
  kHelpRiverList = 16,
  kHelpGeneral = 64,
  kHelpMainMenu = 65,
  kHelpGoFish = 66,
  kHelpTournamentSelection = 67,
  kHelpRiverSelectionList = 68,
  kHelpRiverSelection = 69,
  kHelpConditions = 70,
  kHelpTravelPanel = 71,
  kHelpTravelView = 72,
  kHelpFishingView = 73,
  kHelpStandings = 76,
  kHelpCareerSelection = 77,
  kHelpCareerStandings = 78,
  kHelpHallOfFame = 80,
  kHelpOnline = 81,
  kHelpChat = 85,
  kHelpCommandKeys = 87,
};

// What the play window shows, for its topic.
struct PlayWindowFacts {
  int game_mode = 3;
  bool main_menu = false;
  bool go_fish = false;
  bool online = false;
  bool tournament_selection = false;
  bool career_selection = false;
  bool river_selection = false;
  bool river_list_first_state = false;  // the river selection's button 35003 at its first frame
  bool conditions_or_network_set_up = false;
  bool travel_panel = false;
};
int HelpTopicForPlayWindow(const PlayWindowFacts& facts);
PlayWindowFacts CurrentPlayWindowFacts();

// The topic of the window in front: the play window's by what it shows, other windows' by
// what they are.
int HelpTopicForTopWindow();
// Opens the help window at the topic.
void ShowHelpTopic(int topic);
