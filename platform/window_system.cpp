/*
 * Runs a small window system inside one host window: it keeps the window tree, turns host input
 * into messages and delivers them to window procedures. PumpHost takes host events and posts
 * messages; PeekMessage hands these out, then a quit, due timers and paint requests, and
 * DispatchMessage calls the procedure, with DefWindowProc as the fallback. Everything shares the
 * single State behind S(), and windows are named by handles looked up through Find. Any sent
 * message may run code that destroys windows, so pointers are looked up again afterwards.
 * StartWindowSystem must succeed before windows can be created.
 */
#include "platform/window_system.h"

#include <algorithm>
#include <chrono>

#include "platform/instance_lock.h"
#include "platform/menu.h"
#include "platform/window_internal.h"

namespace plat {
namespace internal {

State& S() {
  // Never destroyed: a host still open at exit has lost its display (the display library ends
  // the program when its connection breaks), and closing it then would wait for that display
  // forever. An orderly end closes the host in StopWindowSystem.
  static State* state = new State;
  return *state;
}

// Gives null for an unknown or destroyed handle. The pointer survives the creation of other
// windows, as each record has its own allocation, but not the destruction of its own window.
Window* Find(WindowHandle handle) {
  auto& windows = S().windows;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : it->second.get();
}

// A child's rect is relative to its parent's client area, so this and ClientOnScreen call each
// other up the tree. A child at 10, 5 in a client area that starts at 100, 100 lies at 110, 105.
// Other kinds already hold screen coordinates.
TBRect WindowOnScreen(const Window& window) {
  TBRect rect = window.rect;
  if (window.kind == WindowKind::kChild) {
    if (const Window* parent = Find(window.parent)) {
      const TBRect client = ClientOnScreen(*parent);
      rect.x += client.x;
      rect.y += client.y;
    }
  }
  return rect;
}

// A window smaller than its frame gets an empty client area rather than a negative size.
TBRect ClientOnScreen(const Window& window) {
  const TBRect rect = WindowOnScreen(window);
  return {rect.x + window.insets.left, rect.y + window.insets.top,
          std::max(0, rect.w - window.insets.left - window.insets.right),
          std::max(0, rect.h - window.insets.top - window.insets.bottom)};
}

// Clips by each ancestor's client area and the screen. Windows lying on top are not considered
// here.
TBRect VisibleClientOnScreen(const Window& window) {
  TBRect visible = ClientOnScreen(window);
  for (const Window* w = &window; w && w->kind == WindowKind::kChild;) {
    const Window* parent = Find(w->parent);
    if (!parent) break;
    visible = TBIntersect(visible, ClientOnScreen(*parent));
    w = parent;
  }
  return TBIntersect(visible, {0, 0, S().width, S().height});
}

void DirtyScreen(const TBRect& rect) {
  // Composition will overwrite the desktop, so pixels held only there are saved into their windows
  // first.
  KeepAllDesktopPixels();
  const TBRect clipped = TBIntersect(rect, {0, 0, S().width, S().height});
  // One bounding rectangle collects all changes until they are composed.
  S().desktop_dirty = TBUnion(S().desktop_dirty, clipped);
}

void DirtyWindow(const Window& window) { DirtyScreen(WindowOnScreen(window)); }

}  // namespace internal

using namespace internal;

namespace {

constexpr int kCaptionHeight = 18;  // SM_CYCAPTION - SM_CYBORDER
constexpr int kThickFrame = 4;
constexpr int kDialogFrame = 3;
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;
// With nothing to do, the host is asked this seldom; only another copy's raise request, which
// comes by no host event, waits for it.
constexpr int kIdleWaitMs = 250;

// A resized client area starts over in its background colour; its owner repaints it.
void ResizePixels(Window& w) {
  // The pixel buffer must hold exactly client width times height, since the painters index it by
  // that width. A change of size therefore has to come through here.
  const TBRect client = ClientOnScreen(w);
  // 0xFFFFFFFF stands for no background colour, and such a window starts out black.
  const uint32_t fill = w.background == 0xFFFFFFFF ? 0 : w.background;
  w.pixels.assign(size_t(client.w) * client.h, fill);
  // The old contents are gone, so nothing may be copied back from the desktop into the new buffer.
  w.in_desktop = {};
}

// A window counts as its own ancestor. The walk follows the parent field of every kind, so it also
// passes from an owned window to its owner; a dialog's button is thus inside the dialog's owner
// too.
bool IsAncestor(WindowHandle ancestor, WindowHandle window) {
  for (Window* w = Find(window); w; w = Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

// The top-level window a window belongs to.
Window* TopLevelOf(WindowHandle window) {
  Window* w = Find(window);
  while (w && w->kind == WindowKind::kChild) w = Find(w->parent);
  return w;
}

// Returns the live list, bottom first, so callers can reorder or erase in place. It must not be
// held across calls that may destroy the parent.
std::vector<WindowHandle>& SiblingList(const Window& w) {
  if (w.kind == WindowKind::kChild) {
    if (Window* parent = Find(w.parent)) return parent->children;
  }
  return S().top_level;
}

// A window takes input only when it and its ancestors are enabled.
bool AcceptsInput(WindowHandle window) {
  // The walk stops at the top-level window and does not go on to its owner. That is what lets a
  // dialog take input while RunModal keeps its owner disabled.
  for (Window* w = Find(window); w; w = w->kind == WindowKind::kChild ? Find(w->parent) : nullptr) {
    if (!w->enabled) return false;
  }
  return true;
}

// Tells which part of a window a screen point falls on. Clicks, the cursor shape and dragging by
// the caption depend on the answer.
int HitTest(const Window& w, TBPoint p) {
  const TBRect outer = WindowOnScreen(w);
  if (!outer.Contains(p.x, p.y)) return HTNOWHERE;
  const TBRect client = ClientOnScreen(w);
  if (client.Contains(p.x, p.y)) return HTCLIENT;
  // The main window has no frame of its own: above its client area there is just the menu strip.
  if (w.kind == WindowKind::kMain) return p.y < client.y ? HTMENU : HTNOWHERE;
  const bool caption = (w.style & WS_CAPTION) == WS_CAPTION;
  const int frame = w.insets.left;
  if (caption && p.y >= outer.y + frame && p.y < client.y) {
    // The close box is the square at the right end of the caption, kCaptionHeight wide and inside
    // the frame.
    if ((w.style & WS_SYSMENU) && p.x >= outer.Right() - frame - kCaptionHeight) return HTCLOSE;
    return HTCAPTION;
  }
  return HTBORDER;
}

// Built from the key state as events are handled, so a button message already includes the button
// that caused it.
uint32_t MouseKeyState() {
  const State& s = S();
  uint32_t bits = 0;
  if (s.key_down[VK_LBUTTON]) bits |= MK_LBUTTON;
  if (s.key_down[VK_RBUTTON]) bits |= MK_RBUTTON;
  if (s.key_down[VK_MBUTTON]) bits |= MK_MBUTTON;
  if (s.key_down[VK_SHIFT]) bits |= MK_SHIFT;
  if (s.key_down[VK_CONTROL]) bits |= MK_CONTROL;
  return bits;
}

void Post(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  S().queue.push_back({window, message, wParam, lParam, GetTick()});
}

// Searches from the newest loop and skips those that have ended but have not yet unwound.
WindowHandle InnermostModal() {
  auto& modal = S().modal;
  for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
    if (!it->ended && IsWindow(it->window)) return it->window;
  }
  return kNoWindow;
}

// Where key messages go: the focus window, kept inside the innermost modal window.
WindowHandle KeyTarget() {
  State& s = S();
  // Without a usable focus window the active window gets the keys.
  WindowHandle target = s.focus && IsWindow(s.focus) ? s.focus : s.active;
  const WindowHandle modal = InnermostModal();
  // A focus left outside the modal window must not receive keys, so they go to the modal window
  // itself.
  if (modal && !IsAncestor(modal, target)) target = modal;
  if (!target) target = s.main;
  return target;
}

// Finds the window for a mouse event and posts the client or non-client form of the message. The
// capture window, if there is one, receives everything as client messages, even for points outside
// it.
void DeliverMouse(const HostEvent& e, uint32_t client_message, uint32_t nc_message) {
  State& s = S();
  const TBPoint p{e.x, e.y};
  WindowHandle target = s.capture && IsWindow(s.capture) ? s.capture : WindowFromPoint(p);
  // Recorded even when no window was hit; NoticeWindowUnderPointer compares against it to find
  // changes under a resting pointer.
  s.pointer_window = target;
  if (!target) return;
  Window* w = Find(target);
  if (!w) return;
  int hit = HTCLIENT;
  if (!s.capture) {
    // Asked through the window procedure, so a window can override the result of HitTest.
    hit = int(SendMessage(target, WM_NCHITTEST, 0, MakeLParam(p.x, p.y)));
    SendMessage(target, WM_SETCURSOR, target, MakeLParam(hit, int32_t(client_message)));
  }
  // Checked after the cursor message, so a disabled window still gets to set the cursor but
  // receives no mouse message.
  if (!AcceptsInput(target)) return;
  if (hit == HTCLIENT || s.capture) {
    // Client messages carry client coordinates, while the non-client ones below carry screen
    // coordinates and the hit code.
    const TBPoint c = ScreenToClient(target, p);
    Post(target, client_message, MouseKeyState(), MakeLParam(c.x, c.y));
  } else if (nc_message) {
    Post(target, nc_message, WParam(hit), MakeLParam(p.x, p.y));
  }
}

// The wheel goes to the window under the pointer, in its client coordinates like a move.
void DeliverWheel(const HostEvent& e) {
  State& s = S();
  const WindowHandle target = s.capture && IsWindow(s.capture) ? s.capture : WindowFromPoint(s.cursor);
  if (!target || !AcceptsInput(target)) return;
  const TBPoint c = ScreenToClient(target, s.cursor);
  // The signed turn goes into the high word as 16 bits, so turning the other way arrives as a
  // negative number once read back as int16_t.
  const uint32_t turn = uint16_t(int16_t(e.wheel * kWheelDelta));
  Post(target, WM_MOUSEWHEEL, WParam(MouseKeyState() | turn << 16), MakeLParam(c.x, c.y));
}

// Updates the button state, then settles in turn whether the event ends a drag, is a release,
// opens the menu, or is a press that may activate a window and may be a double click.
void HandleMouseButton(const HostEvent& e) {
  State& s = S();
  static constexpr uint32_t kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr uint32_t kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  static constexpr uint32_t kDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  static constexpr uint32_t kNcDown[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
  static constexpr uint32_t kNcUp[3] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
  static constexpr uint32_t kNcDouble[3] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK};
  static constexpr uint16_t kKey[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  // Button numbers outside 0 to 2 are forced into range, as they index the tables above.
  const int b = std::clamp(e.button, 0, 2);
  s.cursor = {e.x, e.y};
  s.key_down[kKey[b]] = e.down;
  if (e.down) s.key_toggle[kKey[b]] ^= 1;

  // The left release that ends a caption drag is consumed: the window never sees it, as the press
  // was used for the drag as well.
  if (s.dragging && b == 0 && !e.down) {
    s.dragging = kNoWindow;
    ReleaseCapture();
    return;
  }
  if (!e.down) {
    DeliverMouse(e, kUp[b], kNcUp[b]);
    return;
  }
  // Looked up before activation, which may reorder windows; the double-click test and its record
  // use this same window.
  const WindowHandle under = s.capture ? s.capture : WindowFromPoint({e.x, e.y});
  // A click on the menu strip opens the menu (not while a modal window is up).
  if (Window* w = Find(under); w && w->kind == WindowKind::kMain && !s.capture && !InnermostModal() &&
                               HitTest(*w, {e.x, e.y}) == HTMENU) {
    MenuHandleEvent(e);
    return;
  }
  // A press on an inactive top-level window activates it.
  if (Window* top = TopLevelOf(under); top && top->handle != s.active && AcceptsInput(top->handle)) {
    SetActiveWindow(top->handle);
  }
  // The unsigned difference of ticks stays right when the 32-bit counter wraps round.
  const uint32_t now = GetTick();
  const bool is_double = s.last_down_button == b && s.last_down_window == under &&
                         now - s.last_down_time <= kDoubleClickMs &&
                         std::abs(e.x - s.last_down_point.x) <= kDoubleClickDistance &&
                         std::abs(e.y - s.last_down_point.y) <= kDoubleClickDistance;
  if (is_double) {
    // Forgetting the button makes a third quick press count as a new single click instead of a
    // second double click.
    s.last_down_button = -1;
    DeliverMouse(e, kDouble[b], kNcDouble[b]);
  } else {
    s.last_down_button = b;
    s.last_down_window = under;
    s.last_down_time = now;
    s.last_down_point = {e.x, e.y};
    DeliverMouse(e, kDown[b], kNcDown[b]);
  }
}

// Alt+Enter switches the host to full screen and nothing else: the program never sees its
// Return (no button is pressed), and the Alt no longer counts as pressed alone (no menu opens).
bool HostKeyTaken(const HostEvent& e) {
  State& s = S();
  if ((e.key & 0xFF) != VK_RETURN) return false;
  if (e.down && (e.modifiers & 2)) {
    // Cleared so that releasing Alt afterwards does not open the menu through WM_SYSKEYUP.
    s.alt_alone = false;
    // A held key repeats its press; only the first one switches, and return_to_host blocks the
    // others until the release.
    if (!e.repeat && !s.return_to_host && s.host) s.host->ToggleFullScreen();
    s.return_to_host = true;
    return true;
  }
  // The release is swallowed even if Alt was let go first, so the program never gets a Return
  // release without its press.
  if (!e.down && s.return_to_host) {
    s.return_to_host = false;
    return true;
  }
  return false;
}

// Records the key state and posts one key message to KeyTarget. In e.modifiers bit 1 is Control, 2
// is Alt and 4 is Shift.
void HandleKey(const HostEvent& e) {
  State& s = S();
  if (HostKeyTaken(e)) return;
  const uint16_t key = e.key & 0xFF;
  const bool was_down = s.key_down[key];
  s.key_down[key] = e.down;
  // Toggles only on the change from up to down, so auto-repeat does not flip the state back and
  // forth.
  if (e.down && !was_down) s.key_toggle[key] ^= 1;
  s.modifiers = e.modifiers;
  // Any other key pressed while Alt is held clears this; a release leaves it as it was, so the Alt
  // release can still be recognised.
  if (e.down) s.alt_alone = key == VK_MENU;
  // The modifier keys are set from the event's flags, which also corrects a change that brought no
  // key event of its own.
  s.key_down[VK_CONTROL] = (e.modifiers & 1) != 0;
  s.key_down[VK_MENU] = (e.modifiers & 2) != 0 || (key == VK_MENU && e.down);
  s.key_down[VK_SHIFT] = (e.modifiers & 4) != 0;
  const bool alt = (e.modifiers & 2) != 0;
  uint32_t lparam = 1;
  if (alt) lparam |= kKeyContextAlt;
  // Marks repeats, which TranslateAccelerator uses to run a command once per press.
  if (e.down && (e.repeat || was_down)) lparam |= kKeyPreviousDown;
  if (!e.down) lparam |= kKeyPreviousDown | kKeyTransitionUp;
  // F10 and Alt by themselves count as system keys even without the Alt flag, since both lead to
  // the menu bar.
  const bool system = alt || key == VK_F10 || key == VK_MENU;
  const uint32_t message = e.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  Post(KeyTarget(), message, key, LParam(lparam));
}

// Text arrives from the host as characters. The control characters come from TranslateMessage
// instead.
void HandleChar(const HostEvent& e) {
  const bool alt = (S().modifiers & 2) != 0;
  Post(KeyTarget(), alt ? WM_SYSCHAR : WM_CHAR, e.character, LParam(alt ? (1u | kKeyContextAlt) : 1u));
}

void BroadcastActivateApp(bool active) {
  State& s = S();
  // The host may report the same state twice; only a change is passed on.
  if (s.app_active == active) return;
  s.app_active = active;
  // Copied because a handler may open or close windows while the list is walked. Sending to a
  // handle that has gone does nothing.
  const std::vector<WindowHandle> tops = s.top_level;
  for (WindowHandle h : tops) SendMessage(h, WM_ACTIVATEAPP, active, 0);
  // The active window is kept in the state while the program is in the background, so it can be
  // activated again on return.
  if (s.active) {
    SendMessage(s.active, WM_NCACTIVATE, active, 0);
    SendMessage(s.active, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
  }
}

// The main window always fills the virtual screen, so coming back is reported as maximized rather
// than restored.
void HandleMinimize(bool minimized) {
  State& s = S();
  s.host_minimized = minimized;
  if (Window* main = Find(s.main)) {
    main->minimized = minimized;
    const TBRect client = ClientOnScreen(*main);
    SendMessage(s.main, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_MAXIMIZED, MakeLParam(client.w, client.h));
  }
}

}  // namespace

namespace internal {

// Collects host events and handles them until one puts a message in the queue. Open menus see each
// event first, and the events left over wait for the next call.
void PumpHost(int wait_ms) {
  State& s = S();
  // Another copy of the program may have asked this one to come to the front.
  if (PollRaiseRequest() && s.host) {
    s.host->Raise();
    if (s.main) SetActiveWindow(s.main);
  }
  if (!s.host) return;
  std::vector<HostEvent> events;
  // Waits only if no earlier events are left; otherwise it just collects what has already arrived.
  s.host->PollEvents(events, s.host_events.empty() ? wait_ms : 0);
  s.host_events.insert(s.host_events.end(), events.begin(), events.end());
  while (!s.host_events.empty() && s.queue.empty()) {
    const HostEvent e = s.host_events.front();
    s.host_events.pop_front();
    if (MenuTracking() && MenuHandleEvent(e)) continue;
    switch (e.kind) {
      case HostEvent::Kind::kMouseMove:
        s.cursor = {e.x, e.y};
        if (s.dragging) {
          if (Window* w = Find(s.dragging)) {
            TBRect r = w->rect;
            // A dragged child is positioned relative to its parent's client area, so that area's
            // screen position is subtracted from the pointer's.
            const TBPoint origin = w->kind == WindowKind::kChild && Find(w->parent)
                                       ? TBPoint{ClientOnScreen(*Find(w->parent)).x, ClientOnScreen(*Find(w->parent)).y}
                                       : TBPoint{0, 0};
            // Keeps the grabbed point under the pointer: grabbed 30, 10 inside the window, a
            // pointer at 200, 150 puts a top-level window at 170, 140.
            r.x = e.x - s.drag_offset.x - origin.x;
            r.y = e.y - s.drag_offset.y - origin.y;
            MoveWindow(s.dragging, r, true);
          }
          break;
        }
        DeliverMouse(e, WM_MOUSEMOVE, WM_NCMOUSEMOVE);
        break;
      case HostEvent::Kind::kMouseButton:
        HandleMouseButton(e);
        break;
      case HostEvent::Kind::kMouseWheel:
        DeliverWheel(e);
        break;
      case HostEvent::Kind::kKey:
        HandleKey(e);
        break;
      case HostEvent::Kind::kChar:
        HandleChar(e);
        break;
      case HostEvent::Kind::kClose:
        if (s.main) RequestClose();
        break;
      case HostEvent::Kind::kFocus:
        // For focus and minimize events, down carries the new state: gained or minimized when
        // true.
        BroadcastActivateApp(e.down);
        break;
      case HostEvent::Kind::kMinimize:
        HandleMinimize(e.down);
        break;
      case HostEvent::Kind::kRaise:
        s.host->Raise();
        break;
      case HostEvent::Kind::kExpose:
        DirtyScreen({0, 0, s.width, s.height});
        break;
    }
  }
  // Tried at each pump, so a close put off by a modal loop goes out soon after the main window is
  // enabled again.
  DeliverPendingClose();
}

}  // namespace internal

// ---- Set-up --------------------------------------------------------------------------------

bool StartWindowSystem(std::unique_ptr<Host> host, int width, int height) {
  State& s = S();
  // A second start is refused while a host is open.
  if (s.host || !host) return false;
  if (width < 320 || height < 240) return false;
  // Opened before anything is stored, so a failure leaves the state as it was and the host is
  // released with the parameter.
  if (!host->Open(width, height, "Pondara")) return false;
  s.host = std::move(host);
  s.width = width;
  s.height = height;
  s.desktop.assign(size_t(width) * height, 0x004060);
  s.desktop_dirty = {0, 0, width, height};
  s.cursor = {width / 2, height / 2};
  s.app_active = true;
  return true;
}

// Destroys the windows while the host is still open, so their WM_DESTROY handlers can use it, and
// only then closes the host.
void StopWindowSystem() {
  State& s = S();
  while (!s.top_level.empty()) DestroyWindow(s.top_level.back());
  s.windows.clear();
  s.queue.clear();
  s.modal.clear();
  s.host.reset();
  // Assigns into the same object, so references from S() stay valid; handles start again at 1.
  s = State{};
}

bool WindowSystemRunning() { return S().host != nullptr; }
Host* CurrentHost() { return S().host.get(); }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return S().width;
    case SM_CYSCREEN: return S().height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    // Reports the caption with its border line, one more than the height used in the insets.
    case SM_CYCAPTION: return kCaptionHeight + 1;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CYMENU: return MenuBarHeight() - 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    case SM_CXDOUBLECLK:
    // The whole width of the area, twice the distance allowed to either side of the first press.
    case SM_CYDOUBLECLK: return kDoubleClickDistance * 2;
    default: return 0;
  }
}

int ScreenBitsPerPixel() { return 8; }

// Uses the host's clock while there is a host, otherwise the steady clock. The value wraps after
// about 49.7 days, so times are compared by their difference.
uint32_t GetTick() {
  if (Host* host = S().host.get()) return host->Tick();
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- Windows -------------------------------------------------------------------------------

Insets FrameInsets(uint32_t style, bool child, bool menu) {
  Insets in;
  int frame = 0;
  if (style & WS_THICKFRAME) frame = kThickFrame;
  else if (style & WS_DLGFRAME) frame = kDialogFrame;
  else if (style & WS_BORDER) frame = 1;
  in.left = in.right = in.top = in.bottom = frame;
  // All bits of WS_CAPTION must be set, not just one. With a dialog frame the top becomes 3 + 18 =
  // 21 and the other sides stay 3.
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += kCaptionHeight;
  if (menu && !child) in.top += MenuBarHeight();
  return in;
}

// Registers the window first and then sends WM_CREATE, WM_SIZE and WM_MOVE, so the handlers can
// already use the handle. Returns kNoWindow without a host, for a second main window, for a child
// without a living parent, or when WM_CREATE refuses.
WindowHandle CreateWindow(const WindowCreate& create) {
  State& s = S();
  if (!s.host) return kNoWindow;
  if (create.kind == WindowKind::kMain && s.main) return kNoWindow;
  if (create.kind == WindowKind::kChild && !Find(create.parent)) return kNoWindow;
  auto window = std::make_unique<Window>();
  Window& w = *window;
  w.handle = s.next_handle++;
  w.kind = create.kind;
  w.class_name = create.class_name;
  w.title = create.title;
  w.proc = create.proc;
  w.style = create.style;
  w.parent = create.parent;
  w.background = create.background;
  w.visible = (create.style & WS_VISIBLE) != 0;
  w.no_activate = create.no_activate;
  if (w.kind == WindowKind::kMain) {
    // The main window ignores the requested client rectangle: it covers the whole screen, with the
    // menu bar as its only inset.
    w.insets = {0, MenuBarHeight(), 0, 0};
    w.rect = {0, 0, s.width, s.height};
    w.maximized = true;
  } else {
    w.insets = FrameInsets(create.style, w.kind == WindowKind::kChild, false);
    // The caller gives the client area and the frame is added round it: 200 x 50 at 100, 100 with
    // insets 3, 21, 3, 3 becomes 206 x 74 at 97, 79.
    w.rect = {create.client.x - w.insets.left, create.client.y - w.insets.top,
              std::max(0, create.client.w) + w.insets.left + w.insets.right,
              std::max(0, create.client.h) + w.insets.top + w.insets.bottom};
  }
  // Needs the insets and rect set above, as it sizes the pixels from them.
  ResizePixels(w);
  const WindowHandle handle = w.handle;
  s.windows[handle] = std::move(window);
  if (create.kind == WindowKind::kChild) {
    Find(create.parent)->children.push_back(handle);
  } else {
    s.top_level.push_back(handle);
  }
  if (create.kind == WindowKind::kMain) {
    s.main = handle;
    s.host->SetTitle(create.title);
  }
  // A result of -1 cancels the creation, and the window is taken down in the usual way.
  if (SendMessage(handle, WM_CREATE, 0, create.create_param) == -1) {
    DestroyWindow(handle);
    return kNoWindow;
  }
  // A handler may have destroyed the window without returning -1.
  if (!IsWindow(handle)) return kNoWindow;
  const TBRect client = GetClientRect(handle);
  SendMessage(handle, WM_SIZE, SIZE_RESTORED, MakeLParam(client.w, client.h));
  SendMessage(handle, WM_MOVE, 0, MakeLParam(create.client.x, create.client.y));
  if (Window* made = Find(handle); made && made->visible) {
    InvalidateRect(handle, nullptr, true);
    DirtyWindow(*made);
    // Showing a top-level window activates it, unless no_activate makes SetActiveWindow decline.
    if (made->kind != WindowKind::kChild) SetActiveWindow(handle);
  }
  return handle;
}

// Tears a window down from the inside out: it is told first, then its children and the windows it
// owns go, then its record. Handlers of WM_DESTROY can therefore still use the window and its
// children.
bool DestroyWindow(WindowHandle handle) {
  State& s = S();
  Window* w = Find(handle);
  if (!w || w->destroying) return false;
  // Makes a nested call for the same window return at once, which also keeps the record alive
  // until the erase below.
  w->destroying = true;
  // Done while the rectangle is still known, so that what lay beneath is composed again.
  DirtyWindow(*w);
  if (s.capture && IsAncestor(handle, s.capture)) s.capture = kNoWindow;
  if (s.dragging && IsAncestor(handle, s.dragging)) s.dragging = kNoWindow;
  for (auto& modal : s.modal) {
    // Ends the window's modal loop but leaves its result alone, so a loop whose window is simply
    // destroyed returns the 0 it began with.
    if (modal.window == handle) modal.ended = true;
  }
  SendMessage(handle, WM_DESTROY, 0, 0);
  // Children, then the windows this one owns.
  for (WindowHandle child : std::vector<WindowHandle>(Find(handle)->children)) DestroyWindow(child);
  // Gathered first, because each DestroyWindow below removes entries from top_level.
  std::vector<WindowHandle> owned;
  for (WindowHandle top : s.top_level) {
    if (Window* o = Find(top); o && o->parent == handle) owned.push_back(top);
  }
  for (WindowHandle o : owned) DestroyWindow(o);

  w = Find(handle);
  auto& siblings = SiblingList(*w);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
  // Read before the record is erased, to know which window to activate next.
  const WindowHandle owner = w->kind == WindowKind::kOwned ? w->parent : kNoWindow;
  const bool was_active = s.active == handle;
  if (s.focus && IsAncestor(handle, s.focus)) s.focus = kNoWindow;
  if (s.main == handle) s.main = kNoWindow;
  ForgetTimers(handle);
  s.windows.erase(handle);
  // Messages still waiting for the window are dropped with it.
  s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), [&](const Message& m) { return m.window == handle; }),
                s.queue.end());
  if (was_active) {
    // Cleared first, so SetActiveWindow sees no previous window to deactivate. The owner is
    // preferred and the main window comes second.
    s.active = kNoWindow;
    const WindowHandle next = IsWindow(owner) ? owner : s.main;
    if (next) SetActiveWindow(next);
  }
  return true;
}

bool IsWindow(WindowHandle window) { return window != kNoWindow && Find(window) != nullptr; }
WindowHandle MainWindow() { return S().main; }

// For an owned window this is its owner.
WindowHandle GetParent(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->parent : kNoWindow;
}

std::vector<WindowHandle> GetChildren(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->children : std::vector<WindowHandle>{};
}

std::string GetClassName(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->class_name : std::string();
}

// Looks at top-level windows only, from the bottom up, so the lowest match is returned.
WindowHandle FindWindow(const std::string& class_name) {
  for (WindowHandle h : S().top_level) {
    if (Find(h)->class_name == class_name) return h;
  }
  return kNoWindow;
}

WindowProc GetWindowProc(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->proc : nullptr;
}

// Returns the old procedure so that a replacement can pass messages on to it. Null makes
// SendMessage use DefWindowProc.
WindowProc SetWindowProc(WindowHandle window, WindowProc proc) {
  Window* w = Find(window);
  if (!w) return nullptr;
  WindowProc old = w->proc;
  w->proc = proc;
  return old;
}

uint32_t GetWindowStyle(WindowHandle window) {
  const Window* w = Find(window);
  // The visible bit comes from the live flag, since ShowWindow does not touch the stored style.
  return w ? (w->style & ~uint32_t(WS_VISIBLE)) | (w->visible ? uint32_t(WS_VISIBLE) : 0u) : 0u;
}

void SetWindowStyle(WindowHandle window, uint32_t style) {
  if (Window* w = Find(window)) {
    w->style = style;
    DirtyWindow(*w);
  }
}

std::string GetWindowTitle(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->title : std::string();
}

// The main window's title is also the title of the host window.
void SetWindowTitle(WindowHandle window, const std::string& title) {
  Window* w = Find(window);
  if (!w) return;
  w->title = title;
  if (w->kind == WindowKind::kMain && S().host) S().host->SetTitle(title);
  DirtyWindow(*w);
}

void SetWindowBackground(WindowHandle window, uint32_t rgb) {
  if (Window* w = Find(window)) w->background = rgb;
}

void SetWindowProp(WindowHandle window, const std::string& name, intptr_t value) {
  if (Window* w = Find(window)) w->props[name] = value;
}

intptr_t GetWindowProp(WindowHandle window, const std::string& name) {
  const Window* w = Find(window);
  if (!w) return 0;
  auto it = w->props.find(name);
  return it == w->props.end() ? 0 : it->second;
}

// Returns the stored value so the caller can release what it refers to; 0 means there was none, or
// that 0 was stored.
intptr_t RemoveWindowProp(WindowHandle window, const std::string& name) {
  Window* w = Find(window);
  if (!w) return 0;
  auto it = w->props.find(name);
  if (it == w->props.end()) return 0;
  const intptr_t value = it->second;
  w->props.erase(it);
  return value;
}

// Returns whether the window was visible before. Messages, repainting and activation follow only
// from a change of visibility.
bool ShowWindow(WindowHandle window, int command) {
  Window* w = Find(window);
  if (!w) return false;
  const bool was_visible = w->visible;
  switch (command) {
    case SW_HIDE:
      w->visible = false;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      w->visible = true;
      w->minimized = true;
      break;
    case SW_SHOWMAXIMIZED:
      w->visible = true;
      w->minimized = false;
      w->maximized = true;
      break;
    case SW_RESTORE:
      w->visible = true;
      w->minimized = false;
      break;
    default:
      w->visible = true;
      break;
  }
  if (w->visible != was_visible) {
    SendMessage(window, WM_SHOWWINDOW, w->visible, 0);
    // The handler may have destroyed the window, so it is looked up again before further use.
    if ((w = Find(window)) == nullptr) return was_visible;
    if (w->visible) InvalidateRect(window, nullptr, true);
    DirtyWindow(*w);
    if (!w->visible && S().active == window) {
      // A hidden window cannot stay active; the main window takes over, unless it is the one being
      // hidden.
      S().active = kNoWindow;
      if (S().main && S().main != window) SetActiveWindow(S().main);
    } else if (w->visible && w->kind != WindowKind::kChild && command != SW_MINIMIZE) {
      SetActiveWindow(window);
    }
  }
  return was_visible;
}

bool IsWindowVisible(WindowHandle window) {
  // Hidden parents hide their children, but an owner's visibility does not count, as the walk ends
  // at the top-level window.
  for (const Window* w = Find(window); w; w = w->kind == WindowKind::kChild ? Find(w->parent) : nullptr) {
    if (!w->visible) return false;
  }
  return IsWindow(window);
}

bool IsIconic(WindowHandle window) {
  const Window* w = Find(window);
  return w && w->minimized;
}

bool IsZoomed(WindowHandle window) {
  const Window* w = Find(window);
  return w && w->maximized;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
bool EnableWindow(WindowHandle window, bool enable) {
  Window* w = Find(window);
  if (!w) return false;
  const bool was_disabled = !w->enabled;
  w->enabled = enable;
  // Also covers windows inside this one, so a press held in a child does not go on receiving the
  // mouse.
  if (!enable && S().capture && IsAncestor(window, S().capture)) ReleaseCapture();
  // A disabled window cannot keep the keyboard focus.
  if (!enable && S().focus && IsAncestor(window, S().focus)) SetFocus(kNoWindow);
  // The two are equal exactly when the state changes: disabled before and enabling now, or enabled
  // before and disabling now.
  if (was_disabled == enable && IsWindow(window)) SendMessage(window, WM_ENABLE, enable, 0);
  return was_disabled;
}

bool IsWindowEnabled(WindowHandle window) {
  const Window* w = Find(window);
  return w && w->enabled;
}

TBRect GetWindowRect(WindowHandle window) {
  const Window* w = Find(window);
  return w ? w->rect : TBRect{};
}

// Moves or resizes any window but the main one, which stays fixed to the screen. The rectangle
// includes the frame.
bool MoveWindow(WindowHandle window, const TBRect& rect, bool repaint) {
  Window* w = Find(window);
  if (!w || w->kind == WindowKind::kMain) return false;
  const TBRect old = w->rect;
  if (old == rect) return true;
  // Marks the old place, and saves pixels held only in the desktop before the position changes.
  // The second call below marks the new place.
  DirtyWindow(*w);
  w->rect = {rect.x, rect.y, std::max(0, rect.w), std::max(0, rect.h)};
  const bool resized = old.w != w->rect.w || old.h != w->rect.h;
  if (resized) ResizePixels(*w);
  DirtyWindow(*w);
  const TBRect client = GetClientRect(window);
  if (old.x != w->rect.x || old.y != w->rect.y) {
    SendMessage(window, WM_MOVE, 0, MakeLParam(w->rect.x + w->insets.left, w->rect.y + w->insets.top));
  }
  // The move handler may have destroyed the window.
  if (resized && IsWindow(window)) {
    SendMessage(window, WM_SIZE, SIZE_RESTORED, MakeLParam(client.w, client.h));
    if (repaint) InvalidateRect(window, nullptr, true);
  }
  return true;
}

// Starts at 0, 0, so only the size carries information; an unknown window gives an empty
// rectangle.
TBRect GetClientRect(WindowHandle window) {
  const Window* w = Find(window);
  if (!w) return {};
  const TBRect client = ClientOnScreen(*w);
  return {0, 0, client.w, client.h};
}

TBPoint ClientToScreen(WindowHandle window, TBPoint point) {
  const Window* w = Find(window);
  if (!w) return point;
  const TBRect client = ClientOnScreen(*w);
  return {point.x + client.x, point.y + client.y};
}

TBPoint ScreenToClient(WindowHandle window, TBPoint point) {
  const Window* w = Find(window);
  if (!w) return point;
  const TBRect client = ClientOnScreen(*w);
  return {point.x - client.x, point.y - client.y};
}

// Looks one level down only, topmost child first. A point on no child gives the parent, and one
// outside the parent gives kNoWindow.
WindowHandle ChildWindowFromPoint(WindowHandle parent, TBPoint client_point) {
  const Window* w = Find(parent);
  if (!w) return kNoWindow;
  const TBPoint screen = ClientToScreen(parent, client_point);
  const TBRect client = ClientOnScreen(*w);
  if (!TBRect{client.x, client.y, client.w, client.h}.Contains(screen.x, screen.y) &&
      !WindowOnScreen(*w).Contains(screen.x, screen.y)) {
    return kNoWindow;
  }
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const Window* child = Find(*it);
    if (child && child->visible && WindowOnScreen(*child).Contains(screen.x, screen.y)) return *it;
  }
  return parent;
}

// Finds the topmost window at a screen point and descends to the deepest visible child there.
// Disabled windows are found too; the callers check AcceptsInput.
WindowHandle WindowFromPoint(TBPoint p) {
  const State& s = S();
  for (auto it = s.top_level.rbegin(); it != s.top_level.rend(); ++it) {
    const Window* w = Find(*it);
    if (!w || !w->visible || w->minimized || !WindowOnScreen(*w).Contains(p.x, p.y)) continue;
    WindowHandle found = *it;
    for (bool descended = true; descended;) {
      descended = false;
      const Window* cur = Find(found);
      // A point on the frame or caption belongs to the window itself, so its children are not
      // searched.
      if (!ClientOnScreen(*cur).Contains(p.x, p.y)) break;
      for (auto c = cur->children.rbegin(); c != cur->children.rend(); ++c) {
        const Window* child = Find(*c);
        if (child && child->visible && WindowOnScreen(*child).Contains(p.x, p.y)) {
          found = *c;
          descended = true;
          break;
        }
      }
    }
    return found;
  }
  return kNoWindow;
}

// Moves the window to the end of its sibling list, which is the top, and then raises the windows
// it owns.
bool BringWindowToTop(WindowHandle window) {
  Window* w = Find(window);
  if (!w) return false;
  auto& siblings = SiblingList(*w);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  if (it == siblings.end()) return false;
  if (it + 1 != siblings.end()) {
    siblings.erase(it);
    siblings.push_back(window);
    DirtyWindow(*w);
  }
  // Owned windows stay above their owner.
  if (w->kind != WindowKind::kChild) {
    // Collected first, since raising each of them reorders top_level.
    std::vector<WindowHandle> owned;
    for (WindowHandle h : S().top_level) {
      if (Find(h)->parent == window) owned.push_back(h);
    }
    for (WindowHandle h : owned) BringWindowToTop(h);
  }
  return true;
}

WindowHandle GetTopWindow(WindowHandle parent) {
  if (parent == kNoWindow) return S().top_level.empty() ? kNoWindow : S().top_level.back();
  const Window* w = Find(parent);
  return w && !w->children.empty() ? w->children.back() : kNoWindow;
}

// Gives the next lower sibling. With GetTopWindow this walks the windows from top to bottom.
WindowHandle GetNextWindow(WindowHandle window) {
  const Window* w = Find(window);
  if (!w) return kNoWindow;
  const auto& siblings = SiblingList(*w);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  return (it == siblings.end() || it == siblings.begin()) ? kNoWindow : *(it - 1);
}

// Takes the topmost visible window that belongs to the owner, directly or through other owners.
// The owner itself qualifies.
WindowHandle GetLastActivePopup(WindowHandle owner) {
  const State& s = S();
  for (auto it = s.top_level.rbegin(); it != s.top_level.rend(); ++it) {
    if (IsAncestor(owner, *it) && Find(*it)->visible) return *it;
  }
  return owner;
}

// While the program is in the background nothing counts as active, although the window is
// remembered.
WindowHandle GetActiveWindow() { return S().app_active ? S().active : kNoWindow; }

// Activates the top-level window that holds the given one and returns the previously active
// window. Nothing happens if it is already active or declines activation.
WindowHandle SetActiveWindow(WindowHandle window) {
  State& s = S();
  Window* top = TopLevelOf(window);
  const WindowHandle previous = s.active;
  if (!top || top->handle == previous || top->no_activate) return previous;
  const WindowHandle next = top->handle;
  if (previous && IsWindow(previous)) {
    // The old window hears of the loss before the state changes.
    SendMessage(previous, WM_NCACTIVATE, 0, 0);
    SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, LParam(next));
  }
  s.active = next;
  BringWindowToTop(next);
  SendMessage(next, WM_NCACTIVATE, 1, 0);
  SendMessage(next, WM_ACTIVATE, WA_ACTIVE, LParam(previous));
  // Normally the default handling of WM_ACTIVATE has set the focus; this covers a procedure that
  // did not pass it on. A focus already inside the window is kept.
  if (!s.focus || !IsAncestor(next, s.focus)) SetFocus(next);
  return previous;
}

WindowHandle GetForegroundWindow() { return S().app_active ? S().active : kNoWindow; }

bool SetForegroundWindow(WindowHandle window) {
  if (!IsWindow(window)) return false;
  if (S().host) S().host->Raise();
  SetActiveWindow(window);
  return true;
}

bool ApplicationActive() { return S().app_active && !S().host_minimized; }

WindowHandle GetFocus() { return S().app_active ? S().focus : kNoWindow; }

// Moves the keyboard focus and returns the earlier holder. kNoWindow removes the focus, while a
// dead handle changes nothing.
WindowHandle SetFocus(WindowHandle window) {
  State& s = S();
  const WindowHandle previous = s.focus;
  if (window && !IsWindow(window)) return previous;
  if (window == previous) return previous;
  if (previous && IsWindow(previous)) {
    SendMessage(previous, WM_KILLFOCUS, window, 0);
    // The window losing the focus may have given it away itself.
    if (s.focus != previous) return previous;
  }
  s.focus = window;
  if (window) SendMessage(window, WM_SETFOCUS, previous, 0);
  return previous;
}

// ---- Messages ------------------------------------------------------------------------------

LResult SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  Window* w = Find(window);
  if (!w) return 0;
  WindowProc proc = w->proc;
  return proc ? proc(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  // kNoWindow is accepted: such a message reaches the loop, but DispatchMessage drops it.
  if (window != kNoWindow && !IsWindow(window)) return false;
  Post(window, message, wParam, lParam);
  return true;
}

// Sets a flag instead of queueing, so PeekMessage returns WM_QUIT only after the waiting messages
// have been handled.
void PostQuitMessage(int exit_code) {
  S().quit_posted = true;
  S().quit_code = exit_code;
}

namespace {
// Goes through the tree bottom first, a parent before its children. A hidden window excludes
// everything inside it.
WindowHandle FindWindowToPaint(const std::vector<WindowHandle>& list) {
  for (WindowHandle h : list) {
    const Window* w = Find(h);
    if (!w || !w->visible) continue;
    if (!w->invalid.Empty() && !w->in_paint) return h;
    if (WindowHandle child = FindWindowToPaint(w->children)) return child;
  }
  return kNoWindow;
}
}  // namespace

namespace {
// A window that opened, closed or moved under a pointer at rest is told where the pointer is,
// as if it had moved, so nothing below keeps thinking it is under the pointer.
void NoticeWindowUnderPointer() {
  State& s = S();
  if (!s.queue.empty() || !s.host_events.empty() || s.capture || s.dragging || MenuTracking()) return;
  // The window is the same as for the last mouse message, so there is nothing to tell.
  if (WindowFromPoint(s.cursor) == s.pointer_window) return;
  HostEvent e;
  e.kind = HostEvent::Kind::kMouseMove;
  e.x = s.cursor.x;
  e.y = s.cursor.y;
  DeliverMouse(e, WM_MOUSEMOVE, WM_NCMOUSEMOVE);
}
}  // namespace

// Offers messages in a fixed order: posted ones, quit, due timers, then painting, so painting
// happens only when nothing else waits.
bool PeekMessage(Message& message, bool remove) {
  State& s = S();
  PumpHost(0);
  NoticeWindowUnderPointer();
  if (!s.queue.empty()) {
    message = s.queue.front();
    if (remove) s.queue.pop_front();
    s.last_message_time = message.time;
    return true;
  }
  if (s.quit_posted) {
    message = {kNoWindow, WM_QUIT, WParam(s.quit_code), 0, GetTick()};
    if (remove) s.quit_posted = false;
    return true;
  }
  if (TakeDueTimer(message, remove)) return true;
  if (WindowHandle paint = FindWindowToPaint(s.top_level)) {
    // Not stored anywhere, so remove makes no difference. The request comes back until the invalid
    // area is cleared by EndPaint or DispatchMessage.
    message = {paint, WM_PAINT, 0, 0, GetTick()};
    return true;
  }
  return false;
}

bool GetMessage(Message& message) {
  while (!PeekMessage(message, true)) WaitMessage();
  return message.message != WM_QUIT;
}

// Returns when PeekMessage would have something to give, or when the host has failed. Before each
// wait the screen is brought up to date with Present.
void WaitMessage() {
  State& s = S();
  for (;;) {
    if (!s.queue.empty() || s.quit_posted || FindWindowToPaint(s.top_level) || WaitUntilTimer(kIdleWaitMs) == 0) return;
    Present();
    PumpHost(WaitUntilTimer(kIdleWaitMs));
    if (!s.host || !s.host->Healthy()) return;
  }
}

// Posts the control characters that belong to certain key presses, behind messages already queued.
// Other keys get their characters from HandleChar.
void TranslateMessage(const Message& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return;
  const uint16_t key = uint16_t(message.wParam);
  uint8_t c = 0;
  if (key == VK_RETURN) c = '\r';
  else if (key == VK_ESCAPE) c = 27;
  else if (key == VK_TAB) c = '\t';
  else if (key == VK_BACK) c = 8;
  else if ((S().modifiers & 1) && key >= 'A' && key <= 'Z') c = uint8_t(key - 'A' + 1);
  if (c) Post(message.window, message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, message.lParam);
}

LResult DispatchMessage(const Message& message) {
  if (!IsWindow(message.window)) return 0;
  const LResult result = SendMessage(message.window, message.message, message.wParam, message.lParam);
  // A window procedure that does not paint must not be asked again forever.
  if (message.message == WM_PAINT) ValidateRect(message.window, nullptr);
  return result;
}

// Turns a key press into a menu command sent straight to the window. On true the message has been
// used up, and the caller should not dispatch it as well.
bool TranslateAccelerator(WindowHandle window, const Message& message) {
  if (!IsWindow(window) || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) return false;
  // Holding the key down must not repeat the command.
  if (message.lParam & kKeyPreviousDown) return false;
  const uint8_t mods = S().modifiers;
  for (const Accelerator& a : MenuAccelerators()) {
    const uint8_t want = a.modifiers & 7;
    // Translates the host's modifier bits into accelerator flags. The match is exact, so
    // Control+Shift+S does not trigger a command set for Control+S.
    const uint8_t have = uint8_t(((mods & 1) ? kAccelControl : 0) | ((mods & 2) ? kAccelAlt : 0) | ((mods & 4) ? kAccelShift : 0));
    if (a.key == message.wParam && want == have) {
      // The 1 in the high word marks the command as coming from an accelerator.
      SendMessage(window, WM_COMMAND, WParam(a.command | (1u << 16)), 0);
      return true;
    }
  }
  return false;
}

uint32_t GetMessageTime() { return S().last_message_time; }
size_t QueuedMessageCount() { return S().queue.size(); }

// Gives the standard behaviour for messages a window leaves alone. Much of it answers by posting a
// further message, so a close box, Alt+F4 and the menu keys all meet in WM_SYSCOMMAND.
LResult DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  State& s = S();
  Window* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT:
      // The pair erases the background if that is pending and clears the invalid area, so the
      // paint request does not return.
      BeginPaint(window);
      EndPaint(window);
      return 0;
    case WM_ERASEBKGND:
      if (w->background != 0xFFFFFFFF) FillClientRect(window, w->invalid.Empty() ? GetClientRect(window) : w->invalid, w->background);
      return 1;
    case WM_NCHITTEST:
      return HitTest(*w, {LowWord(lParam), HighWord(lParam)});
    case WM_SETCURSOR:
      // A picture cursor chosen by the program survives over the client area; elsewhere the arrow
      // comes back.
      if (LowWord(lParam) != HTCLIENT || s.cursor_shape != CursorShape::kPicture) SetCursor(CursorShape::kArrow);
      return 1;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION && w->kind != WindowKind::kMain) {
        s.dragging = window;
        const TBRect r = WindowOnScreen(*w);
        // The grabbed point inside the window, from which PumpHost works out the new position on
        // each move.
        s.drag_offset = {s.cursor.x - r.x, s.cursor.y - r.y};
        // Keeps the mouse with this window during the drag; HandleMouseButton releases it when the
        // left button comes up.
        SetCapture(window);
        if (w->kind == WindowKind::kChild) BringWindowToTop(window);
      } else if (wParam == HTCLOSE) {
        PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The lowest four bits are ignored, so only the command itself is compared.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        case SC_KEYMENU:
          if (window == s.main && HasMenuBar()) MenuStartKeyboard(uint8_t(lParam));
          break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && window == s.main) PostMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
      if (wParam == 0x73 /* F4 */ && (lParam & kKeyContextAlt)) {
        if (Window* top = TopLevelOf(window)) PostMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      // Opens the menu only for Alt pressed and released with no other key between, and only in
      // the main window.
      if (wParam == VK_MENU && s.alt_alone && TopLevelOf(window) && TopLevelOf(window)->handle == s.main) {
        s.alt_alone = false;
        PostMessage(s.main, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      if (Window* top = TopLevelOf(window); top && top->handle == s.main && (lParam & kKeyContextAlt)) {
        // Passes the character on as the mnemonic, so Alt with a letter can open the matching
        // menu.
        PostMessage(s.main, WM_SYSCOMMAND, SC_KEYMENU, LParam(wParam));
      }
      return 0;
    case WM_ACTIVATE:
      if ((wParam & 0xFFFF) != WA_INACTIVE && (!s.focus || !IsAncestor(window, s.focus))) SetFocus(window);
      return 0;
    case WM_NCACTIVATE:
      w->active_caption = wParam != 0;
      DirtyWindow(*w);
      return 1;
    default:
      return 0;
  }
}

// ---- Modal loops ---------------------------------------------------------------------------

void internal::RequestClose() {
  State& s = S();
  for (auto& modal : s.modal) {
    // Loops that have already ended keep their own result; the others get -1.
    if (!modal.ended) modal = {modal.window, true, -1};
  }
  s.close_pending = true;
  DeliverPendingClose();
}

void internal::DeliverPendingClose() {
  State& s = S();
  // The main window may still be disabled by a modal loop. The request then stays pending, and
  // PumpHost tries again.
  if (!s.close_pending || !s.main || !AcceptsInput(s.main)) return;
  s.close_pending = false;
  Post(s.main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Runs a nested message loop until the window ends, and returns the result given to EndModal. A
// quit, a failed host or a dead window gives -1. The window is destroyed on the way out.
intptr_t RunModal(WindowHandle window) {
  State& s = S();
  if (!IsWindow(window)) return -1;
  const WindowHandle owner = GetParent(window);
  // Remembered so that a loop whose owner was already disabled by an outer loop does not enable it
  // too early.
  const bool owner_was_enabled = owner && IsWindowEnabled(owner);
  if (owner) EnableWindow(owner, false);
  // A dialog box's loop is entered before WM_INITDIALOG, so that an end asked for there holds.
  if (s.modal.empty() || s.modal.back().window != window) s.modal.push_back({window, false, 0});
  // An index rather than a reference, because a nested loop adds entries and may move the vector's
  // storage.
  const size_t index = s.modal.size() - 1;
  // A loop that begins while a close waits for the main window ends at once.
  if (s.close_pending && !s.modal[index].ended) s.modal[index] = {window, true, -1};
  if (!s.modal[index].ended) {
    ShowWindow(window, SW_SHOW);
    SetActiveWindow(window);
  }
  intptr_t result = -1;
  bool quit = false;
  int quit_code = 0;
  while (!s.modal[index].ended && IsWindow(window)) {
    Message m;
    if (PeekMessage(m, true)) {
      // The quit ends this loop only; it is posted again below for the loop outside.
      if (m.message == WM_QUIT) {
        quit = true;
        quit_code = int(m.wParam);
        break;
      }
      TranslateMessage(m);
      DispatchMessage(m);
      continue;
    }
    // Lets the owner do idle work although it is disabled.
    if (owner) SendMessage(owner, WM_ENTERIDLE, 0, LParam(window));
    Present();
    if (!s.host || !s.host->Healthy()) break;
    // The owner may animate at its idle message while the game is in front, not behind.
    PumpHost(ApplicationActive() ? 16 : kIdleWaitMs);
  }
  if (s.modal[index].ended) result = s.modal[index].result;
  // Removes this loop's entry and any left above it.
  s.modal.erase(s.modal.begin() + index, s.modal.end());
  // Enabled before the dialog is destroyed, so that the owner can take input by the time it
  // becomes active again.
  if (owner && owner_was_enabled) EnableWindow(owner, true);
  if (IsWindow(window)) DestroyWindow(window);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  // The loop that called us must see the quit too.
  if (quit) PostQuitMessage(quit_code);
  return result;
}

// Only marks the loop; RunModal notices on its next turn and does the cleaning up. The first
// result stands, and later calls change nothing.
void EndModal(WindowHandle window, intptr_t result) {
  for (auto& modal : S().modal) {
    if (modal.window == window && !modal.ended) {
      modal.ended = true;
      modal.result = result;
    }
  }
}

bool InModalLoop(WindowHandle window) {
  for (const auto& modal : S().modal) {
    if (modal.window == window && !modal.ended) return true;
  }
  return false;
}

namespace {
constexpr const char* kDialogProcProp = "DialogProc";
}  // namespace

// The window procedure of every dialog box made here. The dialog's own procedure goes first, and a
// nonzero result from it stops further handling.
LResult DefDialogProc(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  auto proc = reinterpret_cast<WindowProc>(GetWindowProp(dialog, kDialogProcProp));
  if (proc) {
    if (const LResult handled = proc(dialog, message, wParam, lParam)) return handled;
  }
  if (message == WM_CLOSE) {
    // Ends the loop instead of destroying the window, so DialogBox returns a result and RunModal
    // takes the window down.
    EndDialog(dialog, 2);
    return 0;
  }
  return DefWindowProc(dialog, message, wParam, lParam);
}

// Creates a dialog, lets it initialise and blocks until it ends. Returns -1 if it cannot be
// created or is gone after WM_INITDIALOG.
intptr_t DialogBox(const DialogCreate& create, WindowProc dialog_proc, LParam init) {
  WindowCreate window;
  window.kind = WindowKind::kOwned;
  window.class_name = "#32770";
  window.title = create.title;
  window.proc = DefDialogProc;
  window.style = create.style;
  window.client = create.client;
  // Without a living owner the main window is used, so that it is the one disabled meanwhile.
  window.parent = IsWindow(create.owner) ? create.owner : MainWindow();
  window.background = 0xC0C0C0;
  const WindowHandle dialog = CreateWindow(window);
  if (!dialog) return -1;
  // Set after creation, so dialog_proc does not see WM_CREATE or the first WM_SIZE; its first
  // chance to prepare is WM_INITDIALOG.
  SetWindowProp(dialog, kDialogProcProp, reinterpret_cast<intptr_t>(dialog_proc));
  State& s = S();
  s.modal.push_back({dialog, false, 0});
  SendMessage(dialog, WM_INITDIALOG, 0, init);
  if (!IsWindow(dialog)) {
    s.modal.erase(std::find_if(s.modal.begin(), s.modal.end(), [&](const State::Modal& m) { return m.window == dialog; }),
                  s.modal.end());
    return -1;
  }
  return RunModal(dialog);
}

void EndDialog(WindowHandle dialog, intptr_t result) { EndModal(dialog, result); }

void WaitMessageTimeout(int timeout_ms) {
  State& s = S();
  if (!s.queue.empty() || s.quit_posted) return;
  // Waits at least 1 ms even when a timer is already due.
  PumpHost(std::max(1, WaitUntilTimer(timeout_ms)));
}

// ---- Mouse, cursor and keyboard ------------------------------------------------------------

WindowHandle SetCapture(WindowHandle window) {
  const WindowHandle previous = S().capture;
  // An invalid handle releases the capture.
  S().capture = IsWindow(window) ? window : kNoWindow;
  return previous;
}

void ReleaseCapture() { S().capture = kNoWindow; }
WindowHandle GetCapture() { return S().capture; }

void SetCursor(CursorShape shape, const CursorPicture* picture) {
  State& s = S();
  // A picture is always passed on, because a different picture comes under the same shape.
  if (shape == s.cursor_shape && shape != CursorShape::kPicture) return;
  s.cursor_shape = shape;
  if (s.host) s.host->SetCursor(shape, picture);
}

CursorShape CurrentCursor() { return S().cursor_shape; }
TBPoint GetCursorPos() { return S().cursor; }

void SetCursorPos(TBPoint point) {
  State& s = S();
  // Kept on the screen: on a width of 1024 the largest x is 1023.
  s.cursor = {std::clamp(point.x, 0, s.width - 1), std::clamp(point.y, 0, s.height - 1)};
  if (s.host) s.host->WarpPointer(s.cursor.x, s.cursor.y);
}

int16_t GetKeyState(uint16_t key) {
  const State& s = S();
  const uint8_t k = uint8_t(key);
  // The top bit means held and the lowest bit toggled, so a held key gives a negative number.
  return int16_t((s.key_down[k] ? 0x8000 : 0) | (s.key_toggle[k] & 1));
}

uint8_t GetModifierFlags() { return S().modifiers; }

// ---- Scroll bars ---------------------------------------------------------------------------

void SetScrollRange(WindowHandle window, int bar, int min, int max, bool redraw) {
  Window* w = Find(window);
  if (!w || bar < 0 || bar > 1) return;
  w->scroll[bar].min = min;
  // A maximum below the minimum is raised to it, which keeps the clamp on the next line valid. A
  // position of 80 becomes 50 when the range shrinks to 0..50.
  w->scroll[bar].max = std::max(min, max);
  w->scroll[bar].pos = std::clamp(w->scroll[bar].pos, w->scroll[bar].min, w->scroll[bar].max);
  if (redraw) DirtyWindow(*w);
}

void GetScrollRange(WindowHandle window, int bar, int& min, int& max) {
  const Window* w = Find(window);
  // Set first, so an unknown window or bar gives an empty range instead of leaving the outputs
  // untouched.
  min = max = 0;
  if (!w || bar < 0 || bar > 1) return;
  min = w->scroll[bar].min;
  max = w->scroll[bar].max;
}

// Returns the previous position; the new one is limited to the current range, so the range should
// be set first.
int SetScrollPos(WindowHandle window, int bar, int pos, bool redraw) {
  Window* w = Find(window);
  if (!w || bar < 0 || bar > 1) return 0;
  const int old = w->scroll[bar].pos;
  w->scroll[bar].pos = std::clamp(pos, w->scroll[bar].min, w->scroll[bar].max);
  if (redraw) DirtyWindow(*w);
  return old;
}

int GetScrollPos(WindowHandle window, int bar) {
  const Window* w = Find(window);
  return (w && bar >= 0 && bar <= 1) ? w->scroll[bar].pos : 0;
}

}  // namespace plat
