/*
 * Drives the help bubble frame by frame on a headless window system whose clock the tests move
 * themselves. The fixture writes a help table, builds a play window with three hotspots and starts
 * the bubble. Its tests inject pointer or button events, run frames so that the messages, the
 * latched input and the dispatcher carry them to the bubble's hotspot, then look at the resulting
 * window. The parsing test at the end needs none of this.
 */
#include "toolbox/ui/tb_help_bubble.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// A play window at (100, 100) of the main window's client area with two buttons, 1003 (with a
// help text) at (20, 20) and 1004 (with a three-line text) at (200, 20), and 1005 whose entry is
// cut short.
class HelpBubbleTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    // Has to exist before BubbleInit, which reads the table on its first counted call. Seven
    // characters precede each text; 1005 has only four in all, so it is left out of the loaded
    // texts.
    WriteFile("DESCRIPT.RES",
              " 1003: Go fishing.\r\n 1004: Go fishing.\\n\\n\r\n1005\r\n 1006: Not on screen.\r\n");
    auto host = std::make_unique<HeadlessHost>(Script{});
    host_ = host.get();
    ASSERT_TRUE(StartWindowSystem(std::move(host), 1024, 768));
    TBWindow::Reset();
    ASSERT_NE(TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0), kNoWindow);
    play_ = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 100);
    ASSERT_NE(play_, kNoWindow);
    buffer_ = new TBWinBuffer(play_, 8, true);  // the window owns it
    for (auto [button, id, x] : {std::tuple{&a_, 1003u, 20}, {&b_, 1004u, 200}, {&c_, 1005u, 400}}) {
      button->id = id;
      button->group = 1000;
      button->rect = {x, 20, 100, 30};
      button->buffer = buffer_;
      RegisterHotspot(button);
    }
    // BubbleInit takes a plain function pointer, so the lambda cannot capture and enabled_ has to
    // be static. It therefore outlives a test that turned it off, hence the reset before the first
    // frame.
    BubbleInit([] { return enabled_; });
    enabled_ = true;
    Frame(0);
  }
  void TearDown() override {
    // Goes first, since closing the bubble and releasing its font and texts need the window system
    // and the resources still there.
    BubbleExit();
    ResetHotspots();
    StopWindowSystem();
    TBWindow::Reset();
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }

  void Inject(HostEvent::Kind kind, TBPoint p, bool down = false) {
    HostEvent e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    e.down = down;
    host_->Inject(e);
  }
  // The screen point of a point of the play window's buffer.
  TBPoint Screen(int x, int y) const { return ClientToScreen(play_, {x, y}); }
  void MoveTo(int x, int y) { Inject(HostEvent::Kind::kMouseMove, Screen(x, y)); }
  // One frame: messages, the input latch and the dispatcher, then ms of time.
  void Frame(uint32_t ms) {
    Message m;
    while (PeekMessage(m, true)) {
      TranslateMessage(m);
      DispatchMessage(m);
    }
    TBWindow::LatchInput();
    DispatchHotspots(0);
    host_->SetTick(GetTick() + ms);
  }
  // Frames of 50 ms until ms have passed.
  void Rest(uint32_t ms) {
    // Each frame dispatches before it moves the clock, so only the closing Frame(0) shows the
    // bubble the last 50 ms: Rest(100) dispatches at 0, 50 and 100.
    for (uint32_t t = 0; t < ms; t += 50) Frame(50);
    Frame(0);
  }
  TBRect Bubble() const {
    const WindowHandle w = BubbleWindow();
    if (w == kNoWindow) return {};
    const TBRect client = GetClientRect(w);
    const TBPoint at = ClientToScreen(w, {0, 0});
    return {at.x, at.y, client.w, client.h};
  }

  static inline bool enabled_ = true;
  HeadlessHost* host_ = nullptr;
  WindowHandle play_ = kNoWindow;
  TBWinBuffer* buffer_ = nullptr;
  TBHotspot a_, b_, c_;
};

TEST_F(HelpBubbleTest, OpensAfterTheDelayBesideThePointer) {
  MoveTo(40, 30);
  Frame(0);
  Rest(700);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  Rest(100);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  const TBRect bubble = Bubble();
  const TBPoint pointer = Screen(40, 30);
  EXPECT_EQ(bubble.x, pointer.x + 10);
  EXPECT_EQ(bubble.y, pointer.y + 20);
  EXPECT_EQ(bubble.w, 4 * (bubble.h));
  // Another button closes it; its own bubble follows after the delay.
  MoveTo(220, 30);
  Frame(0);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  // The frame above only drops the old target; the first frame here takes 1004 and starts its
  // delay.
  Rest(800);
  EXPECT_NE(BubbleWindow(), kNoWindow);
}

TEST_F(HelpBubbleTest, AWindowComingUpOverTheRestingPointerEndsItAndShowsNone) {
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  // A window of the play window's size over it; the pointer does not move.
  const WindowHandle cover = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 100);
  ASSERT_NE(cover, kNoWindow);
  // The latched input still names the play window's buffer, so closing depends on PointerReaches
  // asking which window is under the cursor.
  Frame(0);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  Rest(1600);
  EXPECT_EQ(BubbleWindow(), kNoWindow) << "the button under the new window has no bubble";
  // Gone again, the button shows its bubble once more.
  DestroyWindow(cover);
  Frame(0);
  Rest(800);
  EXPECT_NE(BubbleWindow(), kNoWindow);
}

TEST_F(HelpBubbleTest, TurnsToThePointersOtherSideAtTheScreensEdges) {
  // The play window near the bottom right corner of the screen.
  MoveWindow(play_, {1024 - 130, 768 - 60, 640, 480}, true);
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  const TBRect bubble = Bubble();
  const TBPoint pointer = Screen(40, 30);
  // Turned over, the bubble's right edge lies 10 left of the pointer and its bottom edge 20 above
  // it.
  EXPECT_EQ(bubble.x, pointer.x + 10 - bubble.w - 20);
  EXPECT_EQ(bubble.y, pointer.y + 20 - bubble.h - 40);
}

TEST_F(HelpBubbleTest, PressingAButtonHidesItUntilReleased) {
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  Inject(HostEvent::Kind::kMouseButton, Screen(40, 30), true);
  Frame(0);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  // A held button leaves no candidate, so the target is dropped and the full delay runs again
  // after the release.
  Rest(2000);
  EXPECT_EQ(BubbleWindow(), kNoWindow) << "no bubble while the button is held";
  Inject(HostEvent::Kind::kMouseButton, Screen(40, 30), false);
  Frame(0);
  Rest(800);
  EXPECT_NE(BubbleWindow(), kNoWindow);
}

TEST_F(HelpBubbleTest, StaysEightSecondsAndNotAgainUntilThePointerCameBack) {
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  // The life counts from the opening at 750 ms, not from the pointer's arrival: this rest ends at
  // 8200, 7450 into it, and the next one passes 8750.
  Rest(7400);
  EXPECT_NE(BubbleWindow(), kNoWindow);
  Rest(700);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  Rest(3000);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  MoveTo(150, 30);  // off the button
  // Without a frame here the latch would see only the return, the target would stay the same and
  // the bubble would stay closed.
  Frame(0);
  MoveTo(40, 30);
  Frame(0);
  Rest(900);
  EXPECT_NE(BubbleWindow(), kNoWindow);
}

TEST_F(HelpBubbleTest, LineFeedsMakeTheBubbleTallerByAFontHeightEach) {
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  const TBRect one = Bubble();
  MoveTo(220, 30);
  Frame(0);
  Rest(800);
  const TBRect three = Bubble();
  TBFont* font = TBFont::Load("DESCRIPT.tbf");
  ASSERT_NE(font, nullptr);
  // The width is set to four times the height before the line feeds add to that height, so two
  // feeds change only the height, provided they leave the measured text area alone.
  EXPECT_EQ(three.h - one.h, 2 * font->MaxHeight());
  EXPECT_EQ(three.w, one.w);
  font->Release();
}

TEST_F(HelpBubbleTest, ShortEntriesSwitchingOffAndUnknownButtonsShowNothing) {
  MoveTo(420, 30);  // 1005: an entry without text
  Frame(0);
  Rest(1000);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  MoveTo(40, 30);
  Frame(0);
  Rest(800);
  ASSERT_NE(BubbleWindow(), kNoWindow);
  enabled_ = false;
  Frame(0);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
  Rest(1000);
  EXPECT_EQ(BubbleWindow(), kNoWindow);
}

TEST(HelpTextTest, EntriesAndTheirIds) {
  struct Case {
    const char* entry;
    bool parsed;
    int id;
    const char* body;
  };
  // The body starts at the eighth character whatever the id's length: twenty nines leave thirteen
  // in the body, while the id stops at INT32_MAX. An entry of exactly seven characters has an
  // empty body.
  const Case cases[] = {
      {" 1003: Go fishing.", true, 1003, "Go fishing."},
      {"51701: OK", true, 51701, "OK"},
      {"\t -120: Minus", true, -120, " Minus"},
      {"1005", true, 1005, ""},
      {"1234567", true, 1234567, ""},
      {"", false, 0, ""},
      {"   : no id", false, 0, " id"},
      {"-", false, 0, ""},
      {"99999999999999999999: big", true, 2147483647, "9999999999999: big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    int id = 0;
    EXPECT_EQ(TBParseHelpText(c.entry, id), c.parsed);
    if (c.parsed) {
      EXPECT_EQ(id, c.id);
    }
    EXPECT_STREQ(TBHelpTextBody(c.entry), c.body);
  }
  int id = 0;
  EXPECT_FALSE(TBParseHelpText(nullptr, id));
  EXPECT_STREQ(TBHelpTextBody(nullptr), "");
}

}  // namespace
