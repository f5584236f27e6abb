// The menu screens: full 640 x 480 interfaces, each with its own palette, shown one at a time in
// the play window's screen buffer. A screen is known by its interface number, which is also the
// id of its lowest button (the picture behind the others), so "screen N is up" means a hotspot
// with id N exists.
#pragma once

#include <cstdint>
#include <vector>

class PNInterface;

struct MenuScreen {
  const char* interface_file;
  const char* palette_file;
  uint32_t id;
};

inline constexpr MenuScreen kMainMenuScreen{"MAINMENU.ITF", "MAINMENU.PAL", 1000};
inline constexpr MenuScreen kGoFishScreen{"GOFISH.ITF", "GOFISH.PAL", 3000};
inline constexpr MenuScreen kOnlineScreen{"ONLINE.ITF", "ONLINE.PAL", 30000};
inline constexpr MenuScreen kRiverSelectionScreen{"RiverSel.ITF", "Lakesel2.PAL", 35000};

// Replaces the current menu screen; false (with a report) when the interface cannot be loaded,
// and then no menu screen is up.
bool OpenMenuScreen(const char* interface_file, const char* palette_file);
inline bool OpenMenuScreen(const MenuScreen& screen) {
  return OpenMenuScreen(screen.interface_file, screen.palette_file);
}
void CloseMenuScreen();
// The interface of the current menu screen, none between screens.
PNInterface* CurrentMenuScreen();

// A hotspot with that id exists.
bool MenuScreenUp(uint32_t interface_id);
// The interface numbers of every screen that is up, for the menu bar's states.
std::vector<int32_t> OpenInterfaceIds();

// Makes sure the screen buffer is the play window's 640 x 480 x 8 buffer.
void RestoreScreenBuffer();

// A notice to the player in the message dialog, with an OK button (none: nothing shown).
void ShowScreenNotice(const char* text);
