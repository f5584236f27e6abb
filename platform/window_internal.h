// The window system's own records, shared by its files (not for use above the platform).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace plat::internal {

struct ScrollBar {
  int min = 0;
  int max = 0;
  int pos = 0;
};

struct Window {
  WindowHandle handle = kNoWindow;
  WindowKind kind = WindowKind::kChild;
  std::string class_name;
  std::string title;
  WindowProc proc = nullptr;
  uint32_t style = 0;
  WindowHandle parent = kNoWindow;  // parent of a child, owner of an owned window
  TBRect rect;                      // window rectangle (parent client coordinates for a child)
  Insets insets;                    // non-client area around the client area
  uint32_t background = 0xFFFFFFFF;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool enabled = true;
  bool active_caption = false;  // WM_NCACTIVATE state, drawn in the caption
  bool destroying = false;
  bool no_activate = false;
  std::vector<uint32_t> pixels;  // client area as painted, 0x00RRGGBB
  TBRect in_desktop;             // client coordinates painted only into the desktop so far
  TBRect invalid;                // client coordinates
  bool erase_pending = false;
  bool in_paint = false;
  ScrollBar scroll[2];
  std::map<std::string, intptr_t> props;
  std::vector<WindowHandle> children;  // bottom first
};

// A window's timer: WM_TIMER with wParam id every period_ms.
struct Timer {
  WindowHandle window = kNoWindow;
  uint32_t id = 0;
  uint32_t period_ms = 0;
  uint32_t due = 0;
};

struct State {
  std::unique_ptr<Host> host;
  int width = 1024;
  int height = 768;
  std::map<WindowHandle, std::unique_ptr<Window>> windows;
  std::vector<WindowHandle> top_level;  // bottom first
  WindowHandle next_handle = 1;
  WindowHandle main = kNoWindow;
  WindowHandle active = kNoWindow;
  WindowHandle focus = kNoWindow;
  WindowHandle capture = kNoWindow;
  bool app_active = true;
  bool host_minimized = false;
  std::deque<Message> queue;
  // Input from the host not yet turned into messages: one event is taken whenever the queue is
  // empty, so what an event starts (a menu opening) is in place before the next event is read.
  std::deque<HostEvent> host_events;
  uint32_t last_message_time = 0;
  bool quit_posted = false;
  int quit_code = 0;
  TBPoint cursor;
  WindowHandle pointer_window = kNoWindow;  // the window the last mouse message went to
  CursorShape cursor_shape = CursorShape::kArrow;
  uint8_t key_down[256] = {};
  uint8_t key_toggle[256] = {};
  uint8_t modifiers = 0;
  bool alt_alone = false;  // Alt went down and nothing else since: its release opens the menu
  bool return_to_host = false;  // the Return of Alt+Enter went to the host: its release goes too
  // Double-click detection.
  uint32_t last_down_time = 0;
  TBPoint last_down_point;
  int last_down_button = -1;
  WindowHandle last_down_window = kNoWindow;
  // Composition.
  std::vector<uint32_t> desktop;
  TBRect desktop_dirty;   // to compose at the next Present
  TBRect desktop_direct;  // already in the desktop, only for the host to show
  std::vector<WindowHandle> painted_in_desktop;  // windows with an in_desktop area
  uint32_t composed_menu_generation = ~0u;
  // Moving a pop-up by its caption.
  WindowHandle dragging = kNoWindow;
  TBPoint drag_offset;
  // Modal loops, innermost last.
  struct Modal {
    WindowHandle window;
    bool ended;
    intptr_t result;
  };
  std::vector<Modal> modal;
  // The host window's close box was used while the main window took no input.
  bool close_pending = false;
  std::vector<Timer> timers;
};

State& S();
Window* Find(WindowHandle handle);

// The window's client area on the screen.
TBRect ClientOnScreen(const Window& window);
// The window rectangle on the screen.
TBRect WindowOnScreen(const Window& window);
// The part of the screen where the window's client area can be seen (clipped by its ancestors).
TBRect VisibleClientOnScreen(const Window& window);

// Marks an area of the screen for composition.
void DirtyScreen(const TBRect& rect);
void DirtyWindow(const Window& window);
// A part of a client area (client coordinates) was painted: where nothing covers it, it goes
// straight into the desktop; elsewhere it is composed at the next Present.
void ShowClientArea(const Window& window, const TBRect& client_rect);
// For a painter about to write a part of a client area: true when all of it is seen on the
// screen as it is, uncovered. Then the painter writes the desktop only, the client's 0, 0 being
// at client_origin on the screen, and the window's pixels there are taken from the desktop
// later (KeepDesktopPixels).
bool PaintStraightIntoDesktop(Window& window, const TBRect& client_rect, TBPoint& client_origin);
// Copies what was painted only into the desktop into the window's pixels. Whoever writes a
// window's pixels, or the desktop, or moves, hides or covers a window, does this first
// (DirtyScreen and ComposeRect do it for every window).
void KeepDesktopPixels(Window& window);
void KeepAllDesktopPixels();

// The WM_TIMER of a timer that is due, when one is; taking it sets the timer's next time.
bool TakeDueTimer(Message& message, bool remove);
// wait_ms, or less when a timer falls due sooner.
int WaitUntilTimer(int wait_ms);
void ForgetTimers(WindowHandle window);

// Reads host events and turns them into messages.
void PumpHost(int wait_ms);
// The host window's close box: every modal loop open ends as by a quit (each takes its safe
// answer) and the main window is asked to close once it takes input again.
void RequestClose();
void DeliverPendingClose();

// Menu bar interaction, driven by the window system.
int MenuBarHeight();
bool MenuTracking();
bool MenuHandleEvent(const HostEvent& event);
void MenuStartKeyboard(uint8_t mnemonic);
// The bar was replaced: open menus point into the old one and close.
void MenuModelReplaced();

// Draws the non-client area and the menu of the main window into the desktop image.
void ComposeRect(const TBRect& area);

}  // namespace plat::internal
