/*
 * Tests the main window's menu bar at three levels: the fixed tree of items, the enabled and
 * checked state worked out for an item, and the effect of sending a command. ProgramMenuTest works
 * on the bar alone, without making a window, while ForwardedCommandTest builds a headless window
 * system and a main window so that requests sent on to it can be recorded. The bar, App() and
 * Options() are shared global state, so both fixtures reset what they use before installing the
 * menu and clear the bar again afterwards. Tables of cases drive most of the checks, each starting
 * from default facts or options with only the stated difference applied.
 */
#include "app/program_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include <memory>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/settings.h"
#include "fishing/tackle_catalogue.h"
#include "platform/files.h"
#include "platform/headless/headless_test_support.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

namespace {

using plat::MenuItem;

// Walks the tree depth first and appends to ids, so the caller passes an empty vector for a fresh
// list. A popup contributes its children but not an id of its own; separators and items with id 0
// are left out.
void Collect(const std::vector<MenuItem>& items, std::vector<uint32_t>& ids) {
  for (const MenuItem& item : items) {
    if (item.IsPopup()) Collect(item.items, ids);
    else if (!item.separator && item.id) ids.push_back(item.id);
  }
}

// Every level's mnemonics differ, so a letter never has two meanings.
void ExpectDistinctMnemonics(const std::vector<MenuItem>& items, const std::string& where) {
  // One set per call means letters must differ only within a level; a submenu may use its parent's
  // letters again.
  std::set<char> seen;
  for (const MenuItem& item : items) {
    const size_t amp = item.text.find('&');
    // A text without '&', or with it as the last character, has no letter to compare. For "E&xit"
    // the '&' is at 1, so the letter is 'x'.
    if (amp != std::string::npos && amp + 1 < item.text.size()) {
      // Lower case makes "&S" and "&s" clash, as they would on the keyboard. The cast to uint8_t
      // is needed because tolower is undefined for negative char values.
      const char letter = char(std::tolower(uint8_t(item.text[amp + 1])));
      EXPECT_TRUE(seen.insert(letter).second) << where << ": " << item.text;
    }
    // The path grows on the way down, so a failure names the popup in which the letter is
    // repeated.
    if (item.IsPopup()) ExpectDistinctMnemonics(item.items, where + " > " + item.text);
  }
}

// Makes no window and runs no message loop: tests call HandleCommand with kNoWindow and look at
// the bar, the options or the message queue.
class ProgramMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both resets come before InstallProgramMenu, which gives the bar its current state and would
    // otherwise show what an earlier test left behind.
    ResetAppState();
    ResetSettingsState();
    InstallProgramMenu();
  }
  void TearDown() override {
    plat::ClearMenuBar();
    ResetSettingsState();
    // Digital Music makes its devices again.
    SoundShutdown();
  }
};

TEST_F(ProgramMenuTest, HoldsEveryCommandOnce) {
  std::vector<uint32_t> expected = {103, 527, 512, 529, 518, 526, 517, 516, 538, 706, 1100, 1107, 1105, 1102,
                                    1103, 1104, 1040, 1041, 1131, 1132, 1120, 1121, 1130, 1133, 1106, 1108,
                                    710, 716, 704, 708, 1209, 1210, 1215, 1216, 705, 714, 709, 4002, 4005,
                                    4003, 537, 4001, 4000, 508};
  // Both ends are included: {530, 535} stands for the three commands that open a trip and the
  // three that remove one.
  const std::pair<uint32_t, uint32_t> ranges[] = {{530, 535}, {1000, 1008}, {1010, 1019}, {711, 713}, {1204, 1208},
                                                  {1030, 1032}, {1200, 1203}, {1211, 1214}, {1217, 1219},
                                                  {4007, 4010}, {3100, 3160}, {2959, 2971}};
  for (const auto& [first, last] : ranges) {
    for (uint32_t id = first; id <= last; ++id) expected.push_back(id);
  }
  // With the default fly rod the bar holds the flies.
  for (uint32_t id = 2500; id < 2900; ++id) {
    if (IsLureCommand(id)) expected.push_back(id);
  }
  std::vector<uint32_t> ids;
  Collect(plat::MenuBar(), ids);
  // Multisets ignore the order of the items but keep the counts, so a command placed in two menus
  // fails here, where plain sets would hide it.
  EXPECT_EQ(std::multiset<uint32_t>(ids.begin(), ids.end()), std::multiset<uint32_t>(expected.begin(), expected.end()));

  std::vector<std::string> titles;
  for (const MenuItem& top : plat::MenuBar()) titles.push_back(top.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Go To", "&Options", "&Information", "&Rods", "F&lies",
                                              "&Help"}));
  // Called for each popup's contents, so the bar's own titles are not compared with one another
  // here. The exact list above settles them: f, g, o, i, r, l and h.
  for (const MenuItem& top : plat::MenuBar()) ExpectDistinctMnemonics(top.items, top.text);

  const std::pair<uint32_t, const char*> texts[] = {
      {103, "&Save"},         {512, "E&xit"},           {538, "QOR.NET"},     {706, "Check-In"},
      {1008, "9"},            {1019, "10"},             {1102, "All &Sound Effects"}, {1032, "~15 Mi&nutes"},
      {1208, "5 day"},        {1216, "Can't Replace"},  {704, "Cloc&k"},      {508, "&About..."},
  };
  for (const auto& [id, text] : texts) {
    // Has to be an ASSERT, since the next line reads through the pointer. It ends the whole test
    // at the first missing item.
    ASSERT_NE(plat::FindMenuItem(id), nullptr) << id;
    EXPECT_EQ(plat::FindMenuItem(id)->text, text) << id;
  }
}

// One row of the state table: setup changes default facts and options, then the item's state is
// compared with expected. The name serves only the failure message.
struct StateCase {
  const char* name;
  std::function<void(MenuFacts&, GameOptions&)> setup;
  uint32_t id;
  MenuItemFlags expected;
};

// The first value is enabled, the second checked. The two are independent: kOffChecked is a gray
// item that still shows its mark, as for a tournament rule the player can see but not change.
constexpr MenuItemFlags kOn{true, false};
constexpr MenuItemFlags kOff{false, false};
constexpr MenuItemFlags kOnChecked{true, true};
constexpr MenuItemFlags kOffChecked{false, true};

// These helpers state only what differs from a default MenuFacts. This one leaves game_mode at 3
// and game_type at 0, so the open interface alone tells the main menu from the other cases.
void MainMenu(MenuFacts& f, GameOptions&) { f.open_interfaces = {1000}; }
void RiverSelection(MenuFacts& f, GameOptions&) { f.open_interfaces = {35000}; }
void TripFishing(MenuFacts& f, GameOptions&) { f.game_mode = kGameModeFishing; }
void TournamentTravel(MenuFacts& f, GameOptions&) {
  f.game_mode = kGameModeTravel;
  f.game_type = 1;
}
void CareerMenus(MenuFacts& f, GameOptions&) { f.game_type = 2; }
void NetworkFishing(MenuFacts& f, GameOptions&) {
  f.game_mode = kGameModeFishing;
  f.network_game = true;
}
void NetworkMenus(MenuFacts& f, GameOptions&) { f.network_game = true; }

// Checks MenuItemState itself, not the bar, so an item can count as enabled here although its
// command cannot run yet. Save is on in "trip, fishing" here, yet gray in the bar in the refresh
// test below.
TEST_F(ProgramMenuTest, StatesFollowTheGame) {
  // Some rows use values that lie between the menu's steps. A volume of 55 checks 1010 + 4 = 1014,
  // the 50 percent item, and a best of 4 checks 1211 + 1 = 1212, best 3. A protocol of 2 still
  // checks TCP/IP, while a protip_video of 5 checks neither audio nor video.
  const StateCase cases[] = {
      {"main menu", MainMenu, kCmdSave, kOff},
      {"main menu", MainMenu, kCmdQuickFish, kOn},
      {"main menu", MainMenu, kCmdMainMenu, kOff},
      {"main menu", MainMenu, kCmdFish, kOff},
      {"main menu", MainMenu, kCmdCheckIn, kOff},
      {"main menu", MainMenu, kCmdSkillEasy, kOn},
      {"main menu", MainMenu, kCmdPlayerInfo, kOff},
      {"main menu", MainMenu, kCmdChat, kOff},
      {"main menu", MainMenu, kCmdOnlineService, kOff},
      {"river selection", RiverSelection, kCmdSave, kOn},
      {"river selection", RiverSelection, kCmdQuickFish, kOff},
      {"river selection", RiverSelection, kCmdMainMenu, kOn},
      {"trip, fishing", TripFishing, kCmdSave, kOn},
      {"trip, fishing", TripFishing, kCmdFish, kOnChecked},
      {"trip, fishing", TripFishing, kCmdNavigate, kOn},
      {"trip, fishing", TripFishing, kCmdConditions, kOn},
      {"trip, fishing", TripFishing, kCmdCheckIn, kOff},
      {"trip, fishing", TripFishing, kCmdSkillEasy + 1, kOn},
      {"trip, fishing", TripFishing, kCmdPlayerInfo, kOn},
      {"tournament, travel", TournamentTravel, kCmdNavigate, kOnChecked},
      {"tournament, travel", TournamentTravel, kCmdCheckIn, kOn},
      {"tournament, travel", TournamentTravel, kCmdSkillEasy, kOff},
      {"tournament, travel", TournamentTravel, kCmdTournamentStandings, kOn},
      {"tournament, travel", TournamentTravel, kCmdCareerStandings, kOff},
      {"career, menus", CareerMenus, kCmdSave, kOn},
      {"career, menus", CareerMenus, kCmdCheckIn, kOff},
      {"career, menus", CareerMenus, kCmdSkillEasy + 2, kOn},
      {"career, menus", CareerMenus, kCmdCareerStandings, kOn},
      {"network, fishing", NetworkFishing, kCmdSave, kOff},
      {"network, fishing", NetworkFishing, kCmdOpenTrip + 1, kOff},
      {"network, fishing", NetworkFishing, kCmdRemoveTrip + 2, kOff},
      {"network, fishing", NetworkFishing, kCmdCheckIn, kOff},
      {"network, fishing", NetworkFishing, kCmdChat, kOn},
      {"network, fishing", NetworkFishing, kCmdHallOfFame, kOff},
      {"network, fishing", NetworkFishing, kCmdAbout, kOff},
      {"network, fishing", NetworkFishing, kCmdTcpIp, kOffChecked},
      {"network, fishing", NetworkFishing, kCmdSkillEasy, kOff},
      {"network, menus", NetworkMenus, kCmdPlayerInfo, kOn},
      {"network, menus", NetworkMenus, kCmdSkillEasy, kOn},
      {"map", [](MenuFacts& f, GameOptions&) { f.game_mode = kGameModeRiverMap; }, kCmdRiverMap, kOnChecked},
      {"paused", [](MenuFacts& f, GameOptions&) { f.paused = true; }, kCmdPause, kOnChecked},
      {"clock shown", [](MenuFacts& f, GameOptions&) { f.clock_shown = true; }, kCmdClock, kOnChecked},
      {"hall of fame shown", [](MenuFacts& f, GameOptions&) { f.hall_of_fame_shown = true; }, kCmdHallOfFame,
       kOnChecked},
      {"skill medium", [](MenuFacts& f, GameOptions&) { f.skill_level = 1; }, kCmdSkillEasy + 1, kOnChecked},
      {"skill medium", [](MenuFacts& f, GameOptions&) { f.skill_level = 1; }, kCmdSkillEasy, kOn},
      {"Win32s", [](MenuFacts& f, GameOptions&) { f.win32s = true; }, kCmdDigitalMusic, kOffChecked},
      {"music off", [](MenuFacts&, GameOptions& o) { o.music = 0; }, kCmdDigitalMusic, kOffChecked},
      {"music off", [](MenuFacts&, GameOptions& o) { o.music = 0; }, kCmdFishFightMusic, kOffChecked},
      {"music off", [](MenuFacts&, GameOptions& o) { o.music = 0; }, kCmdAllMusic, kOn},
      {"reel 4", [](MenuFacts&, GameOptions& o) { o.reeling_speed = 4; }, kCmdReelSpeed1 + 3, kOnChecked},
      {"reel 4", [](MenuFacts&, GameOptions& o) { o.reeling_speed = 4; }, kCmdReelSpeed1 + 2, kOn},
      {"volume 55", [](MenuFacts&, GameOptions& o) { o.digital_music_volume = 55; }, kCmdVolume10 + 4, kOnChecked},
      {"volume 100", [](MenuFacts&, GameOptions&) {}, kCmdVolume10 + 9, kOnChecked},
      {"woman", [](MenuFacts&, GameOptions& o) { o.caster_gender = 1; }, kCmdCasterWoman, kOnChecked},
      {"woman", [](MenuFacts&, GameOptions& o) { o.caster_gender = 1; }, kCmdCasterMan, kOn},
      {"canoe", [](MenuFacts&, GameOptions& o) { o.boat_type = 1; }, kCmdCanoe, kOnChecked},
      {"drift boat", [](MenuFacts&, GameOptions&) {}, kCmdDriftBoat, kOnChecked},
      {"pro tips 5", [](MenuFacts&, GameOptions& o) { o.protip_video = 5; }, kCmdProtipAudio, kOn},
      {"pro tips 5", [](MenuFacts&, GameOptions& o) { o.protip_video = 5; }, kCmdProtipVideo, kOn},
      {"IPX", [](MenuFacts&, GameOptions& o) { o.network_protocol = 0; }, kCmdIpx, kOnChecked},
      {"protocol 2", [](MenuFacts&, GameOptions& o) { o.network_protocol = 2; }, kCmdTcpIp, kOnChecked},
      {"species", [](MenuFacts&, GameOptions& o) { o.tournament_species = 2; }, kCmdSpeciesTrout + 2, kOffChecked},
      {"days", [](MenuFacts&, GameOptions& o) { o.tournament_days = 5; }, kCmdDays1 + 4, kOffChecked},
      {"best 4", [](MenuFacts&, GameOptions& o) { o.tournament_best = 4; }, kCmdBest1 + 1, kOffChecked},
      {"best 10", [](MenuFacts&, GameOptions& o) { o.tournament_best = 10; }, kCmdBest1 + 3, kOffChecked},
      {"best 5", [](MenuFacts&, GameOptions&) {}, kCmdBest1 + 3, kOff},
      {"single lure", [](MenuFacts&, GameOptions& o) { o.tournament_restriction = 2; }, kCmdNoRestriction + 2,
       kOffChecked},
      {"can't replace", [](MenuFacts&, GameOptions& o) { o.tournament_select = 1; }, kCmdCanReplace + 1,
       kOffChecked},
      {"lures only", [](MenuFacts&, GameOptions& o) { o.tournament_tackle = 1; }, kCmdFliesOnly + 1, kOffChecked},
      {"day length 3", [](MenuFacts&, GameOptions& o) { o.day_length = 3; }, kCmdDayLength10 + 2, kOffChecked},
      {"day length 3", [](MenuFacts&, GameOptions& o) { o.day_length = 3; }, kCmdDayLength10, kOff},
      {"day length 10", [](MenuFacts&, GameOptions&) {}, kCmdDayLength10, kOffChecked},
  };
  for (const StateCase& c : cases) {
    MenuFacts facts;
    // Options() is global, so without this a row would inherit the changes of the rows before it.
    Options() = GameOptions{};
    // Must come before the state is asked for, because MenuItemState takes the options from
    // Options() and not as an argument.
    c.setup(facts, Options());
    const MenuItemFlags state = MenuItemState(c.id, facts);
    EXPECT_EQ(state.enabled, c.expected.enabled) << c.name << ", item " << c.id;
    EXPECT_EQ(state.checked, c.expected.checked) << c.name << ", item " << c.id;
  }
}

TEST_F(ProgramMenuTest, RefreshGraysWhatCannotRunAndTheBarDuringAPress) {
  MenuFacts facts;
  facts.game_mode = kGameModeFishing;
  Options().music = 0;
  RefreshMenu(facts);
  // Turning the music off unchecks All Music and grays Digital Music, which depends on it, but
  // leaves the sound effects alone.
  EXPECT_FALSE(plat::FindMenuItem(kCmdAllMusic)->checked);
  EXPECT_TRUE(plat::FindMenuItem(kCmdDigitalMusic)->grayed);
  EXPECT_FALSE(plat::FindMenuItem(kCmdAllSoundEffects)->grayed);
  EXPECT_TRUE(plat::FindMenuItem(kCmdFish)->checked);
  EXPECT_FALSE(plat::FindMenuItem(kCmdFish)->grayed);
  // Fishing on a trip would allow saving, but RefreshMenu also grays items whose command is not
  // available yet.
  EXPECT_TRUE(plat::FindMenuItem(kCmdSave)->grayed);
  EXPECT_FALSE(plat::FindMenuItem(kCmdExit)->grayed);

  facts.button_captured = true;
  RefreshMenu(facts);
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) EXPECT_TRUE(plat::MenuBarItem(i)->grayed) << i;
  // Only the capture flag goes back, with the other facts as they were, so the refresh itself has
  // to lift the gray from every popup.
  facts.button_captured = false;
  RefreshMenu(facts);
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) EXPECT_FALSE(plat::MenuBarItem(i)->grayed) << i;
}

TEST_F(ProgramMenuTest, OptionCommandsChangeTheOptions) {
  struct Case {
    plat::WParam command;
    // Puts the option at another value first where the default would already match the expected
    // one. Drift Boat expects 0, the default, so that row starts from 1.
    std::function<void(GameOptions&)> before;
    // A pointer to member lets each row name the option it checks, so one loop serves them all. It
    // limits the table to int fields.
    int GameOptions::*field;
    int expected;
  };
  const auto none = [](GameOptions&) {};
  // Numbered ranges turn the offset into a value: 1010 + 6 gives (6 + 1) * 10 = 70 percent, and
  // 1000 + 8 gives speed 9. Protip Audio flips its option from either side, so choosing it while
  // audio is already set moves to video. The row with 0x10000 shows that the high word must be
  // ignored when the command is looked up.
  const Case cases[] = {
      {kCmdReelSpeed1, none, &GameOptions::reeling_speed, 1},
      {kCmdReelSpeed1 + 8, none, &GameOptions::reeling_speed, 9},
      {kCmdVolume10, none, &GameOptions::digital_music_volume, 10},
      {kCmdVolume10 + 6, none, &GameOptions::digital_music_volume, 70},
      {kCmdCanoe, none, &GameOptions::boat_type, 1},
      {kCmdDriftBoat, [](GameOptions& o) { o.boat_type = 1; }, &GameOptions::boat_type, 0},
      {kCmdAllMusic, none, &GameOptions::music, 0},
      {0x10000 | kCmdAllMusic, none, &GameOptions::music, 0},  // from an accelerator
      {kCmdAllSoundEffects, [](GameOptions& o) { o.sounds = 0; }, &GameOptions::sounds, 1},
      {kCmdCasterWoman, none, &GameOptions::caster_gender, 1},
      {kCmdCasterMan, [](GameOptions& o) { o.caster_gender = 1; }, &GameOptions::caster_gender, 0},
      {kCmdDigitalMusic, none, &GameOptions::digital_music, 0},
      {kCmdJoystick, none, &GameOptions::joystick_present, 1},
      {kCmdFishFightMusic, none, &GameOptions::fish_fight_music, 0},
      {kCmdWaterAnimations, none, &GameOptions::show_animations, 1},
      {kCmdProtipVideo, none, &GameOptions::protip_video, 0},  // chosen while checked: audio
      {kCmdProtipAudio, none, &GameOptions::protip_video, 0},
      {kCmdProtipAudio, [](GameOptions& o) { o.protip_video = 0; }, &GameOptions::protip_video, 1},
      {kCmdButtonHelp, none, &GameOptions::button_help, 0},
      {kCmdIpx, none, &GameOptions::network_protocol, 0},
      {kCmdTcpIp, [](GameOptions& o) { o.network_protocol = 0; }, &GameOptions::network_protocol, 1},
      {kCmdShowTournamentRules, none, &GameOptions::show_tournament_rules, 0},
  };
  for (const Case& c : cases) {
    Options() = GameOptions{};
    c.before(Options());
    EXPECT_EQ(HandleCommand(plat::kNoWindow, c.command, 0), 0) << c.command;
    EXPECT_EQ(Options().*c.field, c.expected) << c.command;
  }
  // The menu follows at once.
  Options() = GameOptions{};
  // No RefreshMenu call follows, so the marks below can only be right if HandleCommand refreshes
  // the bar itself. The offset 4 stands for speed 5.
  HandleCommand(plat::kNoWindow, kCmdReelSpeed1 + 4, 0);
  EXPECT_TRUE(plat::FindMenuItem(kCmdReelSpeed1 + 4)->checked);
  EXPECT_FALSE(plat::FindMenuItem(kCmdReelSpeed1)->checked);
}

TEST_F(ProgramMenuTest, CommandsThatCannotRunAreNotHandled) {
  // Some of these are items in the bar whose command cannot run, such as 103, 704, 711, 1030 and
  // 1200. Others test the edges of ranges: 1009 falls between the reel speeds and the volumes,
  // 1020 follows the last volume and 2972 follows 2971.
  for (const uint32_t id : {0u, 103u, 704u, 711u, 1009u, 1020u, 1200u, 1030u, 2108u, 2972u, 99999u}) {
    EXPECT_EQ(HandleCommand(plat::kNoWindow, id, 0), 1) << id;
    // Compares the whole struct, so a refused command may not touch any option. Nothing is reset
    // between the ids, so a change would persist and fail the later ones too.
    EXPECT_EQ(Options(), GameOptions{}) << id;
  }
}

TEST_F(ProgramMenuTest, ToggledOptionsAreSavedAndComeBack) {
  // A writable array, because mkdtemp replaces the X's in place with the name it chose.
  char pattern[] = "/tmp/pondara-menu-XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  ::setenv("PONDARA_CONFIG_DIR", dir.c_str(), 1);
  App().total_memory = 64u << 20;
  LoadOptionSettings();
  // The element type is spelled out because the list mixes plain enumerators with sums such as
  // kCmdReelSpeed1 + 6, which are unsigned integers, and no common type could be deduced.
  for (const uint32_t id : std::initializer_list<uint32_t>{kCmdAllMusic, kCmdCasterWoman, kCmdCanoe, kCmdReelSpeed1 + 6, kCmdVolume10 + 2,
                            kCmdJoystick, kCmdIpx, kCmdProtipVideo}) {
    ASSERT_EQ(HandleCommand(plat::kNoWindow, id, 0), 0) << id;
  }
  // A copy, not a reference: the reset below would otherwise change the value that the reloaded
  // options are compared with.
  const GameOptions chosen = Options();
  ASSERT_TRUE(SaveOptionSettings(std::nullopt));
  // Wipes the options in memory, so that the equality below has to come from what was saved.
  ResetSettingsState();
  LoadOptionSettings();
  EXPECT_EQ(Options(), chosen);
  // Offset 6 gives speed 7 and offset 2 gives (2 + 1) * 10 = 30 percent. The fixed numbers show
  // that the choices took effect, which comparing two copies alone would not.
  EXPECT_EQ(Options().reeling_speed, 7);
  EXPECT_EQ(Options().digital_music_volume, 30);
  ::unsetenv("PONDARA_CONFIG_DIR");
  std::system(("rm -rf " + dir).c_str());
}

TEST_F(ProgramMenuTest, ExitClosesTheMainWindowOnYes) {
  plat::Message message;
  // Empties the queue, so that the message read after the command is the one Exit put there.
  while (plat::PeekMessage(message, true)) {
  }
  // Without a host the message box answers with its first button, "Yes".
  EXPECT_EQ(HandleCommand(plat::kNoWindow, kCmdExit, 0), 0);
  // The close request is found in the queue, so HandleCommand returns 0 before the window has
  // dealt with it.
  ASSERT_TRUE(plat::PeekMessage(message, true));
  EXPECT_EQ(message.message, uint32_t(plat::WM_CLOSE));
  EXPECT_EQ(message.window, App().main_window);
}

}  // namespace

namespace {

// A main window that writes down the screen requests it is sent.
class ForwardedCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window system has to exist before CreateParent can make a window on it.
    system_ = std::make_unique<plat::HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    TBWindow::Reset();
    ResetAppState();
    ResetSettingsState();
    ResetHotspots();
    // The list is static and outlives each fixture object, so entries from an earlier test would
    // still be in it.
    received_.clear();
    App().main_window = TBWindow::CreateParent("Test", Record, 0xCF0000, 0, 0, 0, 0);
    ASSERT_NE(App().main_window, plat::kNoWindow);
    // Comes last because the bar is given to the main window, whose handle has just been stored.
    InstallProgramMenu();
  }
  void TearDown() override {
    plat::ClearMenuBar();
    ResetHotspots();
    // The bar and hotspots are cleared while the window system still exists. The window records
    // and App().main_window are reset after it has gone, so no stale handle stays behind for the
    // next test.
    system_.reset();
    TBWindow::Reset();
    ResetAppState();
  }
  // Static because it is passed as a plain window procedure with no object to go with it, which is
  // also why received_ is static. Every message still goes on to ProcessParent, so the window
  // behaves as usual.
  static plat::LResult Record(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == kTBMsgRequest) received_.push_back({wParam, lParam});
    return TBWindow::ProcessParent(window, message, wParam, lParam);
  }
  std::unique_ptr<plat::HeadlessWindowSystem> system_;
  static inline std::vector<std::pair<plat::WParam, plat::LParam>> received_;
};

TEST_F(ForwardedCommandTest, TheRiverListButtonsGoOnAsRequestsWithTheHighWord) {
  // The low word is the button and the high word its value: 7 arrives as the request's LParam.
  // Button 35003 goes out as request 35048, while 35004 keeps its number.
  EXPECT_EQ(HandleCommand(App().main_window, (7u << 16) | 35003u, 0), 0);
  EXPECT_EQ(HandleCommand(App().main_window, (2u << 16) | 35004u, 0), 0);
  const std::vector<std::pair<plat::WParam, plat::LParam>> expected = {{35048, 7}, {35004, 2}};
  // No message loop runs in between, so the requests must reach the window during HandleCommand,
  // and in the order of the calls.
  EXPECT_EQ(received_, expected);
}

TEST_F(ForwardedCommandTest, TheBarGraysWhileAButtonHoldsTheCaptureAndComesBackAfter) {
  TBHotspot button(TBRect{0, 0, 10, 10});
  button.id = 1001;
  button.group = 9900;
  ASSERT_EQ(RegisterHotspot(&button), 1);
  // With nothing captured this call must leave the bar usable, which gives the later calls a known
  // state to change from.
  RefreshMenuWhenCaptureChanges();
  EXPECT_FALSE(plat::MenuBarItem(0)->grayed);
  CaptureHotspot(&button);
  RefreshMenuWhenCaptureChanges();
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) EXPECT_TRUE(plat::MenuBarItem(i)->grayed) << i;
  // A null hotspot lets go of the capture. The bar only follows at the next
  // RefreshMenuWhenCaptureChanges, which the game calls once a frame.
  CaptureHotspot(nullptr);
  RefreshMenuWhenCaptureChanges();
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) EXPECT_FALSE(plat::MenuBarItem(i)->grayed) << i;
}

}  // namespace
