/*
 * Keeps the log book window and what it shows in one static state record. Opening creates the
 * window, buffer, art, layout and fonts in turn, then Rebuild fetches the fish, sets the hotspots
 * and draws. Clicks arrive as requests at the window procedure, which hands them to LogBookButton.
 * Closing just destroys the window: WM_DESTROY runs Forget, which saves the place and drops the
 * state, so a failed opening is cleaned up the same way.
 */
#include "records/log_book.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/app_state.h"
#include "app/settings.h"
#include "platform/window_system.h"
#include "records/live_well.h"
#include "records/live_well_art.h"
#include "records/live_well_layout.h"
#include "records/live_well_texts.h"
#include "records/log_book_list.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_window.h"

namespace lw = live_well_layout;
using namespace plat;

namespace {

// Entry inks of "livewell.pal": the selected entry on its gold plate, the others on the wood.
constexpr int kInkSelected = 54, kInkEntry = 129;
constexpr int kInkTitle = 78, kInkDisplay = 77, kInkLabel = 78;
constexpr int kPlate = 62;
constexpr int kCloseSound = 3108;
constexpr char kPlaceX[] = "LiveWellWinStartX", kPlaceY[] = "LiveWellWinStartY";

// The fonts are released by hand in Forget. The size is chosen once per opening, because layout
// file, window height and row count must agree.
struct LogBookState {
  WindowHandle window = kNoWindow;
  TBWinBuffer* buffer = nullptr;  // the window's: it goes with the window
  std::unique_ptr<TBInterface> layout;
  std::unique_ptr<LiveWellArt> art;
  TBFont* large_font = nullptr;
  TBFont* small_font = nullptr;
  bool large = false;
  LogBookList list;
  int selected = 0;
};

LogBookState& S() {
  static LogBookState state;
  return state;
}

const TBRect& RectOf(uint32_t id) {
  static const TBRect kNone{};
  for (const lw::Button& b : lw::LogBookButtons(S().large)) {
    if (b.id == id) return b.rect;
  }
  return kNone;
}

const char* Text(int n) {
  const char* text = GameText(n);
  return text ? text : "";
}

// Puts back the ink, and clears the fill flag only when it was not set before, so the caller's
// drawing state survives.
void Fill(TBBuffer& b, const TBRect& r, int color) {
  const uint32_t fill = b.SetFlags(kTBFill);
  const TBColor ink = b.SetColor(TBColor(color));
  b.DrawRect(r);
  b.SetColor(ink);
  if (!fill) b.ClearFlags(kTBFill);
}

// Paints the whole window from the state, making its buffer the current one meanwhile. Either font
// may be null, so each is checked before it is measured.
void Redraw() {
  LogBookState& s = S();
  if (!s.buffer) return;
  TBWinBuffer& b = *s.buffer;
  TBBuffer* const saved = TBBuffer::SetCurrent(&b);
  b.SetClipRect(0, 0, b.Width(), b.Height());
  if (TBAnim* anim = s.layout ? s.layout->Animation() : nullptr) anim->DrawAnimFrame(0, 0, 0, 0);
  else b.Clear(TBColor(52));
  DrawTextCentred(b, s.large_font, kInkTitle, Text(kTextLogBookHeading), {0, 4, b.Width(), lw::kTitleHeight - 8});
  for (size_t i = 0; i < s.list.entries.size(); ++i) {
    const LogBookEntry& e = s.list.entries[i];
    const TBRect& r = RectOf(lw::kFirstEntry + uint32_t(i));
    const bool selected = int(i) == s.selected;
    if (selected) Fill(b, r, kPlate);
    const int ink = selected ? kInkSelected : kInkEntry;
    const int line = s.small_font ? s.small_font->MaxHeight() : 14;
    DrawTextAt(b, s.small_font, ink, e.label, r.x + 6, r.y + 2);
    if (s.small_font) {
      // Right-aligned on the entry's second line: with x 10, width 200 and a text 50 wide it
      // starts at 10 + 200 - 6 - 50 = 154.
      DrawTextAt(b, s.small_font, ink, e.value, r.x + r.w - 6 - s.small_font->TextWidth(e.value.c_str()), r.y + 2 + line);
    }
  }
  const TBRect& total = RectOf(lw::kTotal);
  if (s.small_font) {
    DrawTextAt(b, s.small_font, kInkEntry, Text(kTextTotal), total.x + 6, total.y + (total.h - s.small_font->MaxHeight()) / 2);
    DrawTextAt(b, s.small_font, kInkEntry, s.list.total,
               total.x + total.w - 6 - s.small_font->TextWidth(s.list.total.c_str()),
               total.y + (total.h - s.small_font->MaxHeight()) / 2);
  }
  // An empty list leaves the selection at 0, so the size check is what keeps this index in range.
  if (s.selected >= 0 && s.selected < int(s.list.entries.size())) {
    const LogBookEntry& e = s.list.entries[size_t(s.selected)];
    const TBRect& d = RectOf(lw::kLargeDisplay);
    s.art->DrawFish(b, e.picture, {d.x, d.y + 8, d.w, lw::kPictureHeight});
    const int big = s.large_font ? s.large_font->MaxHeight() : 20;
    const std::string name = FishName(e.fish->species);
    // A long name steps down to the small letters rather than run past the panel.
    TBFont* name_font = s.large_font && s.large_font->TextWidth(name.c_str()) > d.w - 8 ? s.small_font : s.large_font;
    // The value below is placed by the large font's height even when the name is drawn small, so
    // it stays put from fish to fish.
    DrawTextCentred(b, name_font, kInkDisplay, name, {d.x, d.y + 16 + lw::kPictureHeight, d.w, big});
    DrawTextCentred(b, s.large_font, kInkDisplay, e.value, {d.x, d.y + 20 + lw::kPictureHeight + big, d.w, big});
  }
  if (!s.list.entries.empty()) DrawTextCentred(b, s.small_font, kInkLabel, Text(kTextRelease), RectOf(lw::kRelease));
  DrawTextCentred(b, s.small_font, kInkLabel, Text(kTextClose), RectOf(lw::kClose));
  // The buffer tracks dirty areas, so the full area is marked before the window is asked to
  // repaint.
  b.AddDirtyRect(0, 0, b.Width(), b.Height(), false);
  TBBuffer::SetCurrent(saved);
  InvalidateRect(s.window, nullptr, false);
}

// Entries beyond the fish are hidden; Release only with a fish to release.
void ShowEntries() {
  // Goes over each row of the current book size, not just the fish, so a row that has lost its
  // fish is hidden again.
  LogBookState& s = S();
  constexpr uint32_t kOff = kTBHotspotHidden | kTBHotspotDisabled;
  const int rows = s.large ? lw::kLargeEntries : lw::kSmallEntries;
  for (int i = 0; i < rows; ++i) {
    const uint32_t id = lw::kFirstEntry + uint32_t(i);
    if (i < int(s.list.entries.size())) ClearHotspotFlags(kOff, id, 0);
    else SetHotspotFlags(kOff, id, 0);
  }
  if (s.list.entries.empty()) SetHotspotFlags(kOff, lw::kRelease, 0);
  else ClearHotspotFlags(kOff, lw::kRelease, 0);
}

void Rebuild() {
  LogBookState& s = S();
  // The entries point at the live well's own records, so an old list must not be used after a fish
  // has gone.
  s.list = BuildLogBookList(LiveWellFish(), CurrentLiveWellRules());
  // With two fish and entry 1 selected, losing one gives clamp(1, 0, 0) = 0. The inner max keeps
  // the upper bound at 0 for an empty list, as std::clamp needs bounds in order.
  s.selected = std::clamp(s.selected, 0, std::max(0, int(s.list.entries.size()) - 1));
  ShowEntries();
  Redraw();
}

// Stores the client area's corner relative to the main window's client area, the coordinates
// StartPlace compares with. It needs the window still alive.
void SavePlace() {
  const LogBookState& s = S();
  const WindowHandle main = App().main_window;
  if (!s.window || !main || !IsWindow(s.window)) return;
  const TBPoint corner = ScreenToClient(main, ClientToScreen(s.window, {0, 0}));
  WriteSetting(kPlaceX, corner.x);
  WriteSetting(kPlaceY, corner.y);
}

// The stored place when the whole window is on the screen there, else the middle.
TBPoint StartPlace(int width, int height) {
  const TBRect client = GetClientRect(App().main_window);
  // A setting never written reads as -1 and fails the test below, so a first opening is centred.
  const int x = ReadSetting(kPlaceX, -1), y = ReadSetting(kPlaceY, -1);
  if (x >= 0 && y >= 0 && x + width <= client.w && y + height <= client.h) return {x, y};
  // A window larger than the main one starts at 0, keeping its top left corner in view.
  return {std::max(0, (client.w - width) / 2), std::max(0, (client.h - height) / 2)};
}

// Saving comes first because it needs the window handle, which is cleared further down. The buffer
// pointer is dropped without a delete.
void Forget() {
  LogBookState& s = S();
  SavePlace();
  if (s.layout) s.layout->Unload();
  s.layout.reset();
  s.art.reset();
  for (TBFont** font : {&s.large_font, &s.small_font}) {
    if (*font) (*font)->Release();
    *font = nullptr;
  }
  s.window = kNoWindow;
  s.buffer = nullptr;
  s.list = {};
  s.selected = 0;
}

}  // namespace

LResult LiveWellWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == kTBMsgRequest) {
    LogBookButton(uint32_t(wParam));
    return lParam;
  }
  if (message == WM_CLOSE) {
    CloseLogBook();
    return 0;
  }
  // The buffer is set after CreateChild returns, so moves sent during creation do not overwrite
  // the stored place.
  if (message == WM_MOVE && window == S().window && S().buffer) SavePlace();
  // Runs before the default handling, while the window's position can still be read.
  if (message == WM_DESTROY && window == S().window) Forget();
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}

// An open book is raised and listed anew but keeps its size, even if the capacity has changed
// since.
void OpenLogBook() {
  LogBookState& s = S();
  if (LogBookOpen()) {
    BringWindowToTop(s.window);
    Rebuild();
    return;
  }
  if (!App().main_window) return;
  // A capacity of five takes the small book, ten the large one.
  s.large = CurrentLiveWellRules().capacity > lw::kSmallEntries;
  const int height = lw::Height(s.large);
  const TBPoint place = StartPlace(lw::kWidth, height);
  // The call takes height before width and y before x.
  s.window = TBWindow::CreateChild(Text(kTextLogBookTitle), LiveWellWndProc, 0, height, lw::kWidth, place.y, place.x);
  if (!s.window) return;
  s.buffer = new TBWinBuffer(s.window, 8, true);
  s.art = std::make_unique<LiveWellArt>();
  if (s.art->Palette()) s.buffer->SetPalette(s.art->Palette());
  s.buffer->SetFlags(kTBTrackDirty);
  s.layout = std::make_unique<TBInterface>();
  // The fonts are still null here, which Forget allows for.
  if (!s.layout->Load(lw::LogBookFile(s.large), 0)) {
    TBDebugReport("The log book \"%s\" could not be loaded.", lw::LogBookFile(s.large));
    CloseLogBook();
    return;
  }
  s.layout->SetId(int(lw::kLogBookGroup));
  s.layout->SetBuffer(s.buffer);
  // Loaded before Rebuild, which draws with them at once.
  s.large_font = TBFont::Load("lwlarge.tbf");
  s.small_font = TBFont::Load("lwsmall.tbf");
  Rebuild();
}

void CloseLogBook() {
  if (LogBookOpen()) TBWindow::Destroy(S().window);
}

// The handle alone is not enough: one whose window has gone counts as closed.
bool LogBookOpen() { return S().window && IsWindow(S().window); }

void LogBookChanged() {
  if (LogBookOpen()) Rebuild();
}

int LogBookSelection() { return S().selected; }
WindowHandle LogBookWindow() { return LogBookOpen() ? S().window : kNoWindow; }

// Ignores requests while the book is closed, and ids of rows without a fish.
void LogBookButton(uint32_t id) {
  LogBookState& s = S();
  if (!LogBookOpen()) return;
  if (id == lw::kClose) {
    SoundPlay(kCloseSound, 0, 0, 0, -1, 0);
    CloseLogBook();
    return;
  }
  // With two fish, kFirstEntry + 0 and + 1 are accepted and + 2 is not.
  if (id >= lw::kFirstEntry && id < lw::kFirstEntry + uint32_t(s.list.entries.size())) {
    s.selected = int(id - lw::kFirstEntry);
    Redraw();
    return;
  }
  if (id == lw::kRelease && s.selected < int(s.list.entries.size())) {
    // The list is not rebuilt here; its fish pointers need a LogBookChanged before their next use.
    ReleaseFromLiveWell(*s.list.entries[size_t(s.selected)].fish);
    if (LiveWellCount() == 0) CloseLogBook();
  }
}
