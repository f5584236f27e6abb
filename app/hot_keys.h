// The hot keys of each frame: F1 help, "M" music on and off, "P" pause, "T" the tackle window,
// the arrow keys between the signs of the menu screens, the reel speed in the fishing view, Space in the travel view and
// the chat in a network game. Keys that type text yield to an edit control that has the focus.
#pragma once

#include <cstdint>

// Once per frame after the input latch; nothing while an interface button is captured.
void HotKeysStep();

// A text field (an edit control) has the keyboard focus.
bool TextFieldHasFocus();

// What a frame's keys ask for.
enum class HotKey { kNone, kHelp, kMusic, kPause, kMoveFocus, kReelSpeed, kTravelStopStart, kChatCharacter, kOpenChat,
                     kTackle };
struct HotKeyFacts {
  uint8_t virtual_key = 0;
  uint8_t character = 0;
  int game_mode = 3;
  bool network_game = false;
  bool text_focus = false;
  bool chat_open = false;
};
HotKey ChooseHotKey(const HotKeyFacts& facts);
