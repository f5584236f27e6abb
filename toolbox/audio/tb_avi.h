// Film players: a film shown in a child window of its own, either modally (Play returns when
// the film ends or the player presses a key, a mouse button or a joystick button) or
// asynchronously (Play returns at once and the parent hears of the end by
// plat::kFilmNotifyMessage, then closes the player). While a film shows, its palette is the
// screen palette; closing it leaves the Toolbox without one until the next is realised.
//
// Every player is in one list; each film opened takes the next alias "TBAvi1", "TBAvi2", ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window_types.h"

namespace plat {
class FilmPlayback;
}

// Play flags; bits 8-31 are style bits of the film window (it is always visible).
enum : uint32_t {
  kTBAviCentre = 1,      // centred in the parent
  kTBAviAsync = 2,       // play and return; the parent is told of the end
  kTBAviHideCursor = 4,  // modal play without the pointer
  kTBAviWaitCursor = 8,  // modal play with the wait cursor
  kTBAviStyleBits = 0xFFFFFF00u,
};

// The film window's message to itself after a size change: the film fills the new size.
inline constexpr uint32_t kTBAviFitFilm = 1024;

class TBAvi {
 public:
  TBAvi();
  ~TBAvi();
  TBAvi(const TBAvi&) = delete;
  TBAvi& operator=(const TBAvi&) = delete;

  // Plays fileName in a film window at (x, y) of parent's client area (none: the main window),
  // w and h replacing the film's own size when not 0. False when there is no such film or it
  // cannot be played; nothing is reported to the player.
  bool Play(plat::WindowHandle parent, const char* fileName, int x, int y, int w, int h, uint32_t flags);
  // Stops and closes the film and destroys its window.
  void Close();
  bool IsPlaying();

  plat::WindowHandle Window() const { return window_; }
  const std::string& Alias() const { return alias_; }
  uint32_t Palette() const { return palette_; }

  // Makes the palette of the player owning that window the screen palette.
  static void RealizeVideoPalette(plat::WindowHandle window);
  // Closes every player (the application deactivated, a modal dialog, the end).
  static void CloseAll();
  // The window procedure of the film windows.
  static plat::LResult ProcessMessage(plat::WindowHandle window, uint32_t message, plat::WParam wParam,
                                      plat::LParam lParam);

  // Whether films play their sound (the game's sound switch).
  static void SetSoundOn(bool on);

  // Asked during modal play whether a joystick button is down; none while no joystick is read.
  using JoystickButtons = bool (*)();
  static void SetJoystickButtons(JoystickButtons poll);
  // Every player closed and the aliases counted from 1 again, for tests.
  static void Reset();

 private:
  static TBAvi* OwnerOf(plat::WindowHandle window);
  void PlayModally(uint32_t flags);

  uint32_t palette_ = 0;                     // the film's palette handle
  plat::WindowHandle window_ = plat::kNoWindow;
  std::string alias_;
  TBAvi* next_ = nullptr;                    // the list of all players
  bool closing_ = false;                     // the window is being destroyed
  std::unique_ptr<plat::FilmPlayback> film_;
};
