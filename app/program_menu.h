// The main window's menu bar ("ProgramMenu"): its items, their enabled and checked states, and
// what each command does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/menu.h"
#include "platform/window_types.h"

enum MenuCommand : uint32_t {
  kCmdSave = 103,
  kCmdAbout = 508,
  kCmdExit = 512,
  kCmdFish = 516,
  kCmdNavigate = 517,
  kCmdMainMenu = 518,
  kCmdRiverMap = 526,
  kCmdPause = 527,
  kCmdQuickFish = 529,
  kCmdOpenTrip = 530,  // 530..532: fishing trip, tournament, career
  kCmdRemoveTrip = 533,  // 533..535
  kCmdFishingDemo = 537,
  kCmdOnlineService = 538,
  kCmdClock = 704,
  kCmdTournamentStandings = 705,
  kCmdCheckIn = 706,
  kCmdConditions = 708,
  kCmdHallOfFame = 709,
  kCmdPlayerInfo = 710,
  kCmdSkillEasy = 711,  // 711..713
  kCmdCareerStandings = 714,
  kCmdChat = 716,
  kCmdReelSpeed1 = 1000,  // 1000..1008: speeds 1..9
  kCmdVolume10 = 1010,    // 1010..1019: 10..100 percent
  kCmdDayLength10 = 1030,  // 1030..1032: day lengths 10, 6, 3
  kCmdCanoe = 1040,
  kCmdDriftBoat = 1041,
  kCmdAllMusic = 1100,
  kCmdAllSoundEffects = 1102,
  kCmdCasterMan = 1103,
  kCmdCasterWoman = 1104,
  kCmdDigitalMusic = 1105,
  kCmdJoystick = 1106,
  kCmdFishFightMusic = 1107,
  kCmdWaterAnimations = 1108,
  kCmdProtipAudio = 1120,
  kCmdProtipVideo = 1121,
  kCmdButtonHelp = 1130,
  kCmdIpx = 1131,
  kCmdTcpIp = 1132,
  kCmdShowTournamentRules = 1133,
  kCmdSpeciesTrout = 1200,  // 1200..1203
  kCmdDays1 = 1204,         // 1204..1208
  kCmdFliesOnly = 1209,     // 1209, 1210
  kCmdBest1 = 1211,         // 1211..1214: best 1, 3, 5, 10
  kCmdCanReplace = 1215,    // 1215, 1216
  kCmdNoRestriction = 1217,  // 1217..1219
  kCmdHowTo = 4000,
  kCmdPreview = 4001,
  kCmdHelp = 4002,
  kCmdCastingDemo = 4003,
  kCmdCommandKeys = 4005,
  kCmdDryFlyTutorial = 4007,  // 4007..4010
};

// What the menu's states depend on, gathered from the rest of the game.
struct MenuFacts {
  int game_mode = 3;
  int game_type = 0;  // 0 none, 1 tournament, 2 career
  bool network_game = false;
  bool paused = false;
  bool win32s = false;
  bool button_captured = false;  // a button of an interface is being pressed
  std::vector<int32_t> open_interfaces;
  bool online_service_available = false;
  bool clock_shown = false;  // the clock window shows and the clock runs
  bool conditions_shown = false;
  bool hall_of_fame_shown = false;
  bool chat_shown = false;
  int skill_level = -1;  // 0..2; none checked otherwise
};
MenuFacts CurrentMenuFacts();

struct MenuItemFlags {
  bool enabled = true;
  bool checked = false;
  bool operator==(const MenuItemFlags&) const = default;
};
// The state the game's situation gives an item, whether or not its command can run yet.
MenuItemFlags MenuItemState(uint32_t id, const MenuFacts& facts);
// Whether the command's work can be done yet; the others stay gray until the parts of the game
// they lead to are there.
bool MenuCommandAvailable(uint32_t id);

std::vector<plat::MenuItem> BuildProgramMenu();
std::vector<plat::Accelerator> ProgramAccelerators();
// Gives the main window its menu bar, in its current state.
void InstallProgramMenu();

// Sets every item's enabled state and check mark; while an interface button is being pressed
// only the bar's popups, all gray.
void RefreshMenu();
void RefreshMenu(const MenuFacts& facts);
// Once a frame: the bar grays when an interface button takes the capture and comes back when
// it lets go.
void RefreshMenuWhenCaptureChanges();

// A menu command (the low word; the high word is 1 for an accelerator). A non-zero argument
// means the program asks, so no question is put to the player. Returns 0 when handled, 1 when
// not.
int HandleCommand(plat::WindowHandle window, plat::WParam command, plat::LParam argument);

// Whether the player really wants to quit.
bool ConfirmQuit(bool network_game);
// Holds the game with the pause notice until the player resumes it.
void PauseGame();
