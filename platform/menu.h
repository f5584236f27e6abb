// The main window's menu bar: a model the program builds, drawn and driven by the window system.
// Choosing an item (mouse, Alt/F10 and mnemonics, arrow keys, Enter) or pressing one of its
// accelerators sends WM_COMMAND with the item's id (high word 1 for an accelerator) to the main
// window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

struct MenuItem {
  uint32_t id = 0;     // the command id; 0 for a popup or a separator
  std::string text;    // "&" marks the mnemonic; a tab separates the accelerator's label
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  std::vector<MenuItem> items;  // a popup when not empty

  bool IsPopup() const { return !items.empty(); }
};

// The three kinds of item, for building a menu.
inline MenuItem CommandItem(uint32_t id, std::string_view text) {
  MenuItem item;
  item.id = id;
  item.text = std::string(text);
  return item;
}
inline MenuItem PopupItem(std::string_view text, std::vector<MenuItem> items) {
  MenuItem popup;
  popup.text = std::string(text);
  popup.items = std::move(items);
  return popup;
}
inline MenuItem SeparatorItem() {
  MenuItem item;
  item.separator = true;
  return item;
}

// Accelerator modifiers.
constexpr uint8_t kAccelControl = 1;
constexpr uint8_t kAccelAlt = 2;
constexpr uint8_t kAccelShift = 4;

struct Accelerator {
  uint16_t key = 0;  // virtual key
  uint8_t modifiers = 0;
  uint32_t command = 0;
};

// Replaces the menu bar (and its accelerators). An empty bar removes it.
void SetMenuBar(std::vector<MenuItem> bar, std::vector<Accelerator> accelerators);
void ClearMenuBar();
bool HasMenuBar();

// The first item with this command id anywhere in the bar, or null.
MenuItem* FindMenuItem(uint32_t id);
// A top-level popup by position, or null.
MenuItem* MenuBarItem(size_t index);
size_t MenuBarItemCount();

// Changes of state; return false when the id is not in the bar.
bool CheckMenuItem(uint32_t id, bool checked);
bool EnableMenuItem(uint32_t id, bool enabled);
// Asks for the strip to be drawn again after changes made through FindMenuItem or MenuBarItem.
void RedrawMenuBar();

const std::vector<MenuItem>& MenuBar();
const std::vector<Accelerator>& MenuAccelerators();
// Counts every change, so the window system knows when to draw the strip again.
uint32_t MenuBarGeneration();

}  // namespace plat
