/*
 * Creates the main window, child windows and dialogs, answers their messages, and turns mouse and
 * key messages into an input state that stays fixed for a frame. Wait pumps messages to the window
 * procedures, which hand input to RecordInput; that updates the live state, and LatchInput copies
 * it into the frame state and clears the one-time events. While a modal dialog runs, its idle
 * message does the latching instead. Cursor requests collect in the same way and take effect when
 * Wait ends. All of this state sits in file-level globals without a lock.
 */
#include "toolbox/ui/tb_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/instance_lock.h"
#include "platform/menu.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_avi.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"

using namespace plat;

namespace {

// Marks that no background was asked for; creating a window puts it back, so a background applies
// to one window only.
constexpr uint32_t kNoBrush = 0xFFFFFFFF;
constexpr const char* kDefaultDialogProcProp = "ToolboxDefaultDialogProc";
constexpr uint32_t kDialogIdleMs = 50;
constexpr int kPausedWaitMs = 100;
constexpr int kScrollLine = 16;
// An absolute target past the range, which TBScrollOffset clamps to the end.
constexpr int kScrollBottom = 777777;

// The handles can outlive their windows, which is why most uses test them with IsWindow first.
struct Registry {
  WindowHandle main = kNoWindow;
  std::string main_class;
  WindowHandle modal_dialog = kNoWindow;
  WindowHandle modeless_dialog = kNoWindow;
  TBInterface* dialog_descriptor = nullptr;
  int dialog_left = kTBCentre;  // where DialogFromBuffer was asked to put its dialog
  int dialog_top = kTBCentre;
  bool cursor_set = false;  // a Toolbox cursor is in force
  CursorShape cursor_shape = CursorShape::kArrow;
  int cursor_id = 0;
  // The strongest cursor request since the last one applied, and its priority.
  int pending_id = 0;
  int pending_priority = 0;
  int exit_code = 0;
  // Carried from one Wait to the next, so that a negative time can count from where the last one
  // ended.
  uint32_t wait_deadline = 0;
  // Above zero while scroll ranges are being changed; WM_SIZE then leaves the scrolling alone.
  int scroll_guard = 0;
  uint32_t next_dialog_idle = 0;
  uint32_t background = kNoBrush;
  TBWindow::CommandHook command_hook = nullptr;
  TBLatchHook hooks[2] = {nullptr, nullptr};
};

Registry g;
// The live state changes with every input message, the frame state at a latch or through
// FrameInput. Code that reads Input therefore sees one consistent picture until the next latch.
TBInputState g_live;
TBInputState g_frame;

// Signed distance of a tick from a deadline, correct across the wrap of the 32-bit tick.
int32_t TicksPast(uint32_t now, uint32_t deadline) { return int32_t(now - deadline); }

// Each axis is centred on its own and the size is left alone. A rect larger than the area gets a
// negative offset: 800 wide in 640 starts at -80.
void CentreRect(TBRect& r, const TBRect& area, int left, int top) {
  if (left == kTBCentre) r.x = area.x + (area.w - r.w) / 2;
  if (top == kTBCentre) r.y = area.y + (area.h - r.h) / 2;
}

void ApplyCursorShape() {
  if (g.cursor_set) SetCursor(g.cursor_shape);
}

bool IsRepeat(LParam lParam) { return (uint32_t(lParam) & kKeyPreviousDown) != 0; }

uint8_t SampleModifiers() {
  uint8_t flags = 0;
  if (GetKeyState(VK_CONTROL) & 0x8000) flags |= kTBModControl;
  if (GetKeyState(VK_MENU) & 0x8000) flags |= kTBModAlt;
  if (GetKeyState(VK_SHIFT) & 0x8000) flags |= kTBModShift;
  if (GetModifierFlags() & 8) flags |= kTBModRightAlt;
  return flags;
}

// A press overwrites the whole state. A release clears only down and held, so a click that begins
// and ends between two latches still leaves its pressed bit for the next frame.
void RecordButton(uint8_t& state, uint32_t message, uint32_t down, uint32_t up, uint32_t dbl) {
  if (message == down) state = kTBButtonDown | kTBButtonPressed;
  else if (message == dbl) state = kTBButtonDown | kTBButtonDouble;
  else if (message == up) state &= uint8_t(~(kTBButtonDown | kTBButtonHeld));
}

// Returns the state as it was and drops the one-time bits from the live one. A button kept down
// gives down and pressed in the first frame, down and held in the next; after the release it gives
// 0.
uint8_t LatchButton(uint8_t& live) {
  const uint8_t frame = live;
  live &= kTBButtonDown | kTBButtonHeld;
  if (live & kTBButtonDown) live |= kTBButtonHeld;
  return frame;
}

// The Toolbox dialog procedure installed over a dialog's own at WM_INITDIALOG.
LResult ToolboxDialogWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_GETDLGCODE) return 4;
  if (message == WM_SETFOCUS && wParam == 0) return 0;
  // Keys end here: they are recorded and not passed on to the procedure that was replaced.
  if (IsKeyMessage(message)) {
    TBWindow::RecordInput(window, message, wParam, lParam);
    return 0;
  }
  auto kept = reinterpret_cast<WindowProc>(GetWindowProp(window, kDefaultDialogProcProp));
  return kept ? kept(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

// True only for a buffer of fixed size that is already wholly visible. ProcessParent then refuses
// to maximize, as a larger window would show no more of it.
bool HasFixedBufferThatFits(WindowHandle window) {
  TBWindowBufferInfo info;
  if (!GetWindowBufferInfo(window, info) || info.follows_window) return false;
  const TBRect client = GetClientRect(window);
  return info.width <= client.w && info.height <= client.h;
}

void HandleScrollMessage(WindowHandle window, uint32_t message, WParam wParam) {
  const bool horizontal = message == WM_HSCROLL;
  const TBRect client = GetClientRect(window);
  const int page = horizontal ? client.w : client.h;
  const int code = int(wParam & 0xFFFF);
  // The position travels in 16 bits, so a thumb message can name at most 65535.
  const int thumb = int((wParam >> 16) & 0xFFFF);
  int delta = 0;
  bool absolute = false;
  switch (code) {
    case SB_LINEUP: delta = -kScrollLine; break;
    case SB_LINEDOWN: delta = kScrollLine; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: delta = thumb; absolute = true; break;
    case SB_TOP: delta = 0; absolute = true; break;
    case SB_BOTTOM: delta = kScrollBottom; absolute = true; break;
    default: return;
  }
  // Scroll takes 1 and 2 for relative moves across and down, 4 and 8 for absolute positions.
  const int flags = horizontal ? (absolute ? 4 : 1) : (absolute ? 8 : 2);
  TBWindow::Scroll(window, flags, horizontal ? delta : 0, horizontal ? 0 : delta);
}

// Windows of one procedure share a class, named after it.
std::string ClassNameOf(WindowProc proc) {
  char name[40];
  std::snprintf(name, sizeof name, "Vantor%p", reinterpret_cast<void*>(proc));
  return name;
}

LResult HandlePalette(WindowHandle window, uint32_t message, WParam wParam) {
  // A window that changed the palette itself gets its own notice back; repainting for it would be
  // needless.
  if (message == WM_PALETTECHANGED && wParam == window) return 0;
  InvalidateTree(window, false);
  return 1;
}

}  // namespace

// The range is negative when the buffer is smaller than the window, and the offset is then 0.
// Otherwise it stops at the ends: 90 + 16 in a range of 100 gives 100.
int TBScrollOffset(int current, int delta, int range) {
  const int limit = std::max(0, range);
  return std::clamp(current + delta, 0, limit);
}

// ---- Creation ------------------------------------------------------------------------------

WindowHandle TBWindow::CreateParent(const char* title, WindowProc proc, uint32_t style, int client_height,
                                    int client_width, int top, int left) {
  // A new main window is allowed once the old one is gone. Note the order of the parameters:
  // height comes before width and top before left.
  if (g.main && IsWindow(g.main)) {
    TBFatalReport("TBWindow::CreateParent: Only one parent window can be created!");
    return kNoWindow;
  }
  if (!proc) proc = ProcessParent;
  // The bits cleared here are all set again below. Clearing them first means that a style made of
  // nothing else counts as 0 and gets the default.
  style &= 0xF9FFEFFFu;
  if (style == 0) style = 0xFF0000u;
  int show = SW_SHOWNORMAL;
  if (style & WS_MAXIMIZE) show = SW_SHOWMAXIMIZED;
  // Tested last, so minimizing wins when both bits are given.
  if (style & WS_MINIMIZE) show = SW_MINIMIZE;
  style |= 0x16001000u;
  if (client_width <= 0) client_width = GetSystemMetrics(SM_CXSCREEN);
  if (client_height <= 0) client_height = GetSystemMetrics(SM_CYSCREEN);
  TBRect client{left, top, client_width, client_height};
  CentreRect(client, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, left, top);

  WindowCreate create;
  create.kind = WindowKind::kMain;
  // A name left by SingleInstance serves as the class name once, so SingleInstance has to be
  // called before this.
  if (!g.main_class.empty()) {
    create.class_name = g.main_class;
    g.main_class.clear();
  } else {
    create.class_name = ClassNameOf(proc);
  }
  create.title = title ? title : "";
  create.proc = proc;
  // Created hidden, so that the scroll ranges are in place before ShowWindow brings it up.
  create.style = style & ~uint32_t(WS_VISIBLE);
  create.client = client;
  create.background = g.background;
  g.background = kNoBrush;
  const WindowHandle window = CreateWindow(create);
  if (!window) return kNoWindow;
  // Set only after CreateWindow returns: messages handled during creation do not yet find this
  // window as the main one.
  g.main = window;
  SetScrollRange(window, SB_HORZ, 0, 0, false);
  SetScrollRange(window, SB_VERT, 0, 0, false);
  ShowWindow(window, show);
  return window;
}

WindowHandle TBWindow::CreateChild(const char* title, WindowProc proc, uint32_t style, int client_height,
                                   int client_width, int top, int left, WindowHandle parent) {
  const WindowHandle owner = parent ? parent : g.main;
  if (!owner || !IsWindow(owner)) {
    TBDebugReport("TBWindow::CreateChild:  A parent window must be created first!");
    return kNoWindow;
  }
  if (!proc) proc = ProcessChild;
  // Of the bits cleared here the topmost stays off for good; the others are set again below.
  style &= 0x39FFEFFFu;
  if (style == 0) style = 0xC80000u;
  style |= 0x56001000u;
  TBRect client{left, top, std::max(0, client_width), std::max(0, client_height)};
  if (left == kTBCentre || top == kTBCentre) {
    // Centred on the screen, then given in the parent's client coordinates.
    const TBPoint origin = ClientToScreen(owner, {0, 0});
    const Insets in = FrameInsets(style, true, false);
    // The frame is centred, not the client area. With a client 200 wide, borders of 4 and a screen
    // of 800, the frame is 208 wide and starts at 296, the client at 300; a parent origin of 100
    // makes that 200 in its coordinates.
    TBRect outer{client.x + origin.x, client.y + origin.y, client.w + in.left + in.right, client.h + in.top + in.bottom};
    CentreRect(outer, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, left, top);
    if (left == kTBCentre) client.x = outer.x + in.left - origin.x;
    if (top == kTBCentre) client.y = outer.y + in.top - origin.y;
  }
  WindowCreate create;
  create.kind = WindowKind::kChild;
  create.class_name = ClassNameOf(proc);
  create.title = title ? title : "";
  create.proc = proc;
  create.style = style & ~uint32_t(WS_VISIBLE);
  create.client = client;
  create.parent = owner;
  create.background = g.background;
  g.background = kNoBrush;
  const WindowHandle window = CreateWindow(create);
  if (!window) return kNoWindow;
  SetScrollRange(window, SB_HORZ, 0, 0, false);
  SetScrollRange(window, SB_VERT, 0, 0, false);
  // Child windows are not activated by the system, so the caption is told to draw itself as
  // active.
  SendMessage(window, WM_NCACTIVATE, 1, 0);
  BringWindowToTop(window);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

intptr_t TBWindow::DialogFromBuffer(TBInterface* descriptor, WindowProc proc, uint32_t style, int top, int left) {
  // A modal dialog takes over from any film.
  TBAvi::CloseAll();
  // Dialogs can nest: the descriptor and position of the outer one are put back once DialogBox
  // returns, which happens only when the inner one has ended.
  TBInterface* saved_descriptor = g.dialog_descriptor;
  const int saved_left = g.dialog_left, saved_top = g.dialog_top;
  g.dialog_descriptor = descriptor;
  g.dialog_left = left;
  g.dialog_top = top;
  const WindowHandle saved_modal = g.modal_dialog;
  // A dialog opened from another belongs to that one and not to the main window.
  const WindowHandle owner = g.modal_dialog ? g.modal_dialog : g.main;
  DialogCreate create;
  create.style = style;
  create.owner = owner;
  // One pixel is enough, because WM_INITDIALOG sizes the window to its buffer and centres it
  // around this spot. On a screen 800 wide x is 399, and a window of 208 moves to 399 - 103 = 296.
  create.client = {left, top, 1, 1};
  CentreRect(create.client, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, left, top);
  const intptr_t result = DialogBox(create, proc ? proc : ProcessDialog, 0);
  // ProcessDialog sets this handle when a dialog starts but does not clear it when the dialog
  // ends.
  g.modal_dialog = (owner == g.main) ? kNoWindow : saved_modal;
  g.dialog_descriptor = saved_descriptor;
  g.dialog_left = saved_left;
  g.dialog_top = saved_top;
  return result;
}

// ---- Window procedures ---------------------------------------------------------------------

LResult TBWindow::ProcessParent(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_DESTROY: {
      DestroyWindowBuffers(window);
      if (window == g.main) {
        // The quit message ends the running Wait, which then returns 0.
        PostQuitMessage(0);
        g.main = kNoWindow;
        return 0;
      }
      if (window == g.modeless_dialog) g.modeless_dialog = kNoWindow;
      if (const WindowHandle next = GetNextWindow(window)) {
        BringWindowToTop(next);
        RefreshWindowBuffer(next);
      }
      return 0;
    }
    case WM_SIZE: {
      // Minimizing is left to the default, so a buffer that follows the window is not resized to
      // the minimized size.
      if (wParam != SIZE_RESTORED && wParam != SIZE_MAXIMIZED) break;
      TBWindowBufferInfo info;
      if (!GetWindowBufferInfo(window, info)) break;
      if (info.follows_window) {
        ResizeWindowBuffer(window, LowWord(lParam), HighWord(lParam));
      } else if (g.scroll_guard == 0) {
        // Changing the ranges can show or hide a scroll bar, which resizes the client area and
        // sends WM_SIZE again; the guard ends that loop.
        ++g.scroll_guard;
        Scroll(window, 1 | 2, 0, 0);  // new ranges, offsets clamped to them
        --g.scroll_guard;
      }
      return 0;
    }
    case WM_PAINT:
      BeginPaint(window);
      PaintWindow(window);
      EndPaint(window);
      return 0;
    case WM_ACTIVATEAPP:
      // wParam is passed on unchanged, so activation reaches the children as WA_ACTIVE and
      // ProcessChild redraws their captions as active.
      for (WindowHandle child : GetChildren(window)) SendMessage(child, WM_ACTIVATE, wParam, lParam);
      if (wParam) {
        SoundSuspend(-1, 0);
      } else {
        TBAvi::CloseAll();
        SoundStop(-1);
        SoundSuspend(-1, 1);
      }
      return 0;
    case WM_SETCURSOR:
      // The mouse is over this window while a dialog is up, so the dialog records the event in its
      // place.
      if (g.modal_dialog && IsWindow(g.modal_dialog)) return ProcessDialog(g.modal_dialog, message, wParam, lParam);
      RecordInput(window, message, wParam, lParam);
      // Returning 1 keeps the default handling from putting the class cursor back.
      return g.cursor_set ? 1 : DefWindowProc(window, message, wParam, lParam);
    case WM_NCHITTEST: {
      const LResult hit = DefWindowProc(window, message, wParam, lParam);
      // Without a system menu the close box is treated as no part of the window, so clicking it
      // does nothing.
      return (hit == HTCLOSE && !(GetWindowStyle(window) & WS_SYSMENU)) ? LResult(HTNOWHERE) : hit;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      return HandlePalette(window, message, wParam);
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_MAXIMIZE && HasFixedBufferThatFits(window)) return 0;
      break;
    case WM_COMMAND:
      // Edit fields come first; the program's hook sees only the commands they did not take.
      if (const LResult handled = TBInterface::HandleEditMessage(window, message, wParam, lParam)) return handled;
      return g.command_hook ? g.command_hook(window, wParam, lParam) : 0;
    case WM_CTLCOLOREDIT:
      if (const LResult handled = TBInterface::HandleEditMessage(window, message, wParam, lParam)) return handled;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      HandleScrollMessage(window, message, wParam);
      return 0;
    case WM_ENTERIDLE:
      // An idling modal dialog reports to its owner. The message is posted back to the dialog,
      // where ProcessDialog does the frame's work; the test keeps a window from posting to itself
      // without end.
      if (WindowHandle dialog = WindowHandle(lParam); dialog != window && IsWindow(dialog)) {
        PostMessage(dialog, WM_ENTERIDLE, wParam, lParam);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
      BringWindowToTop(window);
      RefreshWindowBuffer(window);
      RecordInput(window, message, wParam, lParam);
      // Captions still move and close boxes still close.
      return IsNonClientMouseMessage(message) ? DefWindowProc(window, message, wParam, lParam) : 0;
    case kTBMsgRequest:
      return lParam;
    case kTBMsgScroll:
      Scroll(window, int(wParam), LowWord(lParam), HighWord(lParam));
      return 0;
    case kTBMsgModelessForward:
      return g.modeless_dialog && IsWindow(g.modeless_dialog)
                 ? SendMessage(g.modeless_dialog, message, wParam, lParam)
                 : 0;
    default:
      if (IsMouseMessage(message) || IsNonClientMouseMessage(message) || IsKeyMessage(message) ||
          message == WM_MOUSEWHEEL) {
        RecordInput(window, message, wParam, lParam);
      }
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LResult TBWindow::ProcessChild(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_ACTIVATE) {
    // Shared handling is right for the other messages, since ProcessParent tells the main window
    // apart by its handle.
    if ((wParam & 0xFFFF) == WA_ACTIVE) SendMessage(window, WM_NCACTIVATE, 1, 0);
    return DefWindowProc(window, message, wParam, lParam);
  }
  return ProcessParent(window, message, wParam, lParam);
}

LResult TBWindow::ProcessDialog(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The replaced procedure goes into a window property, where ToolboxDialogWindowProc looks it
      // up for the messages it does not handle itself.
      const WindowProc old = SetWindowProc(window, ToolboxDialogWindowProc);
      SetWindowProp(window, kDefaultDialogProcProp, reinterpret_cast<intptr_t>(old));
      if (g.dialog_descriptor && g.dialog_descriptor->Buffer()) {
        int width = 0, height = 0;
        BindWindowBuffer(g.dialog_descriptor->Buffer(), window, width, height);
        // A size of 0 leaves the dialog as it was created.
        if (width > 0 && height > 0) {
          // The client area becomes the buffer.
          const TBRect old_rect = GetWindowRect(window);
          const Insets in = FrameInsets(GetWindowStyle(window), false, false);
          TBRect rect{0, 0, width + in.left + in.right, height + in.top + in.bottom};
          // Centred where the dialog was only where the caller asked for a centred one.
          rect.x = g.dialog_left == kTBCentre ? old_rect.x + (old_rect.w - rect.w) / 2 : old_rect.x;
          rect.y = g.dialog_top == kTBCentre ? old_rect.y + (old_rect.h - rect.h) / 2 : old_rect.y;
          MoveWindow(window, rect, true);
        }
      }
      // From here on a dialog opened inside this one finds it as its owner.
      g.modal_dialog = window;
      return 1;
    }
    case WM_DESTROY: {
      DestroyWindowBuffers(window);
      if (window == g.modeless_dialog) g.modeless_dialog = kNoWindow;
      if (const WindowHandle owner = GetParent(window)) {
        const WindowHandle top = GetTopWindow(owner) ? GetTopWindow(owner) : owner;
        BringWindowToTop(top);
        RefreshWindowBuffer(top);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // Set by deactivation too, as wParam is not looked at. ProcessParent forwards
      // kTBMsgModelessForward to this window.
      g.modeless_dialog = window;
      return 0;
    case WM_PAINT:
      BeginPaint(window);
      PaintWindow(window);
      EndPaint(window);
      return 1;
    case WM_CLOSE:
      // A dialog without a system menu cannot be closed this way; the message counts as handled
      // all the same.
      if (GetWindowStyle(window) & WS_SYSMENU) EndDialog(window, intptr_t(wParam));
      return 1;
    case WM_ERASEBKGND:
      // With a descriptor the background is reported as already erased, so it does not flash
      // before the buffer is painted.
      return g.dialog_descriptor ? 1 : 0;
    case WM_GETDLGCODE:
      return 4;
    case WM_SETCURSOR: {
      RecordInput(window, message, wParam, lParam);
      const uint32_t mouse = uint32_t(HighWord(lParam)) & 0xFFFF;
      // The high word holds the mouse message, the low word the hit code. For a move, or a hit on
      // no usable part of a window, the mouse message itself may not arrive, so it is rebuilt from
      // the cursor position.
      if (mouse == WM_MOUSEMOVE || LowWord(lParam) <= 0) {
        const TBPoint p = ScreenToClient(window, GetCursorPos());
        RecordInput(window, mouse ? mouse : WM_MOUSEMOVE, 0, MakeLParam(p.x, p.y));
      }
      return 1;
    }
    case WM_SYSKEYDOWN:
      // Without Alt this message means that no window has the focus. Enter and Escape then still
      // end the dialog, with 1 and 2 as its result.
      if (!(uint32_t(lParam) & kKeyContextAlt)) {
        if (wParam == VK_RETURN) return SendMessage(window, kTBMsgRequest, 1, 0), 1;
        if (wParam == VK_ESCAPE) return SendMessage(window, kTBMsgRequest, 2, 0), 1;
      }
      RecordInput(window, message, wParam, lParam);
      return 0;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
      return TBInterface::HandleEditMessage(window, message, wParam, lParam);
    case WM_ENTERIDLE: {
      const WindowHandle dialog = WindowHandle(lParam);
      if (dialog != window) {
        if (IsWindow(dialog)) PostMessage(dialog, WM_ENTERIDLE, wParam, lParam);
        return 1;
      }
      const uint32_t now = GetTick();
      // Runs at most once in 50 ms: with the next time at 1050, a message at 1030 is passed over.
      // A next time more than 50 ms ahead cannot come from this clock's last step, so it is
      // ignored and not waited for.
      if (TicksPast(now, g.next_dialog_idle) >= 0 || TicksPast(g.next_dialog_idle, now) > int32_t(kDialogIdleMs)) {
        g.next_dialog_idle = now + kDialogIdleMs;
        // The game's own loop stands still behind a modal dialog, so the frame input has to
        // advance here, before the hotspots read it.
        LatchInput();
        SendMessage(window, kTBMsgDialogIdle, 0, 0);
      }
      return 1;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      if (g.main) InvalidateTree(g.main, false);
      return HandlePalette(window, message, wParam);
    case kTBMsgRequest:
      EndDialog(window, intptr_t(wParam));
      // Never 0, so the sender can tell that the request was answered.
      return lParam ? lParam : 1;
    case kTBMsgDialogIdle:
      DispatchHotspots(g.dialog_descriptor ? g.dialog_descriptor->Id() : TBInterface::Counter());
      // Asked after the dispatch, because what a hotspot starts may have ended or hidden the
      // dialog.
      if (IsWindowVisible(window)) {
        DrawHotspots(0, 0);
        PresentWindowBuffers(window);
      }
      return 1;
    default:
      if (IsMouseMessage(message) || IsKeyMessage(message)) RecordInput(window, message, wParam, lParam);
      return 0;
  }
}

// ---- Input ---------------------------------------------------------------------------------

void TBWindow::RecordInput(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  TBInputState& live = g_live;
  // Under capture the main window receives mouse messages meant for its children, so the child
  // below the point is found and the coordinates converted: (130, 70) over a child at (100, 50)
  // becomes (30, 20). A wParam of 0x8000 takes this path without capture and prefers the active
  // window.
  if (IsMouseMessage(message) && window == g.main && (GetCapture() == g.main || wParam == 0x8000)) {
    const TBPoint point{LowWord(lParam), HighWord(lParam)};
    WindowHandle target = ChildWindowFromPoint(g.main, point);
    if (wParam == 0x8000 && GetActiveWindow() != g.main) target = GetActiveWindow();
    if (target && target != window) {
      const TBPoint p = ScreenToClient(target, ClientToScreen(g.main, point));
      window = target;
      lParam = MakeLParam(p.x, p.y);
    }
  }
  if (message == WM_SETCURSOR) {
    ApplyCursorShape();
    return;
  }
  if (IsNonClientMouseMessage(message)) {
    TBPoint p{0, 0};
    // These messages carry screen coordinates. On the main window's own frame the position is
    // recorded as 0, 0.
    if (window != g.main) p = ScreenToClient(g.main, {LowWord(lParam), HighWord(lParam)});
    live.x = p.x;
    live.y = p.y;
    live.buffer = nullptr;
    live.time = GetMessageTime();
  } else if (IsMouseMessage(message)) {
    int bx = 0, by = 0;
    const int x = LowWord(lParam), y = HighWord(lParam);
    // Over a buffer x and y are the buffer's coordinates, elsewhere the main window's client
    // coordinates; the buffer field tells which.
    if (TBBuffer* buffer = WindowBufferAtPoint(window, x, y, bx, by)) {
      live.x = bx;
      live.y = by;
      live.buffer = buffer;
    } else {
      const TBPoint p = ScreenToClient(g.main, ClientToScreen(window, {x, y}));
      live.x = p.x;
      live.y = p.y;
      live.buffer = nullptr;
    }
    live.time = GetMessageTime();
    // Releases count as clicks here too. The click keeps its own position, so later moves in the
    // same frame do not shift it.
    if (message != WM_MOUSEMOVE) {
      live.click_x = live.x;
      live.click_y = live.y;
      live.click_buffer = live.buffer;
      live.click_time = live.time;
      live.click = 1;
    }
  }
  RecordButton(live.left, message, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK);
  RecordButton(live.right, message, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK);
  RecordButton(live.middle, message, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK);
  // A button pressed in the client area and let go over the frame would otherwise stay down.
  if (message == WM_NCLBUTTONUP) live.left &= uint8_t(~(kTBButtonDown | kTBButtonHeld));
  if (message == WM_NCRBUTTONUP) live.right &= uint8_t(~(kTBButtonDown | kTBButtonHeld));
  if (message == WM_NCMBUTTONUP) live.middle &= uint8_t(~(kTBButtonDown | kTBButtonHeld));

  // The high word is read as signed, so turning back subtracts. Whole steps are counted for each
  // message on its own.
  if (message == WM_MOUSEWHEEL) live.wheel += int16_t(HighWord(LParam(wParam))) / kWheelDelta;

  if (IsKeyMessage(message)) {
    if ((message == WM_CHAR || message == WM_SYSCHAR) && !IsRepeat(lParam)) {
      // The low byte is the character, the high byte the virtual key. Pressing A gives 0x4100 and
      // the character that follows makes it 0x4161; the next key down clears the old character.
      // Auto-repeat changes neither.
      live.key = uint16_t((live.key & 0xFF00) | (wParam & 0xFF));
    } else if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !IsRepeat(lParam)) {
      live.key = uint16_t((wParam & 0xFF) << 8);
      if ((wParam & 0xFF) == VK_CANCEL) TBFatalReport("User break key has been pressed.");
    }
    live.modifiers = SampleModifiers();
  }
}

void TBWindow::LatchInput() {
  TBInputState& live = g_live;
  TBInputState& frame = g_frame;
  frame.x = live.x;
  frame.y = live.y;
  frame.buffer = live.buffer;
  frame.time = live.time;
  // A time of 0 in the next frame means that no mouse message came in between.
  live.time = 0;
  frame.click = live.click;
  frame.click_x = live.click_x;
  frame.click_y = live.click_y;
  frame.click_buffer = live.click_buffer;
  frame.click_time = live.click_time;
  live.click = 0;
  frame.left = LatchButton(live.left);
  frame.right = LatchButton(live.right);
  frame.middle = LatchButton(live.middle);
  frame.character = uint8_t(live.key & 0xFF);
  frame.virtual_key = uint8_t(live.key >> 8);
  frame.key = live.key;
  live.key = 0;
  frame.modifiers = live.modifiers;
  frame.wheel = live.wheel;
  live.wheel = 0;
  // Moves and wheel turns do not count, but a button that is merely held does.
  frame.any_input = (frame.left || frame.right || frame.middle || frame.character || frame.virtual_key) ? 1 : 0;
  // Run last, so the hooks find the frame complete and can still change it through FrameInput.
  for (TBLatchHook hook : g.hooks) {
    if (hook) hook();
  }
}

const TBInputState& TBWindow::Input() { return g_frame; }
TBInputState& TBWindow::FrameInput() { return g_frame; }
TBInputState& TBWindow::LiveInput() { return g_live; }

void TBWindow::ForgetBuffer(const TBBuffer* buffer) {
  ReplaceHotspotBuffer(buffer, nullptr);
  TBInterface::ForgetBuffer(buffer);
  // Both states are cleaned: a pointer left in the live one would return to the frame at the next
  // latch.
  for (TBInputState* state : {&g_live, &g_frame}) {
    if (state->buffer == buffer) state->buffer = nullptr;
    if (state->click_buffer == buffer) state->click_buffer = nullptr;
  }
}

void TBWindow::SetLatchHooks(TBLatchHook first, TBLatchHook second) {
  g.hooks[0] = first;
  g.hooks[1] = second;
}

// ---- Cursor, waiting, scrolling, windows ---------------------------------------------------

int TBWindow::RequestCursor(int id, int priority) {
  if (id == kTBCursorQuery) return g.cursor_id;
  if (id == kTBCursorPending) id = g.pending_id;
  // Among equal priorities the later request wins. A priority of -1 stays below the lowest pending
  // one, so an id passed with it is not recorded.
  if (priority >= g.pending_priority) {
    g.pending_id = id;
    g.pending_priority = priority;
  }
  // Only -1 applies the request. Until then 2 means that this id is the one pending, 1 that a
  // stronger one stands.
  if (priority != -1) return g.pending_id == id ? 2 : 1;

  const int apply = g.pending_id;
  switch (apply) {
    case kTBCursorWait: g.cursor_shape = CursorShape::kWait; break;
    case kTBCursorArrow: g.cursor_shape = CursorShape::kArrow; break;
    case kTBCursorNone: g.cursor_shape = CursorShape::kNone; break;
    case 0: break;
    default:
      // Numbered cursors would be the program's own pictures; it has none, so they show the
      // arrow rather than leave the pointer as it was.
      g.cursor_shape = CursorShape::kArrow;
      break;
  }
  if (apply == 0) {
    ReleaseCapture();
    g.cursor_set = false;
    SetCursor(CursorShape::kArrow);
  } else {
    g.cursor_set = true;
    // Capture keeps mouse messages coming from outside the window, and RecordInput sorts them out
    // by child. A modal dialog has to receive its own, so it is left out.
    if (!g.modal_dialog && g.main) SetCapture(g.main);
    SetCursor(g.cursor_shape);
  }
  g.cursor_id = apply;
  // The pending id stays, so applying again without a new request gives the same cursor.
  g.pending_priority = 0;
  return 1;
}

namespace {

// One message taken and handled; false when none was waiting or it was WM_QUIT (quit is set and
// the exit code kept).
bool DispatchOne(bool& quit) {
  Message message;
  if (!PeekMessage(message, true)) return false;
  if (message.message == WM_QUIT) {
    quit = true;
    g.exit_code = int(message.wParam);
    return false;
  }
  // A key that was an accelerator has already become a command and must not be dispatched as input
  // as well.
  if (!TranslateAccelerator(g.main, message)) {
    TranslateMessage(message);
    DispatchMessage(message);
  }
  return true;
}

// False once the main window is gone, so a paused Wait wakes up and ends.
bool GameInBackground() { return g.main && IsWindow(g.main) && (!ApplicationActive() || IsIconic(g.main)); }

}  // namespace

// Handles messages until the time is up, and returns 1 while the main window exists, 0 after a
// quit. A negative time counts from the end of the last Wait, which takes the work in between into
// account: ended at 1000, called at 1020 with -50, it runs until 1050 and so waits only 30 ms.
int TBWindow::Wait(int ms, bool pause_when_inactive) {
  const uint32_t now = GetTick();
  if (ms >= 0) {
    g.wait_deadline = now + uint32_t(ms);
  } else {
    const uint32_t step = uint32_t(-int64_t(ms));
    g.wait_deadline = step >= g.wait_deadline ? now + step : g.wait_deadline + step;
  }
  bool quit = false;
  while (g.main && IsWindow(g.main) && TicksPast(GetTick(), g.wait_deadline) < 0) {
    if (DispatchOne(quit)) continue;
    if (quit) break;
    // Time spent in the background counts too, so the deadline has often passed by the time play
    // resumes.
    if (pause_when_inactive && GameInBackground()) {
      TBAvi::CloseAll();
      SoundStop(-1);
      SoundSuspend(-1, 1);
      // Asleep, but messages are still handled: the focus coming back, a close.
      while (!quit && GameInBackground()) {
        if (!DispatchOne(quit) && !quit) WaitMessageTimeout(kPausedWaitMs);
      }
      if (quit) break;
      const int previous = g.cursor_id;
      // The highest priority outranks whatever is pending: the wait cursor shows while the sound
      // comes back, then the previous one returns.
      RequestCursor(kTBCursorWait, 0x7FFF);
      RequestCursor(kTBCursorPending, -1);
      SoundSuspend(-1, 0);
      RequestCursor(previous, 0x7FFF);
      RequestCursor(kTBCursorPending, -1);
      continue;
    }
    const int32_t left = -TicksPast(GetTick(), g.wait_deadline);
    // The clock has moved since the loop's test, so the rest may be 0 or less. Sleeping 16 ms at
    // most keeps the background check running without messages.
    WaitMessageTimeout(std::clamp(left, 1, 16));
  }
  RequestCursor(kTBCursorPending, -1);
  g.wait_deadline = GetTick();
  if (quit) {
    // Taking the quit message removed it from the queue; it is posted again for any loop outside
    // this one.
    PostQuitMessage(g.exit_code);
    return 0;
  }
  return g.main && IsWindow(g.main) ? 1 : 0;
}

// Flags 1 and 2 move by dx and dy, 4 and 8 go to them as positions, and 16 uses the ranges already
// set on the scroll bars instead of buffer size minus client size. An axis without a flag stays
// put but is still clamped to its new range.
void TBWindow::Scroll(WindowHandle window, int flags, int dx, int dy) {
  TBWindowBufferInfo info;
  if (!GetWindowBufferInfo(window, info)) return;
  const TBRect client = GetClientRect(window);
  int h_range = info.width - client.w;
  int v_range = info.height - client.h;
  if (flags & 16) {
    int min = 0;
    GetScrollRange(window, SB_HORZ, min, h_range);
    GetScrollRange(window, SB_VERT, min, v_range);
  }
  // A position becomes a distance, as TBScrollOffset adds the current offset again: going to 100
  // from 30 is a move of 70.
  if (flags & 4) dx -= info.scroll_x;
  if (flags & 8) dy -= info.scroll_y;
  if (!(flags & (1 | 4))) dx = 0;
  if (!(flags & (2 | 8))) dy = 0;
  const int x = TBScrollOffset(info.scroll_x, dx, h_range);
  const int y = TBScrollOffset(info.scroll_y, dy, v_range);
  ++g.scroll_guard;
  SetScrollRange(window, SB_HORZ, 0, std::max(0, h_range), false);
  SetScrollRange(window, SB_VERT, 0, std::max(0, v_range), false);
  --g.scroll_guard;
  SetWindowBufferScroll(window, x, y);
  SetScrollPos(window, SB_HORZ, x, x != info.scroll_x);
  SetScrollPos(window, SB_VERT, y, y != info.scroll_y);
  // The info still holds the offsets from before the move, which the children below need too.
  if (x == info.scroll_x && y == info.scroll_y) return;
  for (WindowHandle child : GetChildren(window)) {
    TBRect r = GetWindowRect(child);
    // Children move by the clamped distance, not the one asked for, or they would drift off the
    // picture at the ends.
    r.x -= x - info.scroll_x;
    r.y -= y - info.scroll_y;
    MoveWindow(child, r, false);
  }
  InvalidateRect(window, nullptr, false);
  UpdateWindow(window);
}

// The buffers go first, while the window still exists. The shared procedures release them again on
// WM_DESTROY, but a window with its own procedure may not.
void TBWindow::Destroy(WindowHandle window) {
  DestroyWindowBuffers(window);
  DestroyWindow(window);
}

// Keeps the name for the next CreateParent as well as testing it. A null name leaves the class
// named after the window procedure.
int TBWindow::SingleInstance(const char* name) {
  g.main_class = name ? name : "";
  return AnotherInstanceRunning(g.main_class) ? 1 : 0;
}

WindowHandle TBWindow::MainWindow() { return g.main; }
WindowHandle TBWindow::ModalDialog() { return g.modal_dialog; }
WindowHandle TBWindow::ModelessDialog() { return g.modeless_dialog; }
int TBWindow::ExitCode() { return g.exit_code; }
void TBWindow::SetBackgroundBrush(uint32_t rgb) { g.background = rgb; }
void TBWindow::SetCommandHook(CommandHook hook) { g.command_hook = hook; }

// Only forgets: windows still open are not destroyed, and their handles are lost here.
void TBWindow::Reset() {
  g = Registry{};
  g_live = TBInputState{};
  g_frame = TBInputState{};
}
