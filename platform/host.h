// A host puts the window system's virtual screen somewhere: a real window (SDL) or nowhere
// (headless, for tests and screenshots). The window system owns one host at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/core/tb_types.h"

namespace plat {

struct HostEvent {
  enum class Kind {
    kMouseMove,
    kMouseButton,  // button 0 left, 1 right, 2 middle
    kKey,          // a virtual key going down (with repeat) or up
    kChar,         // a typed character, 8-bit (Latin-1 / cp1252)
    kClose,        // the player closed the host window
    kFocus,        // the host window gained (down) or lost focus
    kMinimize,     // the host window was minimised (down) or restored
    kRaise,        // another copy of the program asked this one to come to the front
    kExpose,       // the host lost its picture and wants the whole screen again
    kMouseWheel,   // the wheel turned `wheel` notches (positive: away from the player)
  };
  Kind kind = Kind::kMouseMove;
  int32_t x = 0;  // virtual-screen coordinates for mouse events
  int32_t y = 0;
  int button = 0;
  bool down = false;
  bool repeat = false;
  uint16_t key = 0;     // virtual key
  uint8_t character = 0;
  uint8_t modifiers = 0;  // 1 Control, 2 Alt, 4 Shift, 8 right Alt
  int wheel = 0;
};

enum class CursorShape { kArrow, kWait, kNone, kPicture };

// A cursor picture: 32-bit 0x00RRGGBB pixels with a separate transparency mask.
struct CursorPicture {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> opaque;
};

class Host {
 public:
  virtual ~Host() = default;

  // Opens the host for a virtual screen of this size; false when it cannot.
  virtual bool Open(int width, int height, const std::string& title) = 0;
  virtual void SetTitle(const std::string& title) = 0;

  // Shows the changed areas of the desktop image (0x00RRGGBB, stride in pixels).
  virtual void Present(const uint32_t* desktop, int width, int height, const std::vector<TBRect>& dirty) = 0;

  // Moves pending events into out. With wait_ms > 0 waits at most that long for the first one.
  virtual void PollEvents(std::vector<HostEvent>& out, int wait_ms) = 0;

  // The millisecond tick: 32 bits, wraps.
  virtual uint32_t Tick() = 0;

  virtual void SetCursor(CursorShape shape, const CursorPicture* picture) = 0;
  virtual void WarpPointer(int x, int y) = 0;
  // Brings the host window to the front (restoring it when minimised).
  virtual void Raise() = 0;
  // Switches between a window and the whole screen (Alt+Enter).
  virtual void ToggleFullScreen() = 0;

  // A message box is about to be shown. A host that answers boxes itself (headless, from its
  // script) returns the button; -1 lets the window system show it and wait for the player.
  virtual int AnswerMessageBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;

  // The window system tells a host that the desktop image is current (after each Present).
  // The headless host runs its script from here and may inject events and take screenshots.
  virtual void AfterPresent() {}

  // False once the host can no longer go on (a script failed); the program then ends.
  virtual bool Healthy() const { return true; }
};

// Creates the host named by the PONDARA_HOST environment variable ("headless" or "sdl", default
// sdl). Defined by the program, which links the hosts.
std::unique_ptr<Host> CreateHostFromEnvironment();

}  // namespace plat
