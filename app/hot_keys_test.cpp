/*
 * Runs ChooseHotKey over a table of key states and compares each answer with the expected action.
 * The loop fills every field of HotKeyFacts from the row, so no case leans on the struct's
 * defaults.
 */
#include "app/hot_keys.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "platform/messages.h"

namespace {

// Many rows differ from a neighbour in a single fact, which shows what the answer turns on: '5'
// sets the reel speed in the fishing mode, but gives kNone with a text field focused or in the
// menus.
TEST(HotKeys, EachKeyInItsPlace) {
  using plat::VK_F1;
  using plat::VK_SPACE;
  using plat::VK_DOWN;
  using plat::VK_LEFT;
  const struct {
    // The virtual key and the character of one press, which can differ: the M key gives 'M' and
    // 'm', an arrow key has the character 0.
    uint8_t key, ch;
    int mode;
    // Three bools in a row: swapped values in a case would still compile, so keep to this order.
    bool network, text_focus, chat_open;
    HotKey expected;
  } cases[] = {
      {'M', 'm', kGameModeMenus, false, false, false, HotKey::kMusic},
      {'M', 'm', kGameModeMenus, false, true, false, HotKey::kNone},  // typed into a name
      {'P', 'p', kGameModeMenus, false, false, false, HotKey::kPause},
      {'P', 'P', kGameModeFishing, false, false, false, HotKey::kPause},
      {'P', 'p', kGameModeMenus, false, true, false, HotKey::kNone},
      {VK_F1, 0, kGameModeMenus, false, true, false, HotKey::kHelp},
      {'5', '5', kGameModeFishing, false, false, false, HotKey::kReelSpeed},
      {'5', '5', kGameModeFishing, false, true, false, HotKey::kNone},
      {'5', '5', kGameModeMenus, false, false, false, HotKey::kNone},
      {'0', '0', kGameModeFishing, false, false, false, HotKey::kNone},
      {VK_SPACE, ' ', kGameModeTravel, false, false, false, HotKey::kTravelStopStart},
      {VK_SPACE, ' ', kGameModeMenus, false, false, false, HotKey::kNone},
      // The arrow keys go from sign to sign on the menu screens only, and never out of a name.
      {VK_DOWN, 0, kGameModeMenus, false, false, false, HotKey::kMoveFocus},
      {VK_LEFT, 0, kGameModeMenus, true, false, false, HotKey::kMoveFocus},
      {VK_DOWN, 0, kGameModeMenus, false, true, false, HotKey::kNone},
      {VK_DOWN, 0, kGameModeTravel, false, false, false, HotKey::kNone},
      {VK_LEFT, 0, kGameModeFishing, false, false, false, HotKey::kNone},
      // In a network game letters and signs are for the chat, "P" included.
      {'P', 'p', kGameModeTravel, true, false, true, HotKey::kChatCharacter},
      {'P', 'p', kGameModeTravel, true, false, false, HotKey::kOpenChat},
      {'M', 'm', kGameModeMenus, true, false, false, HotKey::kOpenChat},
      {0xDB, '[', kGameModeTravel, true, false, false, HotKey::kNone},
      {0xDB, '[', kGameModeTravel, true, false, true, HotKey::kChatCharacter},
      {'P', 'p', kGameModeTravel, true, true, true, HotKey::kNone},
      {VK_F1, 0, kGameModeTravel, true, false, true, HotKey::kHelp},
  };
  for (const auto& c : cases) {
    HotKeyFacts facts;
    facts.virtual_key = c.key;
    facts.character = c.ch;
    facts.game_mode = c.mode;
    facts.network_game = c.network;
    facts.text_focus = c.text_focus;
    facts.chat_open = c.chat_open;
    // The key is cast to int because a uint8_t would print as a character. All rows share this
    // line, so the printed values tell which one failed.
    EXPECT_EQ(ChooseHotKey(facts), c.expected) << int(c.key) << " '" << c.ch << "' mode " << c.mode;
  }
}

}  // namespace
