/*
 * Runs the toolbox's window layer on a headless window system. Tests inject host events, Frame
 * pumps the queue and latches the input, and the latched state is then compared. TBWindow is
 * reached through static calls, so its state outlives a test, and the fixture resets it before and
 * after. Further tests cover cursors, dialogs, buffers, hit testing, waiting and quitting. The
 * last one swaps in a host subclass that wakes a paused game.
 */
#include "toolbox/ui/tb_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_interface.h"

using namespace plat;

namespace {

class TBWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    host_ = &system_->Host();
    TBWindow::Reset();
    main_ = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0);
    ASSERT_NE(main_, kNoWindow);
    child_ = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 100);
    ASSERT_NE(child_, kNoWindow);
    // Takes the messages left by the two creations off the queue, so that a test's first Frame or
    // PeekMessage meets what the test itself caused.
    Drain();
  }
  void TearDown() override {
    system_.reset();
    TBWindow::Reset();
  }

  // Dispatches everything queued, as the frame's message pump would.
  void Drain() {
    Message m;
    while (PeekMessage(m, true)) {
      // WM_QUIT is taken off the queue without being dispatched, and messages behind it wait for
      // the next call.
      if (m.message == WM_QUIT) break;
      // A key press may post its character here; the loop then finds it in the same drain. The
      // Enter check below relies on this.
      TranslateMessage(m);
      DispatchMessage(m);
    }
  }
  // The point is in screen coordinates. Presses with the default point fall on the same spot, as a
  // double-click needs.
  void Press(bool down, int x = 300, int y = 300) {
    HostEvent e;
    e.kind = HostEvent::Kind::kMouseButton;
    e.down = down;
    e.x = x;
    e.y = y;
    host_->Inject(e);
  }
  void Key(uint16_t key, bool down, bool repeat = false) {
    HostEvent e;
    e.kind = HostEvent::Kind::kKey;
    e.key = key;
    e.down = down;
    e.repeat = repeat;
    host_->Inject(e);
  }
  // Draining must come first: the window procedures fill the live input, and LatchInput then makes
  // it the frame's input. Latched the other way round, events would show one frame late.
  uint8_t Frame() {
    Drain();
    TBWindow::LatchInput();
    return TBWindow::Input().left;
  }

  std::unique_ptr<HeadlessWindowSystem> system_;
  // Borrowed from system_, so it is good only until TearDown resets that.
  HeadlessHost* host_ = nullptr;
  WindowHandle main_ = kNoWindow;
  WindowHandle child_ = kNoWindow;
};

TEST_F(TBWindowTest, ButtonStatesAcrossFrames) {
  // Held for three frames: 3, 9, 9; then released: 0.
  Press(true);
  EXPECT_EQ(Frame(), 3);
  EXPECT_EQ(Frame(), 9);
  EXPECT_EQ(Frame(), 9);
  Press(false);
  EXPECT_EQ(Frame(), 0);
  // Pressed and released between two latches: 2, then 0 (well after the last press, so it is
  // not a double-click).
  host_->SetTick(GetTick() + 1000);
  Press(true);
  Press(false);
  // The button is up again by the latch, yet the press is not lost: 2 reports it for one frame and
  // the next latch clears it.
  EXPECT_EQ(Frame(), 2);
  EXPECT_EQ(Frame(), 0);
  // A double-click released in the same frame leaves 4.
  host_->SetTick(GetTick() + 1000);
  // No tick is set between the two presses, so the second counts as the double-click of the first,
  // and the final release does not wipe it out.
  Press(true);
  Press(false);
  Press(true);
  Press(false);
  EXPECT_EQ(Frame(), kTBButtonDouble);
}

TEST_F(TBWindowTest, PointerAndClickLandInMainClientCoordinatesWithoutBuffers) {
  Press(true, 300, 320);
  Press(false, 300, 320);
  Frame();
  // Converted by the window system rather than written as numbers, so the check does not depend on
  // the size of the border and caption.
  const TBPoint client = ScreenToClient(main_, {300, 320});
  EXPECT_EQ(TBWindow::Input().x, client.x);
  EXPECT_EQ(TBWindow::Input().y, client.y);
  EXPECT_EQ(TBWindow::Input().click, 1);
  EXPECT_EQ(TBWindow::Input().click_y, client.y);
  Frame();
  // A click lasts one latch; a frame without a new press must not see it again.
  EXPECT_EQ(TBWindow::Input().click, 0);
}

TEST_F(TBWindowTest, KeyWordTakesFirstPressAndIgnoresAutoRepeat) {
  // Key messages go to the window with the focus, so without this the presses would not reach the
  // main window.
  SetFocus(main_);
  Key('A', true);
  HostEvent ch;
  ch.kind = HostEvent::Kind::kChar;
  ch.character = 'a';
  host_->Inject(ch);
  Frame();
  EXPECT_EQ(TBWindow::Input().virtual_key, 'A');
  EXPECT_EQ(TBWindow::Input().character, 'a');
  EXPECT_EQ(TBWindow::Input().any_input, 1);
  Key('A', true, true);  // the key repeats
  Frame();
  EXPECT_EQ(TBWindow::Input().virtual_key, 0);
  // A repeat does not even count as input, so holding a key down cannot pass for fresh activity.
  EXPECT_EQ(TBWindow::Input().any_input, 0);
  Key('A', false);
  Key(VK_RETURN, true);  // Enter's character comes from the translation
  Frame();
  EXPECT_EQ(TBWindow::Input().virtual_key, VK_RETURN);
  EXPECT_EQ(TBWindow::Input().character, '\r');
}

TEST_F(TBWindowTest, CursorRequestsKeepTheHighestPriorityUntilApplied) {
  // A result of 2 means the request was recorded, 1 that it was not. Recording changes nothing on
  // the screen until kTBCursorPending applies it: here 5 is recorded, 3 loses to it, and the
  // second 5 replaces the first.
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorWait, 5), 2);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorArrow, 3), 1);  // lower priority loses
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorNone, 5), 2);   // equal priority wins
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorPending, -1), 1);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorQuery, 0), kTBCursorNone);
  EXPECT_EQ(host_->Cursor(), CursorShape::kNone);
  // Hiding the pointer also captures the mouse for the main window; giving the pointer back lets
  // it go.
  EXPECT_EQ(GetCapture(), main_);
  // After applying, any priority records again; id 0 gives the pointer back.
  EXPECT_EQ(TBWindow::RequestCursor(0, 0), 2);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorPending, -1), 1);
  EXPECT_EQ(GetCapture(), kNoWindow);
  EXPECT_EQ(host_->Cursor(), CursorShape::kArrow);
  // A numbered cursor shows the arrow: the program has no cursor pictures of its own.
  TBWindow::RequestCursor(kTBCursorNone, 1);
  TBWindow::RequestCursor(kTBCursorPending, -1);
  // The pointer was hidden just before, so the arrow found below must come from this request and
  // is not a leftover.
  TBWindow::RequestCursor(42, 1);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorPending, -1), 1);
  EXPECT_EQ(TBWindow::RequestCursor(kTBCursorQuery, 0), 42);
  EXPECT_EQ(host_->Cursor(), CursorShape::kArrow);
}

TEST_F(TBWindowTest, ABufferDialogStandsWhereAskedEndsFromItsStartAndLeavesTheBufferToItsOwner) {
  const struct {
    int left, top, x, y;
  } cases[] = {
      {300, 100, 300, 100},
      {kTBCentre, kTBCentre, (1024 - 120) / 2, (768 - 60) / 2},
      {kTBCentre, 100, (1024 - 120) / 2, 100},
  };
  // Static because Dialog::Proc is a plain function and cannot capture the test's locals.
  static TBPoint where;
  struct Dialog {
    static LResult Proc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
      const LResult r = TBWindow::ProcessDialog(w, m, wp, lp);
      if (m == WM_INITDIALOG) {
        where = ClientToScreen(w, {0, 0});
        // Ending during WM_INITDIALOG means no input is needed to close the dialog; the 5 comes
        // back as the result of DialogFromBuffer.
        EndDialog(w, 5);
      }
      return r;
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    TBWinBuffer buffer(120, 60, true, 8);
    TBInterface descriptor;
    descriptor.SetId(51700);
    descriptor.SetBuffer(&buffer);
    // The top is passed before the left, the reverse of the order in the table. For the centred
    // case a 120 x 60 buffer on the 1024 x 768 screen lands at 452, 354.
    EXPECT_EQ(TBWindow::DialogFromBuffer(&descriptor, Dialog::Proc, WS_POPUP, c.top, c.left), 5);
    EXPECT_EQ(where.x, c.x);
    EXPECT_EQ(where.y, c.y);
    EXPECT_EQ(TBWindow::ModalDialog(), kNoWindow);
    // Still the caller's, and alive: it goes at the end of the scope, once.
    EXPECT_EQ(buffer.Window(), kNoWindow);
    EXPECT_EQ(descriptor.Buffer(), &buffer);
  }
}

TEST_F(TBWindowTest, ADeletedBufferLeavesNoHotspotInterfaceOrInputPointingAtIt) {
  auto buffer = std::make_unique<TBWinBuffer>(child_, 8, true);
  TBHotspot hotspot;
  hotspot.group = 7000;
  hotspot.buffer = buffer.get();
  ASSERT_EQ(RegisterHotspot(&hotspot), 1);
  TBInterface itf;
  itf.SetId(7000);
  itf.SetBuffer(buffer.get());
  Press(true, 200, 200);
  Frame();
  ASSERT_EQ(TBWindow::Input().buffer, buffer.get());
  // The window's end takes the buffer made for it along.
  TBWindow::Destroy(child_);
  EXPECT_EQ(FindWindowBuffer(child_), nullptr);
  // The buffer died with its window, so the pointer is let go without a delete; reset here would
  // free it twice.
  buffer.release();
  EXPECT_EQ(hotspot.buffer, nullptr);
  EXPECT_EQ(itf.Buffer(), nullptr);
  EXPECT_EQ(TBWindow::Input().buffer, nullptr);
  EXPECT_EQ(TBWindow::LiveInput().click_buffer, nullptr);
  // The registered hotspot is a local variable, so its registration must go before the test
  // returns and the address dies.
  ResetHotspots();
}

// The result is the new offset, not the step: 100 - 16 gives 84, 10 - 50 stops at 0, and 0 +
// 777777 stops at the range, 300.
TEST(TBScrollOffset, ClampsToTheRange) {
  struct Case {
    int current, delta, range, expected;
  } cases[] = {
      {0, 777777, 300, 300},  // to the bottom: buffer height - client height
      {100, -16, 300, 84},    {10, -50, 300, 0}, {0, 50, -20, 0},  // a negative range scrolls nothing
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TBScrollOffset(c.current, c.delta, c.range), c.expected) << c.current << " " << c.delta;
}

TEST_F(TBWindowTest, OnlyAWindowWithASystemMenuHasACloseBox) {
  const WindowHandle popup = TBWindow::CreateChild("Pop", nullptr, WS_CAPTION | WS_BORDER, 100, 200, 50, 50);
  const TBRect r = GetWindowRect(popup);
  // The popup's rectangle is counted from the main window's client area, while WM_NCHITTEST takes
  // screen coordinates, so the client origin is added.
  const TBPoint origin = ClientToScreen(main_, {0, 0});
  // The top-right corner of the caption, where a close box would be.
  const TBPoint corner{origin.x + r.Right() - 8, origin.y + r.y + 8};
  EXPECT_NE(SendMessage(popup, WM_NCHITTEST, 0, MakeLParam(corner.x, corner.y)), HTCLOSE);
  // Point and window stay the same; only the style changes, so it alone decides the second answer.
  SetWindowStyle(popup, GetWindowStyle(popup) | WS_SYSMENU);
  EXPECT_EQ(SendMessage(popup, WM_NCHITTEST, 0, MakeLParam(corner.x, corner.y)), HTCLOSE);
}

TEST_F(TBWindowTest, WaitReturnsAtTheDeadlineAndLeavesQuitForTheOuterLoop) {
  const uint32_t start = GetTick();
  EXPECT_EQ(TBWindow::Wait(100, false), 1);
  // Unsigned subtraction read as signed stays right when the tick counter wraps during the wait.
  EXPECT_GE(int32_t(GetTick() - start), 100);
  PostQuitMessage(7);
  EXPECT_EQ(TBWindow::Wait(100, false), 0);
  EXPECT_EQ(TBWindow::ExitCode(), 7);
  Message m;
  // Wait returned 0 because of the quit but left the message in the queue, so an outer loop still
  // finds it, exit code included.
  ASSERT_TRUE(PeekMessage(m, true));
  EXPECT_EQ(m.message, uint32_t(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
}

TEST_F(TBWindowTest, ChildCreationNeedsAParentAndDestroyingTheParentPostsQuit) {
  DestroyWindow(main_);
  EXPECT_EQ(TBWindow::MainWindow(), kNoWindow);
  Message m;
  ASSERT_TRUE(PeekMessage(m, true));
  EXPECT_EQ(m.message, uint32_t(WM_QUIT));
  EXPECT_EQ(TBWindow::CreateChild("", nullptr, 0, 10, 10, 0, 0), kNoWindow);
}

TEST_F(TBWindowTest, PrivateRequestsReturnTheirArgument) {
  // The answer is the last argument, 1234, not the 2000 before it.
  EXPECT_EQ(SendMessage(main_, kTBMsgRequest, 2000, 1234), 1234);
  EXPECT_EQ(SendMessage(main_, kTBMsgModelessForward, 0, 0), 0);  // no modeless dialog
}

}  // namespace

namespace {

// While the game sleeps in the background (the only long waits for events): a message posted on
// the first long wait, the focus back on the third.
class WakingHost : public HeadlessHost {
 public:
  WakingHost() : HeadlessHost(Script{}) {}
  void PollEvents(std::vector<HostEvent>& out, int wait_ms) override {
    if (!ApplicationActive() && wait_ms >= 100) {
      // The post must wake the sleeper without ending the pause. The second long wait does
      // nothing, which shows that the game went back to sleep after handling the message.
      if (++long_waits == 1) PostMessage(TBWindow::MainWindow(), WM_USER, 0, 0);
      if (long_waits == 3) {
        HostEvent e;
        e.kind = HostEvent::Kind::kFocus;
        e.down = true;
        // Injected before the base class polls, so the focus arrives within this third wait; a
        // fourth would break the count the test expects.
        Inject(e);
      }
    }
    HeadlessHost::PollEvents(out, wait_ms);
  }
  int long_waits = 0;
};

int g_user_messages = 0;
LResult CountingUserMessages(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  if (m == WM_USER) ++g_user_messages;
  return TBWindow::ProcessParent(w, m, wp, lp);
}

TEST(TBWindowPauseTest, AsleepInTheBackgroundTheGameStillHandlesMessagesAndWakesWithTheFocus) {
  auto owned = std::make_unique<WakingHost>();
  // Ownership moves to the window system on the next line; this pointer stays usable until
  // StopWindowSystem.
  WakingHost* host = owned.get();
  ASSERT_TRUE(StartWindowSystem(std::move(owned), 1024, 768));
  TBWindow::Reset();
  ASSERT_NE(TBWindow::CreateParent("Test", CountingUserMessages, 0xCF0000, 0, 0, 0, 0), kNoWindow);
  g_user_messages = 0;
  HostEvent lost;
  lost.kind = HostEvent::Kind::kFocus;
  lost.down = false;
  host->Inject(lost);
  // Although 100 is asked for, the wait outlasts the background sleep and returns 1 only once the
  // focus is back.
  EXPECT_EQ(TBWindow::Wait(100, true), 1);
  EXPECT_TRUE(ApplicationActive());
  EXPECT_EQ(host->long_waits, 3);
  EXPECT_EQ(g_user_messages, 1);
  StopWindowSystem();
  TBWindow::Reset();
}

}  // namespace
