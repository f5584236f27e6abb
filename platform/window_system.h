// A small window system: windows with window procedures, numbered messages, one queue, mouse
// capture, activation and the keyboard, all composed into one virtual screen that a host shows.
//
// Top-level windows are the main window (it fills the virtual screen and is the host window;
// the host draws its title, the window system draws its menu bar strip) and owned windows
// (dialogs and message boxes) above it. Child windows live in their parent's client area; a child
// with a caption is a pop-up with a frame and title bar drawn here.
//
// Windows paint by copying pictures (8-bit with a colour table, or 16-bit 5-5-5) into their
// client area; the composed desktop goes to the host at each Present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/messages.h"
#include "platform/system_palette.h"
#include "platform/window_types.h"
#include "toolbox/core/tb_types.h"

namespace plat {

// ---- Set-up --------------------------------------------------------------------------------

// Starts the window system on a host with a virtual screen of width x height.
bool StartWindowSystem(std::unique_ptr<Host> host, int width, int height);
// Destroys every window and closes the host.
void StopWindowSystem();
bool WindowSystemRunning();
Host* CurrentHost();

int GetSystemMetrics(int index);
// Bits per pixel of the screen as the engine sees it.
int ScreenBitsPerPixel();

// ---- Windows -------------------------------------------------------------------------------

enum class WindowKind { kMain, kChild, kOwned };

struct WindowCreate {
  WindowKind kind = WindowKind::kChild;
  std::string class_name;
  std::string title;
  WindowProc proc = nullptr;
  uint32_t style = 0;
  // Client area: for a child in its parent's client coordinates, for an owned window on the
  // screen. The main window ignores it and fills the screen.
  TBRect client;
  WindowHandle parent = kNoWindow;  // the parent of a child, the owner of an owned window
  uint32_t background = 0xFFFFFFFF;  // 0x00RRGGBB brush, or none
  LParam create_param = 0;
  bool no_activate = false;  // never becomes the active window (help bubbles and the like)
};

// Creates the window, sends WM_CREATE (a result of -1 destroys it again) and returns it.
WindowHandle CreateWindow(const WindowCreate& create);
// Sends WM_DESTROY to the window and then to its children and owned windows, and frees them.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

WindowHandle MainWindow();
WindowHandle GetParent(WindowHandle window);  // the parent of a child or the owner of an owned window
std::vector<WindowHandle> GetChildren(WindowHandle window);  // bottom first
std::string GetClassName(WindowHandle window);
// The first top-level window of that class, or none.
WindowHandle FindWindow(const std::string& class_name);

WindowProc GetWindowProc(WindowHandle window);
WindowProc SetWindowProc(WindowHandle window, WindowProc proc);  // returns the old one
uint32_t GetWindowStyle(WindowHandle window);
void SetWindowStyle(WindowHandle window, uint32_t style);
std::string GetWindowTitle(WindowHandle window);
void SetWindowTitle(WindowHandle window, const std::string& title);
void SetWindowBackground(WindowHandle window, uint32_t rgb);

// Named properties of a window (0 when missing).
void SetWindowProp(WindowHandle window, const std::string& name, intptr_t value);
intptr_t GetWindowProp(WindowHandle window, const std::string& name);
intptr_t RemoveWindowProp(WindowHandle window, const std::string& name);

bool ShowWindow(WindowHandle window, int command);  // returns whether it was visible
bool IsWindowVisible(WindowHandle window);          // the window and all its ancestors shown
bool IsIconic(WindowHandle window);
bool IsZoomed(WindowHandle window);
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);

// The window rectangle: for a child in its parent's client coordinates, else on the screen.
TBRect GetWindowRect(WindowHandle window);
// Moves and sizes by the window rectangle; sends WM_MOVE and WM_SIZE when they change.
bool MoveWindow(WindowHandle window, const TBRect& rect, bool repaint);
// The client area's size, at 0, 0.
TBRect GetClientRect(WindowHandle window);
// The non-client insets a style adds around a client area (left, top, right, bottom).
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Insets FrameInsets(uint32_t style, bool child, bool menu);
TBPoint ClientToScreen(WindowHandle window, TBPoint point);
TBPoint ScreenToClient(WindowHandle window, TBPoint point);
// The child of parent (visible, topmost first) under a point of parent's client area; the parent
// itself when none is; none when the point is outside.
WindowHandle ChildWindowFromPoint(WindowHandle parent, TBPoint client_point);
// The deepest visible window under a screen point.
WindowHandle WindowFromPoint(TBPoint screen_point);

// Z-order among siblings (top-level windows are siblings of each other).
bool BringWindowToTop(WindowHandle window);
WindowHandle GetTopWindow(WindowHandle parent);  // the topmost child, or the topmost top-level for none
WindowHandle GetNextWindow(WindowHandle window);  // the next lower sibling
WindowHandle GetLastActivePopup(WindowHandle owner);

// Activation: the active top-level window (main or owned); children get WM_ACTIVATE too.
WindowHandle GetActiveWindow();
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetForegroundWindow();  // the active window while the application has the focus
bool SetForegroundWindow(WindowHandle window);
bool ApplicationActive();
// The window that gets key messages: the active window or the child given focus.
WindowHandle GetFocus();
WindowHandle SetFocus(WindowHandle window);

// ---- Painting ------------------------------------------------------------------------------

// Marks part of the client area (none = all) for WM_PAINT; erase asks for WM_ERASEBKGND first.
void InvalidateRect(WindowHandle window, const TBRect* rect, bool erase);
// Invalidates the window and all its descendants.
void InvalidateTree(WindowHandle window, bool erase);
void ValidateRect(WindowHandle window, const TBRect* rect);
// Sends WM_PAINT now when part of the window is invalid.
void UpdateWindow(WindowHandle window);
// Inside WM_PAINT: the area to paint, handling WM_ERASEBKGND; EndPaint validates it.
TBRect BeginPaint(WindowHandle window);
void EndPaint(WindowHandle window);

// A picture to copy into a window: 8 bits with a 256-entry colour table, or 16 bits 5-5-5.
struct PixelView {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
  int bits = 8;
  const PaletteEntry* colors = nullptr;  // for 8 bits
};

// Copies src_rect of the picture to dst_rect of the window's client area, stretching when the
// sizes differ. Clipped to the picture and the client area.
void BlitToWindow(WindowHandle window, const PixelView& picture, const TBRect& src_rect, const TBRect& dst_rect);
void FillClientRect(WindowHandle window, const TBRect& rect, uint32_t rgb);
// The pixels of a client area as shown (0x00RRGGBB), for tests and screenshots.
std::vector<uint32_t> ReadClientPixels(WindowHandle window);

// Composes what changed and hands it to the host: the end of every frame.
void Present();
// The whole composed desktop (0x00RRGGBB), width x height.
const std::vector<uint32_t>& DesktopPixels();
int DesktopWidth();
int DesktopHeight();
// Writes the composed desktop as a PNG.
bool WriteDesktopPng(const std::string& path);

// ---- Messages ------------------------------------------------------------------------------

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
void PostQuitMessage(int exit_code);
// Takes the next message (remove) or looks at it. WM_PAINT comes when nothing else is queued.
bool PeekMessage(Message& message, bool remove);
// Waits for the next message; false for WM_QUIT (its code in wParam).
bool GetMessage(Message& message);
// Blocks until a message is waiting.
void WaitMessage();
// Key-downs of Enter, Escape, Tab, Backspace and Control+letter post their WM_CHAR.
void TranslateMessage(const Message& message);
LResult DispatchMessage(const Message& message);
// WM_COMMAND for an accelerator of the menu bar; true when the message was one.
bool TranslateAccelerator(WindowHandle window, const Message& message);
LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
// Tick of the last message taken.
uint32_t GetMessageTime();
// Pending posted messages (for tests).
size_t QueuedMessageCount();

// ---- Modal loops ---------------------------------------------------------------------------

// Runs a modal loop for window until EndModal; the owner is disabled meanwhile. Sends
// WM_ENTERIDLE (wParam 0, lParam the window) to the owner whenever the queue is empty, and
// presents the screen. Returns the result given to EndModal, or -1 when WM_QUIT arrived (the quit
// is posted again for the outer loop).
intptr_t RunModal(WindowHandle window);
void EndModal(WindowHandle window, intptr_t result);
bool InModalLoop(WindowHandle window);

// Modal dialogs. The dialog's window procedure calls the dialog procedure first (a non-zero
// result means handled) and the default processing otherwise. WM_INITDIALOG (lParam = init) is
// sent before the dialog shows; EndDialog ends it with a result.
struct DialogCreate {
  std::string title;
  uint32_t style = WS_CAPTION | WS_SYSMENU;
  TBRect client;  // on the screen
  WindowHandle owner = kNoWindow;
};
intptr_t DialogBox(const DialogCreate& create, WindowProc dialog_proc, LParam init);
LResult DefDialogProc(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam);
void EndDialog(WindowHandle dialog, intptr_t result);
// Waits until a message arrives or timeout_ms pass.
void WaitMessageTimeout(int timeout_ms);

// ---- Mouse, cursor and keyboard ------------------------------------------------------------

WindowHandle SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle GetCapture();
void SetCursor(CursorShape shape, const CursorPicture* picture = nullptr);
CursorShape CurrentCursor();
TBPoint GetCursorPos();            // screen coordinates
void SetCursorPos(TBPoint point);  // moves the pointer (a warp)
// High bit set while the key is down; low bit toggles with each press (VK_LBUTTON.. work too).
int16_t GetKeyState(uint16_t key);
// 1 Control, 2 Alt, 4 Shift, 8 right Alt.
uint8_t GetModifierFlags();

// ---- Scroll bars ---------------------------------------------------------------------------

void SetScrollRange(WindowHandle window, int bar, int min, int max, bool redraw);
void GetScrollRange(WindowHandle window, int bar, int& min, int& max);
int SetScrollPos(WindowHandle window, int bar, int pos, bool redraw);  // returns the old one
int GetScrollPos(WindowHandle window, int bar);

// ---- Time ----------------------------------------------------------------------------------

// The host's millisecond tick (32 bits, wraps); a host-less run uses a steady clock.
uint32_t GetTick();

// Every period_ms (at least 1) the window gets WM_TIMER with wParam id, when no other message is
// waiting (like WM_PAINT, it is made when asked for, never queued). Setting a timer again
// restarts it; destroying the window ends its timers.
bool SetTimer(WindowHandle window, uint32_t id, uint32_t period_ms);
void KillTimer(WindowHandle window, uint32_t id);

}  // namespace plat
