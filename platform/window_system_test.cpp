/*
 * Runs the window system on a headless host and checks which window gets which message. Input
 * comes as injected host events or as messages posted straight to a window. The fixture's windows
 * record what they receive in one shared list, which the pump helper empties, refills by
 * dispatching and filters by kind. Modal loops block the test, so whatever ends one is queued
 * beforehand or comes from a window procedure.
 */
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_test_support.h"
#include "platform/menu.h"

namespace plat {
namespace {

std::vector<Message> g_seen;

// Records before calling on, so a message sent by the default processing lands after the one that
// caused it.
LResult Recording(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  g_seen.push_back({w, m, wp, lp, 0});
  return DefWindowProc(w, m, wp, lp);
}

class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(system_.Started());
    g_seen.clear();
    WindowCreate main;
    main.kind = WindowKind::kMain;
    main.title = "Main";
    main.proc = Recording;
    main.style = WS_VISIBLE;
    main_ = CreateWindow(main);
    ASSERT_NE(main_, kNoWindow);
  }
  void TearDown() override { ClearMenuBar(); }

  WindowHandle Child(const TBRect& client, WindowHandle parent, uint32_t style = WS_VISIBLE) {
    WindowCreate c;
    c.kind = WindowKind::kChild;
    c.proc = Recording;
    c.style = style;
    c.client = client;
    c.parent = parent;
    return CreateWindow(c);
  }
  WindowHandle Owned(const TBRect& client, bool no_activate) {
    WindowCreate c;
    c.kind = WindowKind::kOwned;
    c.proc = Recording;
    c.style = WS_VISIBLE | WS_POPUP;
    c.client = client;
    c.parent = main_;
    c.no_activate = no_activate;
    return CreateWindow(c);
  }
  // Dispatches what is queued and returns the messages of one kind that arrived.
  std::vector<Message> Pump(uint32_t kind) {
    // What windows received before this call, such as their creation messages, is dropped; what is
    // sent while dispatching counts. A WM_QUIT that ends the loop has already been taken off the
    // queue.
    g_seen.clear();
    Message m;
    while (PeekMessage(m, true) && m.message != WM_QUIT) {
      TranslateMessage(m);
      DispatchMessage(m);
    }
    std::vector<Message> found;
    for (const Message& s : g_seen) {
      if (s.message == kind) found.push_back(s);
    }
    return found;
  }
  void Inject(HostEvent e) { system_.Host().Inject(e); }
  void Click(int x, int y) {
    HostEvent e;
    e.kind = HostEvent::Kind::kMouseButton;
    e.x = x;
    e.y = y;
    e.down = true;
    Inject(e);
    e.down = false;
    Inject(e);
  }
  void Key(uint16_t key, uint8_t modifiers, uint8_t character = 0) {
    HostEvent e;
    e.kind = HostEvent::Kind::kKey;
    e.key = key;
    e.modifiers = modifiers;
    e.down = true;
    Inject(e);
    if (character) {
      HostEvent c;
      c.kind = HostEvent::Kind::kChar;
      c.character = character;
      c.modifiers = modifiers;
      Inject(c);
    }
    e.down = false;
    Inject(e);
  }

  HeadlessWindowSystem system_;
  WindowHandle main_ = kNoWindow;
};

TEST_F(WindowSystemTest, ClicksGoToTheTopmostChildUnderThePointerInItsCoordinates) {
  const WindowHandle lower = Child({100, 100, 200, 200}, main_);
  const WindowHandle upper = Child({150, 150, 200, 200}, main_);
  // The point lies in both children, so only the z-order decides. In the upper one it is 160 - 150
  // = 10 across and 170 - 150 = 20 down.
  const TBPoint screen = ClientToScreen(main_, {160, 170});
  EXPECT_EQ(WindowFromPoint(screen), upper);
  Click(screen.x, screen.y);
  std::vector<Message> downs = Pump(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, upper);
  EXPECT_EQ(LowWord(downs[0].lParam), 10);
  EXPECT_EQ(HighWord(downs[0].lParam), 20);
  // Brought to the top, the lower child takes the next click there.
  BringWindowToTop(lower);
  Click(screen.x, screen.y);
  downs = Pump(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, lower);
}

TEST_F(WindowSystemTest, AWindowOpeningUnderAPointerAtRestIsToldWhereItIs) {
  const TBPoint screen = ClientToScreen(main_, {60, 60});
  HostEvent move;
  move.kind = HostEvent::Kind::kMouseMove;
  move.x = screen.x;
  move.y = screen.y;
  Inject(move);
  // Takes the injected move off first, so a later WM_MOUSEMOVE can only come from a change of the
  // window under the resting pointer. The cover starts at 40, which puts 60 at 20 inside it.
  ASSERT_EQ(Pump(WM_MOUSEMOVE).size(), 1u);
  const WindowHandle cover = Child({40, 40, 100, 100}, main_);
  std::vector<Message> moves = Pump(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, cover);
  EXPECT_EQ(LowWord(moves[0].lParam), 20);
  EXPECT_TRUE(Pump(WM_MOUSEMOVE).empty()) << "only once";
  DestroyWindow(cover);
  moves = Pump(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, main_);
}

TEST_F(WindowSystemTest, OwnedWindowsActivateUnlessTheyNeverDo) {
  const WindowHandle bubble = Owned({10, 10, 50, 20}, true);
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetTopWindow(kNoWindow), bubble);  // shown above, all the same
  const WindowHandle dialog = Owned({100, 100, 200, 100}, false);
  EXPECT_EQ(GetActiveWindow(), dialog);
  // The bubble is still open here, yet activation goes back to the main window and not to it.
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(WindowSystemTest, PaintComesWhenNothingElseIsQueuedAndOnlyOnce) {
  const WindowHandle child = Child({0, 0, 50, 50}, main_);
  Pump(WM_PAINT);
  // Invalidated before the post, so WM_USER coming out first shows that painting yields to queued
  // messages whatever the order of these calls.
  InvalidateRect(child, nullptr, false);
  PostMessage(child, WM_USER, 1, 0);
  Message m;
  ASSERT_TRUE(PeekMessage(m, true));
  EXPECT_EQ(m.message, uint32_t(WM_USER));
  ASSERT_TRUE(PeekMessage(m, true));
  EXPECT_EQ(m.message, uint32_t(WM_PAINT));
  DispatchMessage(m);
  EXPECT_FALSE(PeekMessage(m, true));
}

TEST_F(WindowSystemTest, AModalLoopReturnsItsResultOrLeavesQuitForTheOuterLoop) {
  const WindowHandle dialog = Owned({100, 100, 200, 100}, false);
  // Queued first, because RunModal returns only once something calls EndModal or a quit arrives.
  // The procedure is swapped before the loop dispatches this message, so Ender receives it.
  PostMessage(dialog, WM_USER, 0, 0);
  struct Ender {
    static LResult Proc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
      if (m == WM_USER) EndModal(w, 42);
      return DefWindowProc(w, m, wp, lp);
    }
  };
  SetWindowProc(dialog, Ender::Proc);
  EXPECT_EQ(RunModal(dialog), 42);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(main_));

  const WindowHandle second = Owned({100, 100, 200, 100}, false);
  // The quit already waits when the loop begins; RunModal posts it again, so the peek below still
  // finds it with its code 5.
  PostQuitMessage(5);
  EXPECT_EQ(RunModal(second), -1);
  Message m;
  ASSERT_TRUE(PeekMessage(m, true));
  EXPECT_EQ(m.message, uint32_t(WM_QUIT));
  EXPECT_EQ(m.wParam, 5u);
}

TEST_F(WindowSystemTest, EndDialogWhileTheDialogStartsEndsItBeforeItShows) {
  struct Starter {
    static LResult Proc(WindowHandle w, uint32_t m, WParam, LParam) {
      // Starter does nothing on later messages, so the 7 given here has to be kept from
      // WM_INITDIALOG until DialogBox returns it.
      if (m == WM_INITDIALOG) EndDialog(w, 7);
      return 0;
    }
  };
  DialogCreate create;
  create.client = {100, 100, 200, 100};
  create.owner = main_;
  EXPECT_EQ(DialogBox(create, Starter::Proc, 0), 7);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(WindowSystemTest, TheCloseBoxEndsTheOpenDialogsAndThenClosesTheMainWindow) {
  // A dialog over a dialog: the close box ends both as a quit would, and the main window is
  // asked to close once it takes input again.
  static WindowHandle inner = kNoWindow;
  // Static, because member functions of a local class can't use the test's automatic variables.
  // Starting at 0 keeps it distinct from the expected -1.
  static intptr_t inner_result = 0;
  static HeadlessHost* host = nullptr;
  host = &system_.Host();
  struct Outer {
    static LResult Proc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
      if (m != WM_USER) return DefWindowProc(w, m, wp, lp);
      WindowCreate c;
      c.kind = WindowKind::kOwned;
      c.proc = DefWindowProc;
      c.style = WS_VISIBLE | WS_POPUP;
      c.client = {150, 150, 100, 50};
      c.parent = w;
      inner = CreateWindow(c);
      HostEvent close;
      close.kind = HostEvent::Kind::kClose;
      // Injected while the outer loop is dispatching WM_USER, so the inner loop meets the close
      // first. It returns -1, Proc returns, and then the outer loop ends with -1 too.
      host->Inject(close);
      inner_result = RunModal(inner);
      return 0;
    }
  };
  const WindowHandle outer = Owned({100, 100, 300, 200}, false);
  SetWindowProc(outer, Outer::Proc);
  PostMessage(outer, WM_USER, 0, 0);
  EXPECT_EQ(RunModal(outer), -1);
  EXPECT_EQ(inner_result, -1);
  EXPECT_FALSE(IsWindow(inner));
  // A single WM_CLOSE arrives although the close ended two loops, and DefWindowProc answers it by
  // destroying the main window.
  EXPECT_EQ(Pump(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(main_));
}

TEST_F(WindowSystemTest, AModalLoopBegunWhileACloseWaitsEndsAtOnce) {
  EnableWindow(main_, false);
  HostEvent close;
  close.kind = HostEvent::Kind::kClose;
  Inject(close);
  EXPECT_EQ(Pump(WM_CLOSE).size(), 0u);  // the main window takes no input
  // The close was held back, not dropped. The dialog's loop runs before the main window is pumped
  // again, so it meets the waiting close first.
  EnableWindow(main_, true);
  const WindowHandle dialog = Owned({100, 100, 200, 100}, false);
  EXPECT_EQ(RunModal(dialog), -1);
  EXPECT_EQ(Pump(WM_CLOSE).size(), 1u);
}

TEST_F(WindowSystemTest, MenusOpenByMnemonicAndSendTheirCommand) {
  MenuItem exit;
  exit.id = 512;
  exit.text = "E&xit";
  MenuItem file;
  file.text = "&File";
  file.items = {exit};
  SetMenuBar({file}, {{'Q', kAccelControl, 512}});
  // Alt+F opens File (the menu is in place before the next key is read), X chooses Exit.
  Key(VK_MENU, 2);
  Key('F', 2, 'f');
  Key('X', 0, 'x');
  std::vector<Message> commands = Pump(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 512u);
  // The accelerator sends it too, marked as one.
  Key('Q', 1);
  Message m;
  // In the loop below TranslateAccelerator stands left of the || so that it sees every message,
  // even after one was translated.
  bool translated = false;
  g_seen.clear();
  while (PeekMessage(m, true)) translated = TranslateAccelerator(main_, m) || translated;
  EXPECT_TRUE(translated);
  ASSERT_FALSE(g_seen.empty());
  // Bit 16 marks the accelerator: 512 + 65536 = 66048, where the menu choice above gave plain 512.
  EXPECT_EQ(g_seen.back().wParam, 512u | (1u << 16));
}

}  // namespace
}  // namespace plat
