/*
 * Tests the message dialog on a headless host, with no real player. MessageDialog blocks, so the
 * answers come from inside it: Run stores a list of steps, and the idle hook plays one step per
 * tick by injecting host events. Positions for the mouse are worked out from the same layout
 * function the header offers. The last test checks that layout alone, with a real font and no
 * window.
 */
#include "toolbox/ui/tb_message_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_truetype.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// What the player does, one step per dialog idle tick. A tap is pressed and released within
// one tick, as a touchpad tap or a quick click is.
struct Step {
  // The key kinds ignore target; the mouse kinds turn it into a screen point through Where.
  enum Kind { kMove, kDown, kUp, kTap, kEnter, kEscape } kind;
  int target = 0;  // 1, 2, 3 a button; 0 the panel beside the text
};
using Steps = std::vector<Step>;

class MessageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<HeadlessHost>(Script{});
    // The host is handed over on the next line, so the pointer needed for Inject has to be taken
    // before the move.
    host_ = host.get();
    ASSERT_TRUE(StartWindowSystem(std::move(host), 1024, 768));
    TBWindow::Reset();
    ASSERT_NE(TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0), kNoWindow);
    g_test = this;
    // No quit test is given here; the tests that need one install their own hooks.
    SetMessageDialogHooks({nullptr, &MessageDialogTest::Idle});
  }
  void TearDown() override {
    // The hooks go first, so that nothing can call Idle once g_test is null.
    SetMessageDialogHooks({});
    ReleaseMessageDialog();
    ResetHotspots();
    StopWindowSystem();
    TBWindow::Reset();
    TBResource::DestroyAll();
    g_test = nullptr;
  }

  // Keeps the caller's pointers without copying, which is enough because they are used only while
  // this call blocks. The step index and tick count start afresh, so one test can run many dialogs
  // in a row.
  int Run(const char* text, const char* l1, const char* l2, const char* l3, Steps steps) {
    text_ = text;
    labels_[0] = l1;
    labels_[1] = l2;
    labels_[2] = l3;
    steps_ = std::move(steps);
    next_ = 0;
    ticks_ = 0;
    return MessageDialog(text, l1, l2, l3);
  }

  // The screen point of a target of the open dialog.
  TBPoint Where(int target) const {
    // Uses no font, so every measure counts as 8; the rectangles agree with the open dialog's only
    // when that is laid out without a font too.
    const TBMessageDialogLayout layout = LayoutMessageDialog(text_, labels_, nullptr);
    // Button numbers start at 1 and the array at 0. Target 0 is a small square near the left edge:
    // in a dialog 200 high its middle is (8, 104), left of the text and buttons.
    TBRect r = target > 0 ? layout.buttons[target - 1] : TBRect{4, layout.height / 2, 8, 8};
    return ClientToScreen(TBWindow::ModalDialog(), {r.x + r.w / 2, r.y + r.h / 2});
  }

  static void Idle() { g_test->Act(); }
  void Act() {
    // A dialog that ignores its script would hang the whole run. The 200th tick records a failure
    // and ends it with -99, which is no valid answer, so the caller's comparison fails as well.
    if (++ticks_ == 200) {
      ADD_FAILURE() << "the dialog did not close";
      EndDialog(TBWindow::ModalDialog(), -99);
    }
    // Once the script is used up the ticks go on without input, and the dialog has to close from
    // what it already received.
    if (next_ >= steps_.size()) return;
    const Step s = steps_[next_++];
    HostEvent e;
    switch (s.kind) {
      case Step::kMove:
      case Step::kDown:
      case Step::kUp: {
        const TBPoint p = Where(s.target);
        e.kind = s.kind == Step::kMove ? HostEvent::Kind::kMouseMove : HostEvent::Kind::kMouseButton;
        e.down = s.kind == Step::kDown;
        e.x = p.x;
        e.y = p.y;
        host_->Inject(e);
        return;
      }
      // Three events go in during one tick, and the press and release reuse the coordinates of the
      // move. The button is up again by the next tick, so a dialog that only looked at the current
      // button state would miss the tap.
      case Step::kTap: {
        const TBPoint p = Where(s.target);
        e.kind = HostEvent::Kind::kMouseMove;
        e.x = p.x;
        e.y = p.y;
        host_->Inject(e);
        e.kind = HostEvent::Kind::kMouseButton;
        e.down = true;
        host_->Inject(e);
        e.down = false;
        host_->Inject(e);
        return;
      }
      case Step::kEnter:
      case Step::kEscape:
        e.kind = HostEvent::Kind::kKey;
        e.key = s.kind == Step::kEnter ? VK_RETURN : VK_ESCAPE;
        e.down = true;
        host_->Inject(e);
        e.down = false;
        host_->Inject(e);
        return;
    }
  }

  // The idle hook is a plain function pointer and carries no object, so Idle finds the running
  // fixture here.
  static inline MessageDialogTest* g_test = nullptr;
  HeadlessHost* host_ = nullptr;
  const char* text_ = nullptr;
  const char* labels_[3] = {};
  Steps steps_;
  size_t next_ = 0;
  int ticks_ = 0;
};

// Spreads over three ticks what kTap does in one: Click(2) moves to button 2, presses and releases
// there.
Steps Click(int target) { return {{Step::kMove, target}, {Step::kDown, target}, {Step::kUp, target}}; }
Steps Then(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Enter answers with the button under the pointer, or with the first button present when the
// pointer is elsewhere; enterAway moves it off to prove the second part. Rows that expect nothing
// to happen add an Escape to close the dialog. In the last row, a press that counted by itself
// would give 1, while the Escape gives 0.
TEST_F(MessageDialogTest, ResultsForEveryCombinationOfLabelsAndAnswers) {
  const Steps enter{{Step::kEnter}};
  const Steps escape{{Step::kEscape}};
  const Steps enterAway{{Step::kMove, 0}, {Step::kEnter}};
  struct Case {
    const char* name;
    const char* l1;
    const char* l2;
    const char* l3;
    Steps steps;
    int result;
  };
  const Case cases[] = {
      {"no buttons, Enter", nullptr, nullptr, nullptr, enter, -1},
      {"no buttons, Escape", nullptr, nullptr, nullptr, escape, -1},
      {"no buttons, a click", nullptr, nullptr, nullptr, Click(0), -1},
      {"notice, Enter", "OK", nullptr, nullptr, enter, 1},
      {"notice, Enter away from the button", "OK", nullptr, nullptr, enterAway, 1},
      {"notice, Escape", "OK", nullptr, nullptr, escape, 1},
      {"notice, a click on the button", "OK", nullptr, nullptr, Click(1), 1},
      {"notice, a click beside it changes nothing", "OK", nullptr, nullptr, Then(Click(0), escape), 1},
      {"label 2 alone, Enter", nullptr, "Cancel", nullptr, enter, 0},
      {"label 2 alone, Enter away", nullptr, "Cancel", nullptr, enterAway, 0},
      {"label 2 alone, Escape", nullptr, "Cancel", nullptr, escape, 0},
      {"label 2 alone, a click", nullptr, "Cancel", nullptr, Click(2), 0},
      {"question, Enter", "Yes", "No", nullptr, enter, 1},
      {"question, Enter away", "Yes", "No", nullptr, enterAway, 1},
      {"question, Enter on button 2", "Yes", "No", nullptr, {{Step::kMove, 2}, {Step::kEnter}}, 0},
      {"question, Escape", "Yes", "No", nullptr, escape, 0},
      {"question, a click on button 1", "Yes", "No", nullptr, Click(1), 1},
      {"question, a click on button 2", "Yes", "No", nullptr, Click(2), 0},
      {"three buttons, Enter", "Yes", "No", "Later", enter, 1},
      {"three buttons, Enter on button 3", "Yes", "No", "Later", {{Step::kMove, 3}, {Step::kEnter}}, 2},
      {"three buttons, Escape", "Yes", "No", "Later", escape, 0},
      {"three buttons, a click on button 1", "Yes", "No", "Later", Click(1), 1},
      {"three buttons, a click on button 2", "Yes", "No", "Later", Click(2), 0},
      {"three buttons, a click on button 3", "Yes", "No", "Later", Click(3), 2},
      {"label 3 without label 2 is left out, Escape", "OK", nullptr, "Later", escape, 1},
      {"label 3 without label 2 is left out, Enter", "OK", nullptr, "Later", enter, 1},
      {"no buttons, a tap", nullptr, nullptr, nullptr, {{Step::kTap, 0}}, -1},
      {"notice, a tap on the button", "OK", nullptr, nullptr, {{Step::kTap, 1}}, 1},
      {"question, a tap on button 2", "Yes", "No", nullptr, {{Step::kTap, 2}}, 0},
      {"three buttons, a tap on button 3", "Yes", "No", "Later", {{Step::kTap, 3}}, 2},
      {"pressed on button 1, released beside it", "Yes", "No", nullptr,
       Then({{Step::kMove, 1}, {Step::kDown, 1}, {Step::kMove, 0}, {Step::kUp, 0}}, escape), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run("Do you really want to quit?", c.l1, c.l2, c.l3, c.steps), c.result);
    EXPECT_TRUE(MessageDialogWasShown());
    // Hotspots or a modal window left behind would also disturb the next row, as the rows share
    // one fixture.
    EXPECT_EQ(FindHotspot(kTBMessageDialogId, 0), nullptr);
    EXPECT_EQ(TBWindow::ModalDialog(), kNoWindow);
  }
}

TEST_F(MessageDialogTest, TheClickThatOpenedTheDialogChoosesNothing) {
  // The button is down before the dialog opens and goes up over button 1.
  HostEvent e;
  e.kind = HostEvent::Kind::kMouseButton;
  e.down = true;
  e.x = 500;
  e.y = 400;
  host_->Inject(e);
  // Lets the window system take in the press, so that the button really counts as held, which the
  // next line confirms.
  TBWindow::Wait(16, false);
  ASSERT_TRUE(TBWindow::LiveInput().left & kTBButtonDown);
  // The dialog opens once the button is up, so the release happens in the waiting loop.
  e.down = false;
  host_->Inject(e);
  // The script releases over button 1 without any press of its own. A result of 1 would mean that
  // this release was taken for a click on Keep; 0 comes from the Escape.
  EXPECT_EQ(Run("Keep the fish?", "Keep", "Release", nullptr, {{Step::kUp, 1}, {Step::kEscape}}), 0);
}

TEST_F(MessageDialogTest, TheClosingKeyDoesNotReachTheScreenUnderneath) {
  ASSERT_EQ(Run("Fast water ahead.", "OK", nullptr, nullptr, {{Step::kEnter}}), 1);
  // Checked twice: first the input as the dialog left it, then again after a wait and a new latch,
  // which would bring up a key still pending.
  EXPECT_EQ(TBWindow::Input().virtual_key, 0);
  TBWindow::Wait(16, false);
  TBWindow::LatchInput();
  EXPECT_EQ(TBWindow::Input().virtual_key, 0);
}

TEST_F(MessageDialogTest, DialogsThatAreNotShownSayItAndReturnOne) {
  EXPECT_EQ(MessageDialog(nullptr, "OK", nullptr, nullptr), -1);
  EXPECT_FALSE(MessageDialogWasShown());

  SetMessageDialogHooks({[] { return true; }, nullptr});
  EXPECT_EQ(MessageDialog("Quit?", "Yes", "No", nullptr), 1);
  EXPECT_FALSE(MessageDialogWasShown());
  SetMessageDialogHooks({nullptr, &MessageDialogTest::Idle});

  // One already up: a second one from inside it is refused.
  static int inner = 0;
  static bool innerShown = true;
  SetMessageDialogHooks({nullptr, [] {
                           inner = MessageDialog("Again?", "Yes", "No", nullptr);
                           // Read straight after the inner call, because the outer dialog sets the
                           // same answer when it ends. The posted request for button 2 then closes
                           // the outer dialog with 0.
                           innerShown = MessageDialogWasShown();
                           PostMessage(TBWindow::ModalDialog(), kTBMsgRequest, kTBMessageDialogButton2, 0);
                         }});
  EXPECT_EQ(MessageDialog("Quit?", "Yes", "No", nullptr), 0);
  EXPECT_TRUE(MessageDialogWasShown());
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(innerShown);
}

TEST_F(MessageDialogTest, TheProgramQuittingEndsAnOpenDialogWithOne) {
  static bool quitting = false;
  // A static keeps its value if the test is repeated in the same process.
  quitting = false;
  // The dialog opens while quitting is false, and the first idle tick turns it true. The result 1
  // equals a Yes, so only MessageDialogWasShown tells the two apart.
  SetMessageDialogHooks({[] { return quitting; }, [] { quitting = true; }});
  EXPECT_EQ(MessageDialog("Quit?", "Yes", "No", nullptr), 1);
  EXPECT_FALSE(MessageDialogWasShown());
}

TEST(MessageDialogLayoutTest, ShortTextsLongTextsAndButtons) {
  TBTrueTypeFont face("Sans", 15);
  TBFont* font = TBFont::Add(face);
  ASSERT_NE(font, nullptr);
  struct Case {
    const char* name;
    const char* text;
    const char* labels[3];
  };
  // Sixty words make 360 characters. The table below points into this string, so it must not
  // change afterwards.
  std::string words;
  for (int i = 0; i < 60; ++i) words += "river ";
  const Case cases[] = {
      {"notice", "The water is too deep here.", {"OK", nullptr, nullptr}},
      {"question", "Do you want to keep this fish?", {"Keep", "Release", nullptr}},
      {"three on a short text", "Save?", {"Yes", "No", "Cancel"}},
      {"long labels on a short text", "Go?", {"Go on with the tournament", "Leave the tournament now", nullptr}},
      {"three long labels", "Go?", {"Go on with the tournament", "Leave the tournament", "Save the game first"}},
      {"a long text", words.c_str(), {"OK", nullptr, nullptr}},
      {"no buttons", "Loading the river...", {nullptr, nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBMessageDialogLayout layout = LayoutMessageDialog(c.text, c.labels, font);
    const TBRect whole{0, 0, layout.width, layout.height};
    EXPECT_GE(layout.text.x, 20);
    // The 2 pixels are the shadow, which must stay clear of the 20-pixel margin as well.
    EXPECT_LE(layout.text.Right() + 2, layout.width - 20);
    // Holds the last button present, so the gap is measured between real neighbours: with two
    // labels button 2 is compared with button 1.
    const TBRect* previous = nullptr;
    for (int i : {0, 2, 1}) {  // left to right
      const TBRect& b = layout.buttons[i];
      if (b.Empty()) continue;
      // Inside the frame, 16 or more above the bottom, clear of the text and of each other.
      EXPECT_GE(b.x, 20);
      EXPECT_LE(b.Right(), layout.width - 20);
      EXPECT_LE(b.Bottom(), layout.height - 16);
      EXPECT_GE(b.y, layout.text.Bottom());
      // Room around the label.
      EXPECT_GE(b.h, font->MaxHeight() + 16);
      // A label 50 pixels wide needs a button of at least 90.
      EXPECT_GE(b.w, font->TextWidth(c.labels[i]) + 40);
      if (previous) {
        EXPECT_GE(b.x, previous->Right() + 8);
      }
      previous = &b;
      // The intersection equals the button only if the button lies wholly inside the dialog.
      EXPECT_EQ(TBIntersect(b, whole), b);
    }
    if (c.labels[2]) {
      // Three buttons keep the text block at least this wide even for a text as short as "Save?".
      EXPECT_GE(layout.text.w, 256);
    }
  }
  // A long text wraps into a block about four times as wide as high.
  const TBMessageDialogLayout wide = LayoutMessageDialog(words.c_str(), cases[5].labels, font);
  // The labels for this layout come from cases[5], the long text's row, so that index has to
  // follow the table's order.
  const int32_t textHeight = wide.text.h;
  // The bounds are loose because wrapping falls on whole words: a block 80 high may be 161 to 639
  // wide.
  EXPECT_GT(wide.text.w, 2 * textHeight);
  EXPECT_LT(wide.text.w, 8 * textHeight);
  font->Release();
}

}  // namespace
