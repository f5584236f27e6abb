/*
 * Turns the keys of one frame into at most one action. HotKeysStep copies the latched input and
 * the game's state into a HotKeyFacts, ChooseHotKey decides from those facts alone, and the switch
 * carries the answer out. Keeping the choice free of side effects lets it be tested without
 * windows.
 */
#include "app/hot_keys.h"

#include "app/app_state.h"
#include "app/help_topics.h"
#include "app/program_menu.h"
#include "fishing/control_panel.h"
#include "fishing/tackle_window.h"
#include "net/network_game.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_keyboard_focus.h"
#include "toolbox/ui/tb_window.h"
#include "world/travel_controls.h"

using namespace plat;

namespace {
constexpr const char* kEditClass = "Edit";

bool IsArrowKey(uint8_t key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }
}  // namespace

bool TextFieldHasFocus() {
  const WindowHandle focus = GetFocus();
  return focus && GetClassName(focus) == kEditClass;
}

// The first match wins, so the order of the tests matters. In a network game with the chat closed,
// 'm' opens the chat and never reaches the music test.
HotKey ChooseHotKey(const HotKeyFacts& facts) {
  const uint8_t key = facts.virtual_key;
  const uint8_t ch = facts.character;
  if (facts.game_mode == kGameModeFishing && !facts.text_focus && ch >= '1' && ch <= '9') return HotKey::kReelSpeed;
  // Digits and the space lie below 'A', so the reel speed and the travel stop keep working in a
  // network game.
  if (facts.network_game && ch >= 'A' && ch <= '~') {
    if (facts.chat_open && !facts.text_focus) return HotKey::kChatCharacter;
    // A text field takes its own letters; the brackets never open the chat.
    if (!facts.text_focus && ch != '[' && ch != ']') return HotKey::kOpenChat;
  }
  // Tested on the virtual key: VK_F1 is 0x70, the same number as the character 'p'. It stands
  // before the focus test so that help works while typing.
  if (key == VK_F1) return HotKey::kHelp;
  if (facts.text_focus) return HotKey::kNone;
  if (key == 'M') return HotKey::kMusic;
  if ((ch == 'P' || ch == 'p') && !facts.network_game) return HotKey::kPause;
  if (key == 'T') return HotKey::kTackle;
  // The river views have arrow keys of their own.
  if (IsArrowKey(key) && facts.game_mode == kGameModeMenus) return HotKey::kMoveFocus;
  if (key == VK_SPACE && facts.game_mode == kGameModeTravel) return HotKey::kTravelStopStart;
  return HotKey::kNone;
}

void HotKeysStep() {
  if (CapturedHotspot()) return;
  const AppState& app = App();
  const TBInputState& input = TBWindow::Input();
  HotKeyFacts facts;
  facts.virtual_key = input.virtual_key;
  facts.character = input.character;
  facts.game_mode = app.game_mode;
  facts.network_game = app.network_game != 0;
  facts.text_focus = TextFieldHasFocus();
  facts.chat_open = ChatWindow() != kNoWindow;
  switch (ChooseHotKey(facts)) {
    case HotKey::kNone: break;
    case HotKey::kHelp: ShowHelpTopic(HelpTopicForTopWindow()); break;
    case HotKey::kMusic: HandleCommand(app.main_window, kCmdAllMusic, 0); break;
    case HotKey::kPause: HandleCommand(app.main_window, kCmdPause, 0); break;
    case HotKey::kMoveFocus: MoveFocusByArrow(input.virtual_key); break;
    // ChooseHotKey lets only '1' to '9' through, so the speed is 1 to 9: '7' - '0' gives 7.
    case HotKey::kReelSpeed: SetReelSpeed(input.character - '0'); break;
    case HotKey::kTravelStopStart: HandleTravelControl(kTravelStopStart, 0); break;
    case HotKey::kChatCharacter: SendMessage(ChatWindow(), kTBMsgRequest, kChatCharacterRequest, input.character); break;
    case HotKey::kOpenChat: HandleCommand(app.main_window, kCmdChat, 0); break;
    case HotKey::kTackle: OpenTackleWindow(tackle_window::kLuresTab); break;
  }
}
