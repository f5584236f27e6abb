/*
 * Builds the program's menu bar, works out which items are enabled and checked, and carries out
 * the commands. CurrentMenuFacts takes a snapshot of the game, and RefreshMenu puts each item of
 * the bar through MenuItemState with it. HandleCommand passes tackle, tutorial and screen commands
 * on to their own handlers and does the rest itself, by changing the options, calling into the
 * game or posting to the main window. MenuCommandAvailable stands on both paths: an id it does not
 * know is disabled in the bar and refused as a command.
 */
#include "app/program_menu.h"

#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "app/films.h"
#include "app/menu_screens.h"
#include "app/screen_commands.h"
#include "app/screen_flow.h"
#include "app/screen_requests.h"
#include "app/settings.h"
#include "app/sound_switches.h"
#include "fishing/tackle_menus.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "records/hall_of_fame.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/conditions_screen.h"
#include "world/river_map.h"
#include "world/river_selection.h"
#include "world/travel_view.h"

namespace {

using plat::CommandItem;
using plat::MenuItem;
using plat::PopupItem;
using plat::SeparatorItem;


// Items first + 0 .. first + n - 1 titled by the numbers from 1 (reel speed, volume).
std::vector<MenuItem> NumberedItems(uint32_t first, int count) {
  std::vector<MenuItem> items;
  // The title is one more than the offset: first + 2 reads "3", which means speed 3 in the one
  // menu and volume 30 in the other.
  for (int i = 0; i < count; ++i) items.push_back(CommandItem(first + i, std::to_string(i + 1)));
  return items;
}

// Both ends belong to the range.
bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The tournament in progress, shown with check marks; never chosen.
bool IsTournamentInfo(uint32_t id) {
  // The first range relies on the order of the ids: whatever number lies between the species and
  // the last restriction counts as tournament information and is disabled.
  return InRange(id, kCmdSpeciesTrout, kCmdNoRestriction + 2) || InRange(id, kCmdDayLength10, kCmdDayLength10 + 2);
}

// Turns a number of fish into the offset of its item: 1, 3, 5 and 10 give 0, 1, 2 and 3. A number
// in between takes the item below it, so 7 gives 2, "Best 5".
int BestFishIndex(int best) { return best >= 10 ? 3 : best >= 5 ? 2 : best >= 3 ? 1 : 0; }

// A stored length of 6 marks the second item and 3 the third; every other value falls back to the
// first.
uint32_t DayLengthItem(int day_length) {
  return day_length == 6 ? kCmdDayLength10 + 1 : day_length == 3 ? kCmdDayLength10 + 2 : kCmdDayLength10;
}

// Goes down into popups at any depth. A popup adds only the ids inside it, and separators and
// items with id 0 are left out, as they have no state to set.
void CollectIds(const std::vector<MenuItem>& items, std::vector<uint32_t>& ids) {
  for (const MenuItem& item : items) {
    if (item.IsPopup()) {
      CollectIds(item.items, ids);
    } else if (!item.separator && item.id != 0) {
      ids.push_back(item.id);
    }
  }
}

// Whatever is not zero becomes 0, so a switch that has been flipped holds only 0 or 1.
int Flipped(int value) { return value ? 0 : 1; }

}  // namespace

// The list of ids the program acts on. A new command must be covered here as well as in
// HandleCommand, or its item stays grayed out and choosing it returns 1. The ranges include their
// last id: kCmdReelSpeed1 + 8 is speed 9.
bool MenuCommandAvailable(uint32_t id) {
  return IsTackleMenuCommand(id) || id == kCmdExit || id == kCmdPause || id == kCmdHallOfFame || IsScreenCommand(id) ||
         IsTutorialCommand(id) ||
         id == kCmdRiverMap ||
         InRange(id, kCmdReelSpeed1, kCmdReelSpeed1 + 8) || InRange(id, kCmdVolume10, kCmdVolume10 + 9) ||
         id == kCmdCanoe || id == kCmdDriftBoat || id == kCmdFish || id == kCmdNavigate ||
         id == kCmdAllMusic || InRange(id, kCmdAllSoundEffects, kCmdWaterAnimations) || id == kCmdProtipAudio ||
         id == kCmdProtipVideo || InRange(id, kCmdButtonHelp, kCmdShowTournamentRules);
}

// Works out one item's flags from the facts, the options and, for tackle items,
// TackleMenuItemState. It changes nothing. An id without a rule keeps the defaults of
// MenuItemFlags, and a rule that sets only the check mark leaves the enabled flag at its default.
// Whether the command is handled at all is left to RefreshMenu to ask.
MenuItemFlags MenuItemState(uint32_t id, const MenuFacts& facts) {
  const GameOptions& options = Options();
  const bool net = facts.network_game;
  const bool on_menus = facts.game_mode == kGameModeMenus;
  // Relies on the order of the mode numbers: a new mode placed between the river map and fishing
  // would count as a river view.
  const bool in_river_views = facts.game_mode >= kGameModeRiverMap && facts.game_mode <= kGameModeFishing;
  const bool game_running = facts.game_type != 0;
  const auto open = [&facts](int32_t interface_id) {
    return std::find(facts.open_interfaces.begin(), facts.open_interfaces.end(), interface_id) !=
           facts.open_interfaces.end();
  };

  if (IsTackleMenuCommand(id)) return TackleMenuItemState(id);
  MenuItemFlags state;
  if (IsTournamentInfo(id)) {
    state.enabled = false;
    // Most settings are offsets from the first item of their group, so species 2 marks
    // kCmdSpeciesTrout + 2, "Salmon". Days count from 1, hence the - 1: three days mark kCmdDays1
    // + 2. The number of fish and the day length do not run in steps of one and go through their
    // own functions.
    state.checked = id == kCmdSpeciesTrout + uint32_t(options.tournament_species) ||
                    id == kCmdDays1 - 1 + uint32_t(options.tournament_days) ||
                    id == kCmdFliesOnly + uint32_t(options.tournament_tackle) ||
                    id == kCmdBest1 + uint32_t(BestFishIndex(options.tournament_best)) ||
                    id == kCmdCanReplace + uint32_t(options.tournament_select) ||
                    id == kCmdNoRestriction + uint32_t(options.tournament_restriction) ||
                    id == DayLengthItem(options.day_length);
    return state;
  }
  switch (id) {
    case kCmdSave:
      // Never in a network game. On the menus with no game running, one of these four screens must
      // be up: the main menu alone leaves Save disabled, while the river selection, 35000, enables
      // it. Outside the menus, or with a game running, it is enabled.
      state.enabled = !net && !(on_menus && !game_running && !open(30000) && !open(35000) && !open(13500) &&
                                !open(13600));
      break;
    case kCmdPause: state.checked = facts.paused; break;
    case kCmdQuickFish: state.enabled = open(1000) && !net; break;
    case kCmdMainMenu: state.enabled = !open(1000); break;
    case kCmdFish:
      // Fish, Navigate and River Map are enabled in the same modes, and the check mark shows which
      // of the three views is current.
      state.enabled = in_river_views;
      state.checked = facts.game_mode == kGameModeFishing;
      break;
    case kCmdNavigate:
      state.enabled = in_river_views;
      state.checked = facts.game_mode == kGameModeTravel;
      break;
    case kCmdRiverMap:
      state.enabled = in_river_views;
      state.checked = facts.game_mode == kGameModeRiverMap;
      break;
    case kCmdConditions:
      state.enabled = in_river_views;
      state.checked = facts.conditions_shown;
      break;
    case kCmdPlayerInfo: state.enabled = in_river_views || net; break;
    case kCmdCheckIn: state.enabled = game_running && !on_menus && !net; break;
    case kCmdOnlineService: state.enabled = facts.online_service_available; break;
    // Game type 1 is the tournament and 2 the career; 0 means that no game is running.
    case kCmdTournamentStandings: state.enabled = facts.game_type == 1; break;
    case kCmdCareerStandings: state.enabled = facts.game_type == 2; break;
    case kCmdClock: state.checked = facts.clock_shown; break;
    case kCmdHallOfFame:
      state.enabled = !net;
      state.checked = facts.hall_of_fame_shown;
      break;
    case kCmdChat:
      state.enabled = net;
      state.checked = facts.chat_shown;
      break;
    case kCmdAbout: state.enabled = !net; break;
    case kCmdAllMusic: state.checked = options.music != 0; break;
    case kCmdFishFightMusic:
      // Disabled while all music is off, but the check mark still follows the option, so the
      // player's choice stays visible.
      state.enabled = options.music != 0;
      state.checked = options.fish_fight_music != 0;
      break;
    case kCmdDigitalMusic:
      state.enabled = options.music != 0 && !facts.win32s;
      state.checked = options.digital_music != 0;
      break;
    case kCmdAllSoundEffects: state.checked = options.sounds != 0; break;
    case kCmdJoystick: state.checked = options.joystick_present != 0; break;
    case kCmdWaterAnimations: state.checked = options.show_animations != 0; break;
    case kCmdButtonHelp: state.checked = options.button_help != 0; break;
    case kCmdShowTournamentRules: state.checked = options.show_tournament_rules != 0; break;
    case kCmdCasterMan: state.checked = options.caster_gender == 0; break;
    case kCmdCasterWoman: state.checked = options.caster_gender == 1; break;
    case kCmdCanoe: state.checked = options.boat_type == 1; break;
    case kCmdDriftBoat: state.checked = options.boat_type == 0; break;
    case kCmdProtipAudio: state.checked = options.protip_video == 0; break;
    case kCmdProtipVideo: state.checked = options.protip_video == 1; break;
    case kCmdIpx:
      state.enabled = !net;
      state.checked = options.network_protocol == 0;
      break;
    case kCmdTcpIp:
      state.enabled = !net;
      state.checked = options.network_protocol != 0;
      break;
    default:
      if (InRange(id, kCmdOpenTrip, kCmdRemoveTrip + 2)) {
        state.enabled = !net;
      } else if (InRange(id, kCmdSkillEasy, kCmdSkillEasy + 2)) {
        // On the menus the skill level can be changed in any case; elsewhere only with neither a
        // game running nor a network game.
        state.enabled = on_menus || (!game_running && !net);
        state.checked = id == kCmdSkillEasy + uint32_t(facts.skill_level);
      } else if (InRange(id, kCmdReelSpeed1, kCmdReelSpeed1 + 8)) {
        // Speeds count from 1, so speed 9 marks kCmdReelSpeed1 + 8.
        state.checked = id == kCmdReelSpeed1 + uint32_t(options.reeling_speed) - 1;
      } else if (InRange(id, kCmdVolume10, kCmdVolume10 + 9)) {
        // Volume 30 gives 30 / 10 - 1 = 2, the third item. The division rounds down, so 35 marks
        // the same one, and a volume from 0 to 9 marks none.
        state.checked = id == kCmdVolume10 + uint32_t(options.digital_music_volume / 10) - 1;
      }
      break;
  }
  return state;
}

// All the items of one refresh are judged by this one snapshot, so they cannot disagree about the
// state of the game.
MenuFacts CurrentMenuFacts() {
  const AppState& app = App();
  MenuFacts facts;
  facts.game_mode = app.game_mode;
  facts.network_game = app.network_game != 0;
  facts.paused = app.paused != 0;
  facts.win32s = app.platform_code == kPlatformWin32s;
  facts.game_type = CurrentGameType();
  facts.open_interfaces = OpenInterfaceIds();
  // A button holding the capture grays the whole bar in RefreshMenu.
  facts.button_captured = CapturedHotspot() != nullptr;
  facts.conditions_shown = ConditionsWindowShown();
  return facts;
}

// The order of the popups fixes their positions, counted from 0: File, Go To, Options and
// Information are 0 to 3 and Help is 6. A popup added before the tackle popups would move them
// from the places given below.
std::vector<MenuItem> BuildProgramMenu() {
  // Open and Remove share these three items, so the offset from the first id means the same kind
  // of game in both.
  const auto trips = [](uint32_t first) {
    return std::vector<MenuItem>{CommandItem(first, "&Fishing Trip"), CommandItem(first + 1, "&Tournament"),
                                 CommandItem(first + 2, "&Career")};
  };
  return {
      PopupItem("&File", {CommandItem(kCmdSave, "&Save"), PopupItem("&Open", trips(kCmdOpenTrip)),
                      PopupItem("&Remove", trips(kCmdRemoveTrip)), SeparatorItem(), CommandItem(kCmdPause, "&Pause"),
                      SeparatorItem(), CommandItem(kCmdExit, "E&xit")}),
      PopupItem("&Go To", {CommandItem(kCmdQuickFish, "&Quick Fish"), CommandItem(kCmdMainMenu, "&Main Menu"), SeparatorItem(),
                       CommandItem(kCmdRiverMap, "&River Map"), CommandItem(kCmdNavigate, "&Navigate"), CommandItem(kCmdFish, "&Fish"),
                       SeparatorItem(), CommandItem(kCmdOnlineService, "QOR.NET"), CommandItem(kCmdCheckIn, "Check-In")}),
      PopupItem("&Options",
            {PopupItem("&Reel Speed", NumberedItems(kCmdReelSpeed1, 9)),
             PopupItem("&Sounds", {CommandItem(kCmdAllMusic, "&All Music"), CommandItem(kCmdFishFightMusic, "&Fish-Fight Music"),
                               CommandItem(kCmdDigitalMusic, "&Digital Music"),
                               PopupItem("Digital &Volume", NumberedItems(kCmdVolume10, 10)), SeparatorItem(),
                               CommandItem(kCmdAllSoundEffects, "All &Sound Effects")}),
             PopupItem("&Caster Gender", {CommandItem(kCmdCasterMan, "&Man"), CommandItem(kCmdCasterWoman, "&Woman")}),
             PopupItem("&Boat Type", {CommandItem(kCmdCanoe, "Canoe"), CommandItem(kCmdDriftBoat, "Drift Boat")}),
             PopupItem("&Net Protocol", {CommandItem(kCmdIpx, "&IPX"), CommandItem(kCmdTcpIp, "&TCP/IP")}),
             PopupItem("&Pro Tips", {CommandItem(kCmdProtipAudio, "&Audio Only"), CommandItem(kCmdProtipVideo, "&Video")}), SeparatorItem(),
             CommandItem(kCmdButtonHelp, "Button &Help"), CommandItem(kCmdShowTournamentRules, "Show &Tournament Rules"),
             CommandItem(kCmdJoystick, "&Joystick"), CommandItem(kCmdWaterAnimations, "Water Animations")}),
      PopupItem("&Information",
            {PopupItem("Skill &Level", {CommandItem(kCmdSkillEasy, "Easy"), CommandItem(kCmdSkillEasy + 1, "Medium"),
                                    CommandItem(kCmdSkillEasy + 2, "Hard")}),
             CommandItem(kCmdPlayerInfo, "&Player Info"), CommandItem(kCmdChat, "&Chat"), CommandItem(kCmdClock, "Cloc&k"),
             CommandItem(kCmdConditions, "C&onditions"), SeparatorItem(),
             PopupItem("&Tournament Info",
                   {PopupItem("Days", {CommandItem(kCmdDays1, "1 day"), CommandItem(kCmdDays1 + 1, "2 day"), CommandItem(kCmdDays1 + 2, "3 day"),
                                   CommandItem(kCmdDays1 + 3, "4 day"), CommandItem(kCmdDays1 + 4, "5 day")}),
                    PopupItem("Multi-play Day Length",
                          {CommandItem(kCmdDayLength10, "~5 &Minutes"), CommandItem(kCmdDayLength10 + 1, "~10 M&inutes"),
                           CommandItem(kCmdDayLength10 + 2, "~15 Mi&nutes")}),
                    PopupItem("&Tackle Type", {CommandItem(kCmdFliesOnly, "Flies Only"), CommandItem(kCmdFliesOnly + 1, "Lures Only")}),
                    PopupItem("Species", {CommandItem(kCmdSpeciesTrout, "Trout"), CommandItem(kCmdSpeciesTrout + 1, "Sea-Run Trout"),
                                      CommandItem(kCmdSpeciesTrout + 2, "Salmon"), CommandItem(kCmdSpeciesTrout + 3, "Other")}),
                    PopupItem("&Number of Fish", {CommandItem(kCmdBest1, "Best 1"), CommandItem(kCmdBest1 + 1, "Best 3"),
                                              CommandItem(kCmdBest1 + 2, "Best 5"), CommandItem(kCmdBest1 + 3, "Best 10")}),
                    PopupItem("&Can/Can't Replace",
                          {CommandItem(kCmdCanReplace, "Can Replace"), CommandItem(kCmdCanReplace + 1, "Can't Replace")}),
                    PopupItem("&Fly/Lure Restriction",
                          {CommandItem(kCmdNoRestriction, "None"), CommandItem(kCmdNoRestriction + 1, "Single Type"),
                           CommandItem(kCmdNoRestriction + 2, "Single Lure")})}),
             PopupItem("Standings",
                   {CommandItem(kCmdTournamentStandings, "&Tournament"), CommandItem(kCmdCareerStandings, "&Career")}),
             CommandItem(kCmdHallOfFame, "&Hall of Fame")}),
      // Positions 4 and 5: the rods, and the lures or the flies.
      TacklePopups()[0],
      TacklePopups()[1],
      PopupItem("&Help",
            {CommandItem(kCmdHelp, "&Help"), CommandItem(kCmdCommandKeys, "Command &Keys"), SeparatorItem(),
             PopupItem("Gameplay Tutorials", {CommandItem(kCmdCastingDemo, "&Casting Demo"), CommandItem(kCmdFishingDemo, "&Fishing Demo")}),
             PopupItem("Flyfish Tutorials", {CommandItem(kCmdDryFlyTutorial, "Dry Fly"), CommandItem(kCmdDryFlyTutorial + 1, "Nymphs"),
                                         CommandItem(kCmdDryFlyTutorial + 2, "Streamers"),
                                         CommandItem(kCmdDryFlyTutorial + 3, "Mending")}),
             CommandItem(kCmdPreview, "&Preview"), CommandItem(kCmdHowTo, "How &To"), SeparatorItem(), CommandItem(kCmdAbout, "&About...")}),
  };
}

std::vector<plat::Accelerator> ProgramAccelerators() {
  return {{'S', plat::kAccelControl, kCmdSave}, {'Q', plat::kAccelControl, kCmdExit}};
}

void InstallProgramMenu() {
  // The bar has to be in place first, since the refresh goes over the items it finds there.
  plat::SetMenuBar(BuildProgramMenu(), ProgramAccelerators());
  RefreshMenu();
}

namespace {
// The capture state at the last refresh. RefreshMenuWhenCaptureChanges compares the present one
// with it, so calls between two changes do no work.
bool g_bar_grayed = false;
}  // namespace

void RefreshMenu() { RefreshMenu(CurrentMenuFacts()); }

void RefreshMenuWhenCaptureChanges() {
  if ((CapturedHotspot() != nullptr) != g_bar_grayed) RefreshMenu();
}

// Brings the bar in line with the facts in two steps: first the top items, grayed while a button
// is captured, then the state of each command. The second step is skipped during a capture.
void RefreshMenu(const MenuFacts& facts) {
  g_bar_grayed = facts.button_captured;
  bool bar_changed = false;
  for (size_t i = 0; i < plat::MenuBarItemCount(); ++i) {
    MenuItem* top = plat::MenuBarItem(i);
    // Compared before the new value is written on the next line. One changed item is enough for a
    // redraw, and a bar that stays as it was is not redrawn.
    bar_changed = bar_changed || top->grayed != facts.button_captured;
    top->grayed = facts.button_captured;
  }
  if (bar_changed) plat::RedrawMenuBar();
  // The items keep their old state for now; the next refresh without a capture brings them up to
  // date.
  if (facts.button_captured) return;

  std::vector<uint32_t> ids;
  CollectIds(plat::MenuBar(), ids);
  for (uint32_t id : ids) {
    const MenuItemFlags state = MenuItemState(id, facts);
    // Both must agree: MenuItemState says whether the command fits the moment,
    // MenuCommandAvailable whether the program handles it at all.
    plat::EnableMenuItem(id, state.enabled && MenuCommandAvailable(id));
    plat::CheckMenuItem(id, state.checked);
  }
  RefreshTacklePopups();
}

// The game counts as paused for as long as the message dialog is open; the player's answer ends
// the pause.
void PauseGame() {
  AppState& app = App();
  app.paused = 1;
  SoundStop(-1);
  // Refreshed while paused is set, so the Pause item carries its check mark during the dialog. The
  // refresh at the end takes the mark off again.
  RefreshMenu();
  MessageDialog(GameText(25), GameText(26), nullptr, nullptr);
  // Cleared before the last refresh, which reads it through CurrentMenuFacts.
  app.paused = 0;
  ResumeScreenMusic();
  RefreshMenu();
}

// True means quit. The network game has its own question and its own pair of answers.
bool ConfirmQuit(bool network_game) {
  const char* question = GameText(network_game ? 61 : 14);
  const char* yes = GameText(network_game ? 3 : 10);
  const char* no = GameText(network_game ? 24 : 11);
  // Without its texts the question cannot be put; quitting must still work.
  if (!question || !yes || !no) return true;
  // The first button, "yes", answers 1; every other result keeps the game running.
  return MessageDialog(question, yes, no, nullptr) == 1;
}

// Carries out one command. The low 16 bits are the id and the high 16 bits go along with it:
// 0x00010FA1 splits into id 4001 and the value 1. Returns 1 for a command that is not available,
// the handler's own result for a screen command and 0 otherwise.
int HandleCommand(plat::WindowHandle window, plat::WParam command, plat::LParam argument) {
  const uint32_t id = uint32_t(command) & 0xFFFF;
  // The river selection's list buttons: their choice goes on to the screen as a request.
  if (id == kRiverSelectionList || id == kRiverSelectionSpecies) {
    // The species button's id serves as its own request number, while the list has a separate one.
    // The high half of the command travels as the argument.
    const uint32_t request = id == kRiverSelectionList ? kRequestRiverListCommand : kRiverSelectionSpecies;
    plat::SendMessage(App().main_window, kTBMsgRequest, request, plat::LParam((uint32_t(command) >> 16) & 0xFFFF));
    return 0;
  }
  if (!MenuCommandAvailable(id)) return 1;
  if (IsTackleMenuCommand(id)) {
    HandleTackleMenuCommand(id);
    return 0;
  }
  if (IsTutorialCommand(id)) {
    PlayTutorial(id);
    return 0;
  }
  // The commands that switch screens or show them.
  if (IsScreenCommand(id)) {
    // The command may have opened or closed a screen, and several items depend on which screens
    // are up, so the menu is refreshed after it.
    const int result = HandleScreenCommand(window, id, argument);
    RefreshMenu();
    return result;
  }
  GameOptions& options = Options();
  // A copy, since options refers to the live settings. Comparing the two at the end means that
  // choosing the value already set writes nothing.
  const GameOptions before = options;
  switch (id) {
    case kCmdExit:
      // Posted rather than closed here, so this command still runs to its end before the window
      // handles the message.
      if (ConfirmQuit(App().network_game != 0)) plat::PostMessage(App().main_window, plat::WM_CLOSE, 0, 0);
      break;
    case kCmdPause:
      PauseGame();
      break;
    case kCmdHallOfFame: ShowHallOfFame(); break;
    case kCmdRiverMap: plat::PostMessage(App().main_window, kTBMsgRequest, kRequestRiverMap, 0); break;
    case kCmdCanoe:
    case kCmdDriftBoat:
      SetBoatType(id == kCmdCanoe ? kCanoe : kDriftBoat);
      // Read back from the angler instead of taken from the id, so the option records the boat the
      // angler has after the call.
      options.boat_type = Angler().boatType;
      break;
    case kCmdNavigate:
      // The travel view is entered from fishing or from the map, each by its own way. In any other
      // mode, travel included, the command does nothing.
      if (App().game_mode == kGameModeFishing) EnterTravelView();
      else if (App().game_mode == kGameModeRiverMap) MapButtons(kMapToTravel);
      break;
    case kCmdFish:
      // The counterpart of Navigate: from the travel view or the map, and without effect in other
      // modes.
      if (App().game_mode == kGameModeTravel) StopToFish();
      else if (App().game_mode == kGameModeRiverMap) MapButtons(kMapToFishing);
      break;
    case kCmdAllMusic:
      options.music = Flipped(options.music);
      // The switch is set first, so that the call below finds the new setting.
      SetMusicEnabled(options.music != 0);
      // Music switched back on plays again at once where a screen has its own.
      ResumeScreenMusic();
      break;
    case kCmdAllSoundEffects:
      options.sounds = Flipped(options.sounds);
      SetSoundEffectsEnabled(options.sounds != 0);
      break;
    case kCmdCasterMan:
    // Relies on the woman's id following the man's directly: the difference gives 0 or 1, the
    // values MenuItemState checks.
    case kCmdCasterWoman: options.caster_gender = int(id - kCmdCasterMan); break;
    case kCmdDigitalMusic:
      options.digital_music = Flipped(options.digital_music);
      RestartDigitalMusic();
      break;
    case kCmdJoystick: options.joystick_present = Flipped(options.joystick_present); break;
    case kCmdFishFightMusic:
      options.fish_fight_music = Flipped(options.fish_fight_music);
      SetMusicEnabled(options.music != 0);
      break;
    case kCmdWaterAnimations: options.show_animations = Flipped(options.show_animations); break;
    case kCmdProtipAudio:
    case kCmdProtipVideo: options.protip_video = Flipped(options.protip_video); break;
    case kCmdButtonHelp: options.button_help = Flipped(options.button_help); break;
    case kCmdIpx:
    // IPX gives 0 and TCP/IP the distance between the two ids, which is not 0; MenuItemState tests
    // for just that.
    case kCmdTcpIp: options.network_protocol = int(id - kCmdIpx); break;
    case kCmdShowTournamentRules: options.show_tournament_rules = Flipped(options.show_tournament_rules); break;
    default:
      if (InRange(id, kCmdReelSpeed1, kCmdReelSpeed1 + 8)) {
        // The reverse of the check marks in MenuItemState: kCmdReelSpeed1 + 8 sets speed 9 and,
        // below, kCmdVolume10 + 2 sets (2 + 1) * 10 = 30.
        options.reeling_speed = int(id - kCmdReelSpeed1) + 1;
      } else if (InRange(id, kCmdVolume10, kCmdVolume10 + 9)) {
        options.digital_music_volume = (int(id - kCmdVolume10) + 1) * 10;
      }
      break;
  }
  // Kept at once, so that a crash loses no choice.
  if (options != before) SaveOptionSettings(std::nullopt);
  // Comes last, so the check marks show the options as the command left them.
  RefreshMenu();
  return 0;
}
