// The application state that every part of the game reads: the windows, the screen buffer, the
// game palette, the game mode and the flags of the main loop. One instance, owned by start-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

class TBWinBuffer;
class TBPalette;

enum GameMode : int16_t {
  kGameModeRiverMap = 0,
  kGameModeTravel = 1,
  kGameModeFishing = 2,
  kGameModeMenus = 3,
};

enum PlatformCode : int {
  kPlatformOther = 0,
  kPlatformWin32s = 1,
  kPlatformWindows95 = 2,
  kPlatformWindowsNT = 3,
};

struct AppState {
  uintptr_t instance = 0;
  plat::WindowHandle main_window = plat::kNoWindow;
  plat::WindowHandle play_window = plat::kNoWindow;
  TBWinBuffer* screen_buffer = nullptr;
  TBPalette* game_palette = nullptr;
  int show_command = 5;
  int full_screen = 1;
  int16_t game_mode = kGameModeMenus;
  int quit = 0;
  bool quit_seen = false;  // a frame's message pump took WM_QUIT: the shutdown is due
  int started = 0;
  plat::WindowHandle active_marker = plat::kNoWindow;
  int paused = 0;
  int network_game = 0;
  uint32_t frame_start = 0;
  int platform_code = kPlatformOther;
  uint64_t total_memory = 0;
  std::string media_path;
  // Set when initialisation failed, so that shutdown ends the program with a failure status.
  int exit_code = 0;
};

AppState& App();
// Back to a fresh state, for tests.
void ResetAppState();
