/*
 * Drives an edit control through a headless host and checks its text, selection, notifications and
 * pixels. Each test gets a fresh window system with a main window, a panel in it and the control
 * in the panel. The panel's procedure records what it is sent in g_seen, which a test clears
 * before the step it wants to judge. Type, Key and Mouse inject host events and then empty the
 * message queue, so their effects are in place when they return.
 */
#include "platform/edit_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"

namespace plat {
namespace {

constexpr uint16_t kId = 42;

struct Seen {
  uint32_t message;
  WParam wParam;
};
std::vector<Seen> g_seen;  // what the parent was sent
// Copied into the control's colour record only while g_answer_colors is set.
EditColors g_colors;
bool g_answer_colors = false;

// Stands in for a dialog: it records notifications and forwarded keys and swallows them. Colour
// requests are answered but not recorded, so repaints leave no trace in g_seen.
LResult ParentProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      g_seen.push_back({message, wParam});
      return 0;
    case WM_CTLCOLOREDIT:
      if (!g_answer_colors) return 0;
      *reinterpret_cast<EditColors*>(wParam) = g_colors;
      return 1;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

class EditControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<HeadlessHost>(Script{});
    // The window system takes over the host in the next step; this plain pointer stays behind for
    // injecting events.
    host_ = host.get();
    ASSERT_TRUE(StartWindowSystem(std::move(host), 800, 600));
    WindowCreate main;
    main.kind = WindowKind::kMain;
    main.class_name = "Main";
    main.proc = DefWindowProc;
    main.style = WS_VISIBLE;
    main_ = CreateWindow(main);
    WindowCreate child;
    child.class_name = "Panel";
    child.proc = ParentProc;
    child.style = WS_CHILD | WS_VISIBLE;
    child.client = {0, 0, 400, 200};
    child.parent = main_;
    parent_ = CreateWindow(child);
    edit_ = CreateEditControl(parent_, {20, 30, 200, 20}, WS_VISIBLE, kId, "");
    ASSERT_NE(edit_, kNoWindow);
    // Drops whatever was sent during creation, so that each test starts from an empty record.
    g_seen.clear();
    g_answer_colors = false;
  }
  void TearDown() override { StopWindowSystem(); }

  // Handles messages until the queue is empty or WM_QUIT comes. TranslateMessage turns key presses
  // into characters, which the Backspace, Tab, Enter and Escape tests need because Key injects
  // none itself.
  void Drain() {
    Message m;
    while (PeekMessage(m, true)) {
      if (m.message == WM_QUIT) break;
      TranslateMessage(m);
      DispatchMessage(m);
    }
  }
  // Injects characters alone, without key presses. The unsigned loop variable keeps "\xE9" at 233
  // instead of a negative value.
  void Type(std::string_view text) {
    for (unsigned char c : text) {
      HostEvent e;
      e.kind = HostEvent::Kind::kChar;
      e.character = c;
      host_->Inject(e);
    }
    Drain();
  }
  // A full press and release. The test cases pass 4 as the modifiers to hold Shift.
  void Key(uint16_t key, uint8_t modifiers = 0) {
    HostEvent e;
    e.kind = HostEvent::Kind::kKey;
    e.key = key;
    e.modifiers = modifiers;
    e.down = true;
    host_->Inject(e);
    e.down = false;
    host_->Inject(e);
    Drain();
  }
  // Takes a client x at a fixed height and converts it, since host events carry screen positions.
  // With dbl it adds a release and a second press, which leaves the button down: the caller still
  // has to release it.
  void Mouse(bool down, int client_x, bool dbl = false) {
    const TBPoint p = ClientToScreen(edit_, {client_x, 5});
    HostEvent e;
    e.kind = HostEvent::Kind::kMouseButton;
    e.x = p.x;
    e.y = p.y;
    e.down = down;
    host_->Inject(e);
    if (dbl) {
      e.down = false;
      host_->Inject(e);
      e.down = true;
      host_->Inject(e);
    }
    Drain();
  }
  // The notification codes in the order they came, leaving out forwarded keys and checking that
  // each carries the control's id.
  std::vector<uint16_t> Notifications() {
    std::vector<uint16_t> codes;
    for (const Seen& s : g_seen) {
      if (s.message == WM_COMMAND) {
        EXPECT_EQ(s.wParam & 0xFFFF, kId);
        codes.push_back(uint16_t(s.wParam >> 16));
      }
    }
    return codes;
  }
  // Pixels are stored row by row at the client width; x and y must lie inside the client area.
  uint32_t PixelAt(int x, int y) {
    const std::vector<uint32_t> pixels = ReadClientPixels(edit_);
    return pixels[size_t(y) * GetClientRect(edit_).w + x];
  }

  HeadlessHost* host_ = nullptr;
  WindowHandle main_ = kNoWindow;
  WindowHandle parent_ = kNoWindow;
  WindowHandle edit_ = kNoWindow;
};

using Codes = std::vector<uint16_t>;

TEST_F(EditControlTest, TypingNotifiesEachChangeAndStopsAtTheLimit) {
  SetFocus(edit_);
  EXPECT_EQ(Notifications(), (Codes{EN_SETFOCUS}));
  g_seen.clear();
  SetEditLimit(edit_, 4);
  Type("ab\xE9");  // 8-bit characters are typed as they are
  EXPECT_EQ(GetEditText(edit_), "ab\xE9");
  // One EN_UPDATE and EN_CHANGE pair for each of the three characters.
  EXPECT_EQ(Notifications(), (Codes{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  g_seen.clear();
  // Three of the four places are taken, so "c" fits and "d" is refused with EN_MAXTEXT.
  Type("cd");
  // The literal is split because c is a hex digit and would otherwise be read as part of the \xE9
  // escape.
  EXPECT_EQ(GetEditText(edit_), "ab\xE9" "c");
  EXPECT_EQ(Notifications(), (Codes{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
  g_seen.clear();
  SetEditText(edit_, "programmatic");  // cut to the limit, no notification
  EXPECT_EQ(GetEditText(edit_), "prog");
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(EditControlTest, EditingKeys) {
  // Anchor and caret are set apart so that a case can start from a backward selection, as the last
  // one does with 4 and 1.
  struct Case {
    const char* name;
    int anchor, caret;
    uint16_t key;
    uint8_t modifiers;
    const char* text;
    int start, end;  // the selection afterwards (the caret when equal)
  } cases[] = {
      {"left", 3, 3, VK_LEFT, 0, "hello", 2, 2},
      {"left at the start", 0, 0, VK_LEFT, 0, "hello", 0, 0},
      {"shift right extends", 1, 1, VK_RIGHT, 4, "hello", 1, 2},
      {"right collapses a selection to its end", 1, 3, VK_RIGHT, 0, "hello", 3, 3},
      {"left collapses a selection to its start", 1, 3, VK_LEFT, 0, "hello", 1, 1},
      {"home", 4, 4, VK_HOME, 0, "hello", 0, 0},
      {"shift end", 2, 2, VK_END, 4, "hello", 2, 5},
      {"delete", 1, 1, VK_DELETE, 0, "hllo", 1, 1},
      {"delete at the end", 5, 5, VK_DELETE, 0, "hello", 5, 5},
      {"delete a selection", 1, 4, VK_DELETE, 0, "ho", 1, 1},
      {"backspace", 2, 2, VK_BACK, 0, "hllo", 1, 1},
      {"backspace at the start", 0, 0, VK_BACK, 0, "hello", 0, 0},
      {"backspace a selection", 4, 1, VK_BACK, 0, "ho", 1, 1},
  };
  SetFocus(edit_);
  for (const Case& c : cases) {
    // Every case starts again from the same text, so none depends on the one before.
    SetEditText(edit_, "hello");
    SetEditSelection(edit_, c.anchor, c.caret);
    Key(c.key, c.modifiers);
    int start = 0, end = 0;
    GetEditSelection(edit_, start, end);
    EXPECT_EQ(GetEditText(edit_), c.text) << c.name;
    EXPECT_EQ(start, c.start) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
  SetEditText(edit_, "hello");
  SetEditSelection(edit_, 1, 4);
  Type("X");  // typing replaces the selection
  EXPECT_EQ(GetEditText(edit_), "hXo");
  // "ell" gives way to one character at position 1, so the caret ends at 1 + 1.
  EXPECT_EQ(GetEditCaret(edit_), 2);
}

TEST_F(EditControlTest, TabEnterAndEscapeGoOnToTheParent) {
  SetFocus(edit_);
  SetEditText(edit_, "name");
  g_seen.clear();
  for (uint16_t key : {VK_TAB, VK_RETURN, VK_ESCAPE}) Key(key);
  EXPECT_EQ(GetEditText(edit_), "name");
  std::vector<uint32_t> keys;
  for (const Seen& s : g_seen) {
    // Key releases are forwarded too but left out here; each key then shows as its press followed
    // by its character.
    if (s.message == WM_KEYDOWN || s.message == WM_CHAR) keys.push_back(uint32_t(s.wParam));
  }
  EXPECT_EQ(keys, (std::vector<uint32_t>{VK_TAB, '\t', VK_RETURN, '\r', VK_ESCAPE, 27}));
}

TEST_F(EditControlTest, ReadOnlyTextIsNotEdited) {
  SetEditText(edit_, "fixed");
  SetEditReadOnly(edit_, true);
  SetFocus(edit_);
  // Cleared after SetFocus because a read-only control still reports the focus.
  g_seen.clear();
  Type("x");
  Key(VK_BACK);
  Key(VK_HOME);
  EXPECT_EQ(GetEditText(edit_), "fixed");
  // The caret was at 5 after SetEditText; Home still moves it, as only changes to the text are
  // refused.
  EXPECT_EQ(GetEditCaret(edit_), 0);
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(EditControlTest, FocusComesWithAClickAndGoesWithDisablingOrAnotherActiveWindow) {
  SetEditText(edit_, "abcdef");
  // Client x 2 is where the text begins, so the click falls in the left half of "a" and gives
  // position 0.
  Mouse(true, 2);
  Mouse(false, 2);
  EXPECT_EQ(GetFocus(), edit_);
  EXPECT_EQ(GetEditCaret(edit_), 0);
  g_seen.clear();
  EnableWindow(edit_, false);
  // Disabling the focused control takes the focus away, and the parent hears of it as for any
  // other loss.
  EXPECT_EQ(GetFocus(), kNoWindow);
  EXPECT_EQ(Notifications(), (Codes{EN_KILLFOCUS}));
  EnableWindow(edit_, true);

  SetFocus(edit_);
  g_seen.clear();
  WindowCreate dialog;
  dialog.kind = WindowKind::kOwned;
  dialog.class_name = "Dialog";
  dialog.proc = DefWindowProc;
  dialog.style = WS_VISIBLE | WS_CAPTION;
  dialog.client = {100, 100, 100, 100};
  dialog.parent = main_;
  const WindowHandle box = CreateWindow(dialog);
  // Creating a visible owned window moves the focus to it without a SetFocus call.
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(Notifications(), (Codes{EN_KILLFOCUS}));
}

TEST_F(EditControlTest, ClicksPlaceTheCaretDragsSelectAndDoubleClicksSelectAll) {
  SetEditText(edit_, "abcdef");
  const TBRect format = GetEditFormatRect(edit_);
  const int after_c = format.x + TextWidth("abc");
  // The exact boundary between "c" and "d", which hits the left half of "d" and so gives position
  // 3.
  Mouse(true, after_c);
  EXPECT_EQ(GetEditCaret(edit_), 3);
  const TBPoint to = ClientToScreen(edit_, {format.x + TextWidth("abcde"), 5});
  HostEvent move;
  move.kind = HostEvent::Kind::kMouseMove;
  move.x = to.x;
  move.y = to.y;
  // Injected without draining: the Mouse call below handles the move first and then the release,
  // as in a real drag.
  host_->Inject(move);
  Mouse(false, format.x + TextWidth("abcde"));
  int start = 0, end = 0;
  GetEditSelection(edit_, start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  // The release must also give the mouse back.
  EXPECT_EQ(GetCapture(), kNoWindow);

  // A double-click on the first character must select all six, not just put the caret at 0.
  Mouse(true, format.x + 1, true);
  Mouse(false, format.x + 1);
  GetEditSelection(edit_, start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);
}

TEST_F(EditControlTest, ColoursComeFromTheParentAndTheCaretIsDrawnWhileFocused) {
  g_answer_colors = true;
  g_colors = {0x00FF00, 0x102030};
  SetEditText(edit_, "");
  const TBRect format = GetEditFormatRect(edit_);
  // The text is empty, so a point 20 pixels in shows plain background.
  EXPECT_EQ(PixelAt(format.x + 20, format.y + 2), 0x102030u);
  EXPECT_EQ(PixelAt(format.x, format.y + 2), 0x102030u);  // no caret without the focus
  SetFocus(edit_);
  // Empty text puts the caret in the first column, drawn in the parent's text colour.
  EXPECT_EQ(PixelAt(format.x, format.y + 2), 0x00FF00u);
  // The parent would still answer with its colours, so seeing the face colour shows that they were
  // not used.
  EnableWindow(edit_, false);  // disabled: the face colour, the parent is not asked
  EXPECT_EQ(PixelAt(format.x + 20, format.y + 2), ui_color::kFace);
}

TEST_F(EditControlTest, LongTextScrollsToKeepTheCaretInView) {
  SetFocus(edit_);
  Type(std::string(80, 'w'));
  const TBRect format = GetEditFormatRect(edit_);
  // The caret, at the end, is inside the visible part.
  int caret_column = -1;
  // The caret fills the whole line height, so its column has the text colour in the top row as
  // well as in the middle. The last such column is kept.
  for (int x = format.x; x < format.Right(); ++x) {
    if (PixelAt(x, format.y + format.h / 2) == ui_color::kText && PixelAt(x, format.y) == ui_color::kText) {
      caret_column = x;
    }
  }
  // Scrolling puts the caret in the last column, Right() - 1; the check allows two columns of
  // slack.
  EXPECT_GE(caret_column, format.Right() - 3);
  Key(VK_HOME);
  // Home scrolls back to 0, which brings the caret to the first column.
  EXPECT_EQ(PixelAt(format.x, format.y), ui_color::kText);
}

}  // namespace
}  // namespace plat
