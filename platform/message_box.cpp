// Plain message boxes: a caption, an icon, the text and a row of buttons, run as a modal window.
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/window_internal.h"

namespace plat {

using namespace internal;

namespace {

// Every size here is in pixels; MessageBox sizes the window from the same constants that
// ButtonRect and DrawIcon place things with, so a change moves both together.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kGap = 8;
constexpr int kMargin = 14;
constexpr int kIconSize = 32;
// The limit for a wrapped line. A single word wider than this is kept whole, so a line can still
// exceed it.
constexpr int kMaxTextWidth = 420;

// State of one box. It lives on the stack of its MessageBox call, and g_open points to it until
// that call returns.
struct Box {
  WindowHandle window = kNoWindow;
  std::vector<std::string> lines;
  std::vector<int> buttons;  // result ids, left to right
  uint32_t icon = 0;
  // An index into buttons, not a result id.
  int focused = 0;
  // Index of the button held down by the mouse, -1 when there is none.
  int pressed = -1;
  TBRect text_area;
};

// Nothing here is owned. BoxProc gets just a window handle, so BoxOf searches this list for the
// state behind it.
std::vector<Box*> g_open;  // innermost last

// Unlisted button codes fall back to a lone OK, so the result is never empty; buttons.front() and
// the focus arithmetic in BoxProc rely on that.
std::vector<int> ButtonsFor(uint32_t flags) {
  switch (flags & 0xF) {
    case kMbOkCancel: return {kIdOk, kIdCancel};
    case 2: return {3, 4, 5};  // abort, retry, ignore
    case kMbYesNoCancel: return {kIdYes, kIdNo, kIdCancel};
    case kMbYesNo: return {kIdYes, kIdNo};
    case 5: return {4, kIdCancel};  // retry, cancel
    default: return {kIdOk};
  }
}

// The ampersand marks the letter that WM_CHAR accepts for the button; OK and Cancel have none and
// are reached by other keys.
const char* ButtonLabel(int id) {
  switch (id) {
    case kIdOk: return "OK";
    case kIdCancel: return "Cancel";
    case 3: return "&Abort";
    case 4: return "&Retry";
    case 5: return "&Ignore";
    case kIdYes: return "&Yes";
    case kIdNo: return "&No";
    default: return "?";
  }
}

// Splits at newlines first, then fills each paragraph word by word. Empty text gives one empty
// line, and a trailing newline adds an empty line, because start may equal the text size.
std::vector<std::string> WrapText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    // Text with CR LF line ends leaves the CR at the end of the paragraph.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
      size_t word_end = paragraph.find(' ', pos);
      if (word_end == std::string::npos) word_end = paragraph.size();
      const std::string word = paragraph.substr(pos, word_end - pos);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // An empty line takes the word whatever its width, so no blank line is pushed ahead of an
      // overlong word.
      if (!line.empty() && TextWidth(candidate) > kMaxTextWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      pos = word_end + 1;
    }
    // Pushed even when empty, which keeps blank lines between paragraphs.
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Centres the row at the bottom of the client area. Two buttons make a row of 2 * 75 + 8 = 158; in
// a client 180 wide they start at x 11 and 94. Painting and hit testing both use this, so they
// agree.
TBRect ButtonRect(const Box& box, size_t index, const TBRect& client) {
  const int count = int(box.buttons.size());
  const int row = count * kButtonWidth + (count - 1) * kGap;
  return {(client.w - row) / 2 + int(index) * (kButtonWidth + kGap), client.h - kMargin - kButtonHeight, kButtonWidth,
          kButtonHeight};
}

// Takes the whole flags word and masks out the icon nibble itself.
void DrawIcon(Canvas& canvas, uint32_t icon, int x, int y) {
  const uint32_t kind = icon & 0xF0;
  if (!kind) return;
  const uint32_t fill = kind == kMbIconStop ? 0xD02020 : kind == kMbIconExclamation ? 0xF0C000 : 0x2050C0;
  const int r = kIconSize / 2;
  for (int dy = -r; dy < r; ++dy) {
    for (int dx = -r; dx < r; ++dx) {
      // The exclamation icon is a triangle: its top row satisfies the test for |dx| up to 1, its
      // bottom row across the full 32 pixels. The others are discs of radius 16.
      const bool inside = kind == kMbIconExclamation ? (dy + r >= 2 * std::abs(dx) - 2) : (dx * dx + dy * dy < r * r);
      if (inside) FillRect(canvas, {x + r + dx, y + r + dy, 1, 1}, fill);
    }
  }
  const char* mark = kind == kMbIconStop ? "X" : kind == kMbIconQuestion ? "?" : kind == kMbIconExclamation ? "!" : "i";
  const uint32_t ink = kind == kMbIconExclamation ? 0x000000 : 0xFFFFFF;
  DrawText(canvas, x + r - TextWidth(mark, UiFont::kBold) / 2, y + r - TextHeight(UiFont::kBold) / 2 + 2, mark, ink,
           UiFont::kBold);
}

// Draws into the window's own pixels and marks it dirty, so it also works outside WM_PAINT;
// BoxProc calls it straight after each change of focus or press.
void Paint(Box& box) {
  Window* w = Find(box.window);
  if (!w) return;
  const TBRect client = GetClientRect(box.window);
  Canvas canvas{w->pixels.data(), client.w, client.h, client};
  FillRect(canvas, client, ui_color::kFace);
  DrawIcon(canvas, box.icon, kMargin, kMargin);
  int y = box.text_area.y;
  for (const std::string& line : box.lines) {
    DrawText(canvas, box.text_area.x, y, line, ui_color::kText);
    y += TextHeight();
  }
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const TBRect r = ButtonRect(box, i, client);
    const bool pressed = box.pressed == int(i);
    FillRect(canvas, r, ui_color::kFace);
    if (int(i) == box.focused) FrameRect(canvas, r, ui_color::kDark);
    // The focused button has a dark frame, so its bevel moves in by one pixel to leave the frame
    // visible.
    DrawBevel(canvas, int(i) == box.focused ? TBRect{r.x + 1, r.y + 1, r.w - 2, r.h - 2} : r, !pressed, 2);
    const char* label = ButtonLabel(box.buttons[i]);
    // The label moves one pixel down and right with the sunken bevel.
    const int shift = pressed ? 1 : 0;
    DrawMnemonicText(canvas, r.x + (r.w - MnemonicTextWidth(label)) / 2 + shift,
                     r.y + (r.h - TextHeight()) / 2 + shift, label, ui_color::kText);
  }
  DirtyWindow(*w);
}

// Returns null for a message that arrives before MessageBox has stored the new handle, or after
// the box has left the list; BoxProc then uses the default handling.
Box* BoxOf(WindowHandle window) {
  for (Box* box : g_open) {
    if (box->window == window) return box;
  }
  return nullptr;
}

int ButtonAt(const Box& box, TBPoint client_point) {
  const TBRect client = GetClientRect(box.window);
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    if (ButtonRect(box, i, client).Contains(client_point.x, client_point.y)) return int(i);
  }
  return -1;
}

bool HasButton(const Box& box, int id) { return std::find(box.buttons.begin(), box.buttons.end(), id) != box.buttons.end(); }

LResult BoxProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  Box* box = BoxOf(window);
  if (!box) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      BeginPaint(window);
      Paint(*box);
      EndPaint(window);
      return 0;
    case WM_LBUTTONDOWN:
      // A press off the buttons stores -1, so the matching release chooses nothing.
      box->pressed = ButtonAt(*box, {LowWord(lParam), HighWord(lParam)});
      if (box->pressed >= 0) {
        box->focused = box->pressed;
        // Capture brings the release here even if the pointer has left the window.
        SetCapture(window);
      }
      Paint(*box);
      return 0;
    case WM_LBUTTONUP: {
      const int released = ButtonAt(*box, {LowWord(lParam), HighWord(lParam)});
      // Saved before the reset, because the repaint must show the button raised while the
      // comparison below still needs the old index.
      const int pressed = box->pressed;
      box->pressed = -1;
      ReleaseCapture();
      Paint(*box);
      // A click counts when press and release hit the same button; sliding off before release
      // cancels it.
      if (pressed >= 0 && released == pressed) EndModal(window, box->buttons[size_t(pressed)]);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_SPACE) {
        EndModal(window, box->buttons[size_t(box->focused)]);
      } else if (wParam == VK_ESCAPE) {
        // Escape means Cancel, or the sole button where there is no choice. A Yes/No box ignores
        // it.
        if (HasButton(*box, kIdCancel)) EndModal(window, kIdCancel);
        else if (box->buttons.size() == 1) EndModal(window, box->buttons[0]);
      } else if (wParam == VK_TAB || wParam == VK_RIGHT || wParam == VK_LEFT) {
        const int n = int(box->buttons.size());
        // Bit 4 is Shift, as Modifiers in the SDL host sets it.
        const bool back = wParam == VK_LEFT || (wParam == VK_TAB && (GetModifierFlags() & 4));
        // Adding n - 1 steps back without going negative: with three buttons, focus 0 becomes (0 +
        // 2) % 3 = 2.
        box->focused = (box->focused + (back ? n - 1 : 1)) % n;
        Paint(*box);
      }
      return 0;
    case WM_CHAR:
      for (size_t i = 0; i < box->buttons.size(); ++i) {
        const std::string label = ButtonLabel(box->buttons[i]);
        // The first test skips labels without a mnemonic. The typed character is lowered, so y and
        // Y both choose Yes.
        if (MnemonicOf(label) && MnemonicOf(label) == std::tolower(int(wParam))) EndModal(window, box->buttons[i]);
      }
      return 0;
    case WM_CLOSE:
      // Same rule as Escape. Returning 0 without the default handling keeps a Yes/No box open.
      if (HasButton(*box, kIdCancel)) EndModal(window, kIdCancel);
      else if (box->buttons.size() == 1) EndModal(window, box->buttons[0]);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int MessageBox(WindowHandle owner, const char* text, const char* caption, uint32_t flags) {
  const std::string body = text ? text : "";
  const std::string title = caption ? caption : "Error";
  std::vector<int> buttons = ButtonsFor(flags);
  Host* host = CurrentHost();
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    return buttons.front();
  }
  // A host may answer without any box being drawn; a negative value means it has no answer and the
  // box must be shown.
  const int answer = host->AnswerMessageBox(body, title, flags);
  if (answer >= 0) return answer;

  Box box;
  box.lines = WrapText(body);
  box.buttons = std::move(buttons);
  box.icon = flags;
  int text_width = 0;
  for (const std::string& line : box.lines) text_width = std::max(text_width, TextWidth(line));
  const int icon_space = (flags & 0xF0) ? kIconSize + kMargin : 0;
  const int text_height = int(box.lines.size()) * TextHeight();
  const int buttons_width = int(box.buttons.size()) * kButtonWidth + int(box.buttons.size() - 1) * kGap;
  // Three buttons need 3 * 75 + 2 * 8 + 28 = 269 pixels; a short text with one button gets the
  // minimum of 180.
  const int width = std::max(std::max(icon_space + text_width, buttons_width) + 2 * kMargin, 180);
  const int height = kMargin + std::max(text_height, icon_space ? kIconSize : 0) + kMargin + kButtonHeight + kMargin;
  // Text shorter than the icon is centred against it: a height of 16 beside the 32-pixel icon
  // starts at 14 + 8 = 22. Taller text starts at the margin.
  box.text_area = {kMargin + icon_space, kMargin + std::max(0, (icon_space ? kIconSize : 0) - text_height) / 2,
                   text_width, text_height};
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);

  WindowCreate create;
  create.kind = WindowKind::kOwned;
  create.class_name = "#32770";
  create.title = title;
  create.proc = BoxProc;
  create.style = WS_CAPTION | WS_SYSMENU;
  create.client = {(screen_w - width) / 2, (screen_h - height) / 2, width, height};
  // An owner that is no longer a window is replaced by the main window.
  create.parent = IsWindow(owner) ? owner : MainWindow();
  create.background = ui_color::kFace;
  g_open.push_back(&box);
  box.window = CreateWindow(create);
  if (!box.window) {
    // The list must not keep a pointer to this local box once the function returns.
    g_open.pop_back();
    return buttons.empty() ? kIdOk : box.buttons.front();
  }
  // The program may have hidden or changed the cursor, so the arrow is shown for the box and the
  // earlier shape put back afterwards.
  const CursorShape cursor = CurrentCursor();
  SetCursor(CursorShape::kArrow);
  Paint(box);
  const intptr_t result = RunModal(box.window);
  // Removed by address before box goes out of scope, or BoxOf would read a dead object.
  g_open.erase(std::find(g_open.begin(), g_open.end(), &box));
  SetCursor(cursor);
  // A quit that ended the box takes the box's safe answer.
  if (result < 0) return HasButton(box, kIdCancel) ? kIdCancel : HasButton(box, kIdNo) ? kIdNo : box.buttons.front();
  return int(result);
}

// Acts on the innermost box. The id is handed to EndModal as given, without a check against the
// row of buttons.
bool AnswerOpenMessageBox(int button) {
  if (g_open.empty()) return false;
  EndModal(g_open.back()->window, button);
  return true;
}

}  // namespace plat
