/*
 * Implements a one-line text box as a child window whose state lives in a map keyed by window
 * handle. Messages reach EditProc, which turns keys, characters and mouse events into MoveCaret or
 * ReplaceSelection; both scroll the caret into view and repaint at once instead of waiting for
 * WM_PAINT. The public functions find the state by handle and do nothing, or return an empty
 * result, when the window has none. That state exists from CreateEditControl until WM_DESTROY.
 */
#include "platform/edit_control.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/window_internal.h"

namespace plat {

using namespace internal;

namespace {

constexpr int kMargin = 2;  // between the client edge and the text

// Caret and anchor both stay within 0 and the text length, and either may be the larger. When they
// are equal nothing is selected.
struct Edit {
  std::string text;
  int limit = kEditDefaultLimit;
  int caret = 0;   // characters before the caret
  int anchor = 0;  // the other end of the selection
  int scroll = 0;  // pixels of text scrolled out at the left
  uint16_t id = 0;
  UiFont font = UiFont::kNormal;
  bool dragging = false;
};

// Built on first use. An Edit keeps its address until its entry is erased, so EditProc can hold a
// pointer while other controls come and go.
std::map<WindowHandle, std::unique_ptr<Edit>>& Edits() {
  static std::map<WindowHandle, std::unique_ptr<Edit>> edits;
  return edits;
}

Edit* EditOf(WindowHandle window) {
  auto it = Edits().find(window);
  return it == Edits().end() ? nullptr : it->second.get();
}

int Length(const Edit& e) { return int(e.text.size()); }
int SelectionStart(const Edit& e) { return std::min(e.caret, e.anchor); }
int SelectionEnd(const Edit& e) { return std::max(e.caret, e.anchor); }

// Measures the prefix as a whole, and caret, highlight and hit test all use it, so they agree on
// where a character starts.
int PrefixWidth(const Edit& e, int characters) {
  return TextWidth(std::string_view(e.text).substr(0, size_t(std::clamp(characters, 0, Length(e)))), e.font);
}

// One text line high whatever the client height, and never of negative width: a client 200 wide
// gives x 2 and width 196.
TBRect FormatRect(WindowHandle window, const Edit& e) {
  const TBRect client = GetClientRect(window);
  return {kMargin, 0, std::max(0, client.w - 2 * kMargin), TextHeight(e.font)};
}

// Scrolls so that the caret lies inside the format rectangle.
void KeepCaretInView(WindowHandle window, Edit& e) {
  const int width = FormatRect(window, e).w;
  const int caret_x = PrefixWidth(e, e.caret);
  // The caret is one pixel wide, hence the + 1. With width 100, scroll 0 and the caret at 130,
  // scroll becomes 31 and the caret shows in column 99, the last one. Moving back to 20 then sets
  // scroll to 20 and shows it in column 0.
  if (caret_x - e.scroll >= width) e.scroll = caret_x - width + 1;
  if (caret_x < e.scroll) e.scroll = caret_x;
  e.scroll = std::max(0, e.scroll);
}

void Paint(WindowHandle window, Edit& e) {
  Window* w = Find(window);
  if (!w) return;
  const TBRect client = GetClientRect(window);
  const bool enabled = IsWindowEnabled(window);
  EditColors colors;
  // A read-only control starts from the face colour but its parent may still change it; a disabled
  // one takes both colours from here and does not ask.
  if (!enabled || (GetWindowStyle(window) & ES_READONLY)) colors.background = ui_color::kFace;
  if (!enabled) colors.text = ui_color::kGrayText;
  else SendMessage(GetParent(window), WM_CTLCOLOREDIT, WParam(&colors), LParam(window));
  // The parent's handler may have destroyed or resized this window, so look it up again and check
  // that its pixels still cover the client area measured above.
  if (!(w = Find(window)) || w->pixels.size() < size_t(client.w) * size_t(client.h)) return;

  Canvas canvas{w->pixels.data(), client.w, client.h, client};
  FillRect(canvas, client, colors.background);
  const TBRect format = FormatRect(window, e);
  Canvas text = canvas;
  // Clipping to the format rectangle sideways keeps scrolled text out of the margins.
  text.clip = TBIntersect(client, {format.x, 0, format.w, client.h});
  const int x = format.x - e.scroll;
  const bool focused = GetFocus() == window;
  DrawText(text, x, format.y, e.text, colors.text, e.font);
  if (focused && SelectionStart(e) != SelectionEnd(e)) {
    const int from = x + PrefixWidth(e, SelectionStart(e));
    const int to = x + PrefixWidth(e, SelectionEnd(e));
    // The whole text is already drawn, so the highlight covers the selected part and those
    // characters are drawn again on top in their own colour.
    FillRect(text, {from, format.y, to - from, format.h}, ui_color::kHighlight);
    const std::string_view selected =
        std::string_view(e.text).substr(size_t(SelectionStart(e)), size_t(SelectionEnd(e) - SelectionStart(e)));
    DrawText(text, from, format.y, selected, ui_color::kHighlightText, e.font);
  }
  if (focused && enabled) FillRect(text, {x + PrefixWidth(e, e.caret), format.y, 1, format.h}, colors.text);
  DirtyWindow(*w);
}

// Sent, not posted: the parent has handled it when this returns. Id 42 with EN_CHANGE gives a
// wParam of 0x0300002A.
void Notify(WindowHandle window, const Edit& e, uint16_t code) {
  SendMessage(GetParent(window), WM_COMMAND, WParam(e.id) | (WParam(code) << 16), LParam(window));
}

// Moves the caret; with extend the selection grows from the anchor, else it collapses.
void MoveCaret(WindowHandle window, Edit& e, int to, bool extend) {
  // The clamp lets callers ask for one step before the start or past the end without checking
  // first.
  e.caret = std::clamp(to, 0, Length(e));
  if (!extend) e.anchor = e.caret;
  KeepCaretInView(window, e);
  Paint(window, e);
}

// Replaces the selection with the text, keeping to the limit. False when nothing changed.
bool ReplaceSelection(WindowHandle window, Edit& e, std::string_view typed) {
  // Checked before the limit, so a read-only control sends no EN_MAXTEXT either.
  if (GetWindowStyle(window) & ES_READONLY) return false;
  const int start = SelectionStart(e);
  const int end = SelectionEnd(e);
  // The selected characters are about to go, so they count as room: limit 4, text "abcd" and two
  // selected leave room for 2. Text that does not fit is refused whole, not cut.
  const int room = e.limit - (Length(e) - (end - start));
  if (int(typed.size()) > room) {
    Notify(window, e, EN_MAXTEXT);
    return false;
  }
  // Backspace at the start and Delete at the end arrive here with nothing to do, and must not
  // report a change.
  if (typed.empty() && start == end) return false;
  e.text.replace(size_t(start), size_t(end - start), typed);
  e.caret = e.anchor = start + int(typed.size());
  KeepCaretInView(window, e);
  // The text and caret are already new in both notifications; EN_UPDATE comes before the repaint
  // and EN_CHANGE after it.
  Notify(window, e, EN_UPDATE);
  Paint(window, e);
  Notify(window, e, EN_CHANGE);
  return true;
}

// Finds the caret position nearest to a client x. Each character is split at its middle: if the
// first is 8 pixels wide, text x 3 gives 0 and x 4 gives 1. Left of the text gives 0, past its end
// the length.
int CharacterAt(WindowHandle window, const Edit& e, int client_x) {
  const int x = client_x - FormatRect(window, e).x + e.scroll;
  int left = 0;
  for (int i = 0; i < Length(e); ++i) {
    const int width = PrefixWidth(e, i + 1) - left;
    if (x < left + width / 2) return i;
    left += width;
  }
  return Length(e);
}

// Tab, Enter and Escape have the same values as key codes and as characters (9, 13, 27), so one
// test serves key and character messages.
bool IsNavigationKey(WParam key) { return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE; }

bool Shift() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

void KeyDown(WindowHandle window, Edit& e, WParam key) {
  const bool extend = Shift();
  const bool selection = e.caret != e.anchor;
  switch (key) {
    case VK_LEFT:
      // Without Shift a selection collapses to its near edge instead of moving a step: from 1 to
      // 3, Left goes to 1 and Right to 3.
      MoveCaret(window, e, selection && !extend ? SelectionStart(e) : e.caret - 1, extend);
      break;
    case VK_RIGHT:
      MoveCaret(window, e, selection && !extend ? SelectionEnd(e) : e.caret + 1, extend);
      break;
    case VK_HOME:
      MoveCaret(window, e, 0, extend);
      break;
    case VK_END:
      MoveCaret(window, e, Length(e), extend);
      break;
    case VK_DELETE:
      // Selects the character after the caret so that it is removed like any selection; at the end
      // of the text the selection stays empty.
      if (!selection) e.anchor = std::min(e.caret + 1, Length(e));
      ReplaceSelection(window, e, {});
      break;
    default:
      break;
  }
}

// Backspace is handled here as character 8, not in KeyDown. The character is unsigned, so 0xE9
// counts as 233 and passes as printable.
void Character(WindowHandle window, Edit& e, uint8_t c) {
  if (c == 8) {
    if (e.caret == e.anchor) e.anchor = std::max(e.caret - 1, 0);
    ReplaceSelection(window, e, {});
  } else if (c >= 32 && c != 127) {
    const char typed = char(c);
    ReplaceSelection(window, e, std::string_view(&typed, 1));
  }
}

LResult EditProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  Edit* e = EditOf(window);
  // There is no state yet while CreateWindow runs, nor after WM_DESTROY.
  if (!e) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      BeginPaint(window);
      Paint(window, *e);
      EndPaint(window);
      return 0;
    case WM_SIZE:
    case WM_ENABLE:
      KeepCaretInView(window, *e);
      Paint(window, *e);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      e->dragging = false;
      // Highlight and caret are drawn only with the focus, so gaining or losing it needs a
      // repaint.
      Paint(window, *e);
      Notify(window, *e, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (IsNavigationKey(wParam)) return SendMessage(GetParent(window), message, wParam, lParam);
      if (message == WM_KEYDOWN) KeyDown(window, *e, wParam);
      if (message == WM_CHAR) Character(window, *e, uint8_t(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != window) SetFocus(window);
      // Moving the focus runs handlers of other windows, which may destroy this control, so its
      // state is looked up again.
      if (!(e = EditOf(window))) return 0;
      MoveCaret(window, *e, CharacterAt(window, *e, LowWord(lParam)), (wParam & MK_SHIFT) != 0);
      e->dragging = true;
      // The capture keeps mouse moves coming here when a drag leaves the control.
      SetCapture(window);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != window) SetFocus(window);
      SetEditSelection(window, 0, -1);
      return 0;
    case WM_MOUSEMOVE:
      // Extending leaves the anchor where the button went down.
      if (e->dragging) MoveCaret(window, *e, CharacterAt(window, *e, LowWord(lParam)), true);
      return 0;
    case WM_LBUTTONUP:
      if (e->dragging) {
        e->dragging = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    case WM_GETDLGCODE:
      return 0;
    case WM_DESTROY:
      Edits().erase(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

WindowHandle CreateEditControl(WindowHandle parent, const TBRect& rect, uint32_t style, uint16_t id,
                               std::string_view text) {
  if (!IsWindow(parent)) return kNoWindow;
  WindowCreate create;
  create.kind = WindowKind::kChild;
  create.class_name = kEditClassName;
  create.proc = EditProc;
  // Created hidden whatever the caller asked for; it is shown at the end, once its state and text
  // are in place.
  create.style = (style | WS_CHILD) & ~uint32_t(WS_VISIBLE);
  create.parent = parent;
  // The caller gives the outer rectangle but CreateWindow takes the client one, so the frame is
  // taken off, stopping at zero size.
  const Insets in = FrameInsets(create.style, true, false);
  create.client = {rect.x + in.left, rect.y + in.top, std::max(0, rect.w - in.left - in.right),
                   std::max(0, rect.h - in.top - in.bottom)};
  const WindowHandle window = CreateWindow(create);
  if (!window) return kNoWindow;
  auto edit = std::make_unique<Edit>();
  edit->id = id;
  // Must come before SetEditText, which ignores a window without state.
  Edits()[window] = std::move(edit);
  SetEditText(window, text);
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

bool IsEditControl(WindowHandle window) { return EditOf(window) != nullptr; }

uint16_t GetEditControlId(WindowHandle window) {
  const Edit* e = EditOf(window);
  return e ? e->id : 0;
}

std::string GetEditText(WindowHandle window) {
  const Edit* e = EditOf(window);
  return e ? e->text : std::string();
}

void SetEditText(WindowHandle window, std::string_view text) {
  Edit* e = EditOf(window);
  if (!e) return;
  e->text = std::string(text.substr(0, size_t(e->limit)));
  e->caret = e->anchor = Length(*e);
  e->scroll = 0;
  KeepCaretInView(window, *e);
  Paint(window, *e);
}

void SetEditLimit(WindowHandle window, int limit) {
  // Text already longer than a new limit is left as it is.
  if (Edit* e = EditOf(window)) e->limit = limit > 0 ? limit : kEditDefaultLimit;
}

int GetEditLimit(WindowHandle window) {
  const Edit* e = EditOf(window);
  return e ? e->limit : 0;
}

void SetEditSelection(WindowHandle window, int start, int end) {
  Edit* e = EditOf(window);
  if (!e) return;
  const int length = Length(*e);
  // The start may lie after the end, which makes a backward selection with the caret at its left.
  e->anchor = std::clamp(start, 0, length);
  e->caret = end < 0 ? length : std::clamp(end, 0, length);
  KeepCaretInView(window, *e);
  Paint(window, *e);
}

void GetEditSelection(WindowHandle window, int& start, int& end) {
  const Edit* e = EditOf(window);
  // Reported in ascending order, so the direction is lost; GetEditCaret tells which end the caret
  // is at.
  start = e ? SelectionStart(*e) : 0;
  end = e ? SelectionEnd(*e) : 0;
}

void SetEditReadOnly(WindowHandle window, bool read_only) {
  if (!EditOf(window)) return;
  const uint32_t style = GetWindowStyle(window) & ~uint32_t(WS_VISIBLE);
  SetWindowStyle(window, read_only ? style | ES_READONLY : style & ~ES_READONLY);
  Paint(window, *EditOf(window));
}

void SetEditFont(WindowHandle window, UiFont font) {
  Edit* e = EditOf(window);
  if (!e) return;
  e->font = font;
  // Another font changes every width, so the old scroll may no longer show the caret.
  KeepCaretInView(window, *e);
  Paint(window, *e);
}

TBRect GetEditFormatRect(WindowHandle window) {
  const Edit* e = EditOf(window);
  return e ? FormatRect(window, *e) : TBRect{};
}

int GetEditCaret(WindowHandle window) {
  const Edit* e = EditOf(window);
  return e ? e->caret : 0;
}

}  // namespace plat
