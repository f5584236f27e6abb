/*
 * Shows the game time in a small child window over the play window and repaints it only when the
 * minute changes. One static state record holds the window, its buffer, the font and the last
 * minute drawn. ClockWindow fills that record on opening and clears it on closing,
 * ClockWindowRedraw compares the clock with it, and ClockWndProc drops the window and buffer when
 * the window is destroyed from elsewhere.
 */
#include "world/clock_window.h"

#include <cstdio>

#include "app/app_state.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"
#include "world/game_clock.h"

using namespace plat;

namespace {

constexpr int kTextAm = 41;
constexpr int kTextPm = 42;
constexpr int kInk = 78;       // the interface highlight, light on the wood
constexpr int kEdge = 51;      // the darkest wood
constexpr int kMargin = 6;     // from the play window's corner
constexpr TBRect kDefaultBox{0, 0, 100, 26};

struct ClockWindowState {
  WindowHandle window = kNoWindow;
  TBWinBuffer* buffer = nullptr;  // the window's end deletes it
  TBFont* font = nullptr;
  TBRect box = kDefaultBox;
  int shown_minutes = -1;
};

ClockWindowState& State() {
  static ClockWindowState state;
  return state;
}

// The window's size is the interface's bounds; its first button is the time box.
TBRect InterfaceBox(TBRect& bounds) {
  TBInterface layout;
  bounds = kDefaultBox;
  if (!layout.Load(kClockInterface, 1)) return kDefaultBox;
  // The rectangle is copied out before Unload, since the button belongs to the loaded layout.
  const TBRect box = layout.Buttons().empty() ? layout.Bounds() : layout.Buttons().front()->rect;
  if (layout.Bounds().w > 0 && layout.Bounds().h > 0) bounds = layout.Bounds();
  layout.Unload();
  return box.w > 0 && box.h > 0 ? box : bounds;
}

void Draw(int hour, int minute) {
  ClockWindowState& s = State();
  TBWinBuffer& b = *s.buffer;
  b.SetColor(kEdge);
  b.Clear(kEdge);
  // One pixel of kEdge stays visible around the time: the default 100 by 26 box leaves an inner
  // area of 98 by 24 at 1, 1.
  const TBRect inner{s.box.x + 1, s.box.y + 1, s.box.w - 2, s.box.h - 2};
  b.SetClipRect(inner.x, inner.y, inner.w, inner.h);
  b.Clear(kClockBackground);
  const std::string text = ClockText(hour, minute);
  if (s.font) {
    b.SetFont(s.font);
    b.SetColor(kInk);
    b.DrawText(text.c_str(), inner.x + (inner.w - s.font->TextWidth(text.c_str())) / 2,
               inner.y + (inner.h - s.font->MaxHeight()) / 2);
    b.SetFont(nullptr);
  }
  b.SetClipRect(0, 0, b.Width(), b.Height());
  b.AddDirtyRect(0, 0, b.Width(), b.Height(), false);
  InvalidateRect(s.window, nullptr, false);
  // Minutes since midnight, so 13:05 is kept as 785 and one comparison covers both hour and
  // minute.
  s.shown_minutes = hour * 60 + minute;
}

}  // namespace

std::string ClockText(int hour, int minute) {
  const int dial = hour % 12 == 0 ? 12 : hour % 12;
  const char* half = GameText(hour > 11 ? kTextPm : kTextAm);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d %s", dial, minute, half ? half : "");
  return text;
}

void ClockWindow(bool show) {
  ClockWindowState& s = State();
  AppState& app = App();
  if (!show) {
    if (s.window && IsWindow(s.window)) DestroyWindow(s.window);
    s.window = kNoWindow;
    s.buffer = nullptr;
    if (s.font) s.font->Release();
    s.font = nullptr;
    return;
  }
  // A second call to open while the window exists changes nothing, and without a play window there
  // is no corner to place it by.
  if (s.window || !app.play_window) return;
  TBRect bounds;
  s.box = InterfaceBox(bounds);
  const TBRect play = GetClientRect(app.play_window);
  // Child positions count from the main window, so the play window's origin goes through screen
  // coordinates. With that origin at 0, a play width of 640 and a clock 100 wide, the left edge is
  // 640 - 100 - 6 = 534.
  const TBPoint corner = ScreenToClient(app.main_window, ClientToScreen(app.play_window, {0, 0}));
  s.window = TBWindow::CreateChild("", ClockWndProc, 0, bounds.h, bounds.w, corner.y + kMargin,
                                   corner.x + play.w - bounds.w - kMargin);
  if (!s.window) return;
  s.buffer = new TBWinBuffer(s.window, 8, true);
  if (app.screen_buffer && app.screen_buffer->Palette()) s.buffer->SetPalette(app.screen_buffer->Palette());
  s.font = TBFont::Load(kClockFont);
  int hour = 0, minute = 0;
  GameClockTimeOfDay(hour, minute);
  // Draws without the minute check: shown_minutes outlives a closed window, so a reopening within
  // the same minute would otherwise stay blank.
  Draw(hour, minute);
}

bool ClockWindowShown() { return State().window != kNoWindow; }

void ClockWindowRedraw() {
  ClockWindowState& s = State();
  if (!s.window || !s.buffer) return;
  int hour = 0, minute = 0;
  GameClockTimeOfDay(hour, minute);
  if (hour * 60 + minute != s.shown_minutes) Draw(hour, minute);
}

void ClockWindowKeepOnTop() {
  if (State().window) BringWindowToTop(State().window);
}

LResult ClockWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_CLOSE) {
    ClockWindow(false);
    return 0;
  }
  // The handle is compared so that a message for another window cannot clear the state of the open
  // clock.
  if (message == WM_DESTROY && window == State().window) {
    State().window = kNoWindow;
    State().buffer = nullptr;
  }
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}
