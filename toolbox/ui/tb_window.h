// The Toolbox window layer: the one parent window, its children and dialogs, their default
// window procedures, the input state the game reads once per frame, cursor requests, the
// single-instance test and a timed wait for modal code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

class TBBuffer;
class TBInterface;

// Private window messages.
enum : uint32_t {
  kTBMsgRequest = 9216,        // end request: a dialog ends with wParam; returns lParam
  kTBMsgScroll = 9217,         // scroll with flags wParam, dx = low word, dy = high word of lParam
  kTBMsgModelessForward = 9218,
  kTBMsgDialogIdle = 9219,
};

// Button states: bit 1 down, 2 pressed in this frame, 4 double-click in this frame, 8 held.
enum : uint8_t { kTBButtonDown = 1, kTBButtonPressed = 2, kTBButtonDouble = 4, kTBButtonHeld = 8 };

// Modifier flags.
enum : uint8_t { kTBModControl = 1, kTBModAlt = 2, kTBModShift = 4, kTBModRightAlt = 8 };

// Cursor request ids.
enum : int { kTBCursorWait = -5, kTBCursorArrow = -4, kTBCursorQuery = -3, kTBCursorNone = -2, kTBCursorPending = -1 };

// Centre the window on the screen in that direction.
constexpr int kTBCentre = -7777;

struct TBInputState {
  int32_t x = 0;  // pointer, in the coordinates of the buffer under it, else main-window client
  int32_t y = 0;
  TBBuffer* buffer = nullptr;
  uint32_t time = 0;
  int32_t click_x = 0;
  int32_t click_y = 0;
  TBBuffer* click_buffer = nullptr;
  uint32_t click_time = 0;
  int click = 0;
  uint8_t left = 0;
  uint8_t right = 0;
  uint8_t middle = 0;
  uint16_t key = 0;     // live copy: low byte the character, high byte the virtual key
  uint8_t character = 0;  // frame copy
  uint8_t virtual_key = 0;
  uint8_t modifiers = 0;
  int wheel = 0;      // notches turned (positive: away from the player)
  int any_input = 0;  // frame copy only
};

using TBLatchHook = void (*)();

class TBWindow {
 public:
  static plat::WindowHandle CreateParent(const char* title, plat::WindowProc proc, uint32_t style, int client_height,
                                         int client_width, int top, int left);
  // A child of the main window, or of parent standing in for it (positions are then in
  // parent's client coordinates).
  static plat::WindowHandle CreateChild(const char* title, plat::WindowProc proc, uint32_t style, int client_height,
                                        int client_width, int top, int left, plat::WindowHandle parent = plat::kNoWindow);
  // A modal dialog showing the descriptor's window buffer; -7777 centres.
  static intptr_t DialogFromBuffer(TBInterface* descriptor, plat::WindowProc proc, uint32_t style, int top, int left);

  static plat::LResult ProcessParent(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
  static plat::LResult ProcessChild(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
  static plat::LResult ProcessDialog(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);

  // Destroys a window together with every window buffer bound to it.
  static void Destroy(plat::WindowHandle window);
  // Pumps messages for ms milliseconds (negative: paced at a fixed rate). 0 when WM_QUIT arrived
  // (it is posted again for the outer loop) or no main window exists, else 1.
  static int Wait(int ms, bool pause_when_inactive);
  static int RequestCursor(int id, int priority);
  // Non-zero when another copy of the program is running (it is brought to the front).
  static int SingleInstance(const char* name);

  static void RecordInput(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
  static void LatchInput();
  static const TBInputState& Input();      // the frame copy
  // The frame copy for the few steps that consume input within a frame (keyboard navigation).
  static TBInputState& FrameInput();
  static TBInputState& LiveInput();        // the live copy
  static void SetLatchHooks(TBLatchHook first, TBLatchHook second);
  // A buffer going away: the input state, the hotspots and the interfaces stop pointing at it.
  static void ForgetBuffer(const TBBuffer* buffer);

  // flags: 1 relative x, 2 relative y, 4 absolute x, 8 absolute y, 16 ranges from the scroll bars.
  static void Scroll(plat::WindowHandle window, int flags, int dx, int dy);

  static plat::WindowHandle MainWindow();
  static plat::WindowHandle ModalDialog();
  static plat::WindowHandle ModelessDialog();
  static int ExitCode();
  // The brush of the next window creation only (0x00RRGGBB).
  static void SetBackgroundBrush(uint32_t rgb);
  // The program's handler of WM_COMMAND messages the Toolbox does not take.
  using CommandHook = plat::LResult (*)(plat::WindowHandle, plat::WParam, plat::LParam);
  static void SetCommandHook(CommandHook hook);
  // Back to the state at program start, for tests.
  static void Reset();
};

// The new scroll offset for a move of delta from current within 0..range (a negative range
// scrolls nothing).
int TBScrollOffset(int current, int delta, int range);
