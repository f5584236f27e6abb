#include "toolbox/ui/tb_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/ui/tb_window.h"

namespace {

int g_activations = 0;

uint32_t CountActivation(uint32_t, uint32_t result) {
  ++g_activations;
  return result;
}

// One frame: the pointer, the left button state, whether a button message came (a click at the
// pointer), and what the button shows afterwards.
struct Step {
  int x, y;
  uint8_t left;
  bool click;
  int32_t frame;
  bool captured;
  int activations;  // so far
};

constexpr int kIn = 5;    // inside the button at (0, 0, 10, 10)
constexpr int kOut = 50;  // outside

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHotspots();
    TBWindow::Reset();
    g_activations = 0;
  }
  void TearDown() override {
    ResetHotspots();
    TBWindow::Reset();
  }
  // A registered button of the type showing frames first .. first + count - 1.
  template <class T>
  T* Make(uint32_t type, int32_t first, int32_t count, uint32_t flags = 0) {
    auto button = std::make_unique<T>();
    button->type = type;
    button->id = 1;
    button->group = 300;
    button->rect = {0, 0, 10, 10};
    button->buffer = &buffer_;
    button->first_frame = first;
    button->frame_count = count;
    button->frame = first;
    button->flags = flags;
    button->logic_function = CountActivation;
    T* raw = button.get();
    RegisterHotspot(raw);
    button_ = std::move(button);
    return raw;
  }
  void Run(const std::vector<Step>& steps, const char* name) {
    int n = 0;
    for (const Step& s : steps) {
      TBInputState& live = TBWindow::LiveInput();
      live.x = s.x;
      live.y = s.y;
      live.buffer = &buffer_;
      live.left = s.left;
      if (s.click) {
        live.click = 1;
        live.click_x = s.x;
        live.click_y = s.y;
        live.click_buffer = &buffer_;
      }
      TBWindow::LatchInput();
      DispatchHotspots(0);
      auto* button = static_cast<TBIButton*>(button_.get());
      EXPECT_EQ(button->frame, s.frame) << name << ", step " << n;
      EXPECT_EQ(button->Captured(), s.captured) << name << ", step " << n;
      EXPECT_EQ(g_activations, s.activations) << name << ", step " << n;
      ++n;
    }
  }

  TBBuffer buffer_{64, 64, true, 8};
  std::unique_ptr<TBHotspot> button_;
};

TEST_F(ButtonTest, DefaultPushActivatesOnlyWhenReleasedOverIt) {
  Make<TBIPushButton>(kTBButtonDefaultPush, 10, 4);
  Run({{kIn, kIn, 3, true, 11, true, 0},
       {kIn, kIn, 9, false, 12, true, 0},
       {kOut, kOut, 9, false, 10, true, 0},  // dragged off: back to the first frame, still held
       {kOut, kOut, 0, true, 10, false, 0}},  // released outside: nothing
      "released outside");
  Run({{kIn, kIn, 3, true, 11, true, 0}, {kIn, kIn, 0, true, 10, false, 1}}, "released inside");
  // Pressed and released between two frames: the frame reads 2, and the next dispatch activates.
  Run({{kIn, kIn, 2, true, 11, true, 1}, {kIn, kIn, 0, false, 10, false, 2}}, "within one frame");
}

TEST_F(ButtonTest, AutoRepeatActivatesOncePerCompletedSequence) {
  Make<TBIPushButton>(kTBButtonAutoRepeat, 10, 4);
  Run({{kIn, kIn, 3, true, 11, true, 0},
       {kIn, kIn, 9, false, 12, true, 0},
       {kIn, kIn, 9, false, 13, true, 0},
       {kIn, kIn, 9, false, 11, true, 1},  // completed: again from the second frame
       {kIn, kIn, 9, false, 12, true, 1},
       {kIn, kIn, 9, false, 13, true, 1},
       {kIn, kIn, 9, false, 11, true, 2},
       {kIn, kIn, 0, true, 12, true, 2},  // released: the sequence plays out
       {kIn, kIn, 0, false, 13, true, 2},
       {kIn, kIn, 0, false, 10, false, 2}},
      "held");
  // A click too short for a repeat still activates once.
  Run({{kIn, kIn, 2, true, 11, true, 2},
       {kOut, kOut, 0, false, 12, true, 2},
       {kIn, kIn, 0, false, 13, true, 2},
       {kIn, kIn, 0, false, 10, false, 3}},
      "a short click");
  Run({{kIn, kIn, 2, true, 11, true, 3},
       {kIn, kIn, 0, false, 12, true, 3},
       {kIn, kIn, 0, false, 13, true, 3},
       {kOut, kOut, 0, false, 10, false, 3}},
      "a short click ending outside");
}

TEST_F(ButtonTest, ToggleFlipsOnAClickAndActivatesWhenItArrives) {
  TBIButton* toggle = Make<TBIToggleButton>(kTBButtonToggle, 6, 4);
  Run({{kIn, kIn, 2, true, 7, true, 0},
       {kIn, kIn, 2, true, 8, true, 0},  // clicked while moving: not flipped
       {kIn, kIn, 0, false, 9, false, 1},
       {kIn, kIn, 0, false, 9, false, 1}},  // idle: not processed without the process flag
      "on");
  EXPECT_EQ(toggle->state, 1);
  Run({{kIn, kIn, 2, true, 8, true, 1}, {kIn, kIn, 0, false, 7, true, 1}, {kIn, kIn, 0, false, 6, false, 2}}, "off");
  EXPECT_EQ(toggle->state, 0);
  toggle->frame_count = 1;  // already there after the flip
  Run({{kIn, kIn, 2, true, 6, false, 3}}, "one frame");
}

TEST_F(ButtonTest, RolloverShowsItsHoverFrameAndPlaysToTheEndAfterAClick) {
  Make<TBIPushButton>(kTBButtonRollover, 10, 4, kTBHotspotProcess);
  Run({{kOut, kOut, 8, false, 10, false, 0},  // a press elsewhere clears the shared latch
       {kIn, kIn, 0, false, 11, false, 0},
       {kOut, kOut, 0, false, 10, false, 0},
       {kIn, kIn, 3, true, 10, true, 0},
       {kIn, kIn, 9, false, 11, true, 0},
       {kIn, kIn, 9, false, 12, true, 0},
       {kIn, kIn, 0, true, 13, true, 0},   // released over it...
       {kOut, kOut, 0, false, 10, false, 1}},  // ...so it finishes though the pointer left
      "click");
  Run({{kIn, kIn, 3, true, 10, true, 1},
       {kOut, kOut, 9, false, 10, true, 1},
       {kOut, kOut, 0, true, 10, false, 1}},
      "dragged off");
}

TEST_F(ButtonTest, AnimatingPushCyclesWhileHoveredAndActivatesOnAPress) {
  Make<TBIPushButton>(kTBButtonAnimatingPush, 10, 4, kTBHotspotProcess);
  Run({{kIn, kIn, 0, false, 11, false, 0},
       {kIn, kIn, 0, false, 12, false, 0},
       {kIn, kIn, 0, false, 13, false, 0},
       {kIn, kIn, 0, false, 11, false, 0},  // wraps to the second frame
       {kIn, kIn, 3, true, 12, false, 1},
       {kOut, kOut, 0, false, 10, false, 1}},
      "hover");
}

TEST_F(ButtonTest, UserButtonsAnimateAndActivateOnAClick) {
  TBIButton* user = Make<TBIUserButton>(kTBButtonUser, 10, 2, kTBHotspotProcess);
  user->redraw = 0;
  Run({{kOut, kOut, 0, false, 11, false, 0}, {kOut, kOut, 0, false, 10, false, 0}, {kIn, kIn, 3, true, 11, false, 1}},
      "ambient");
  EXPECT_EQ(user->redraw, 3u);  // one more redraw for each frame shown
}

TEST_F(ButtonTest, ADisabledButtonIsNotProcessed) {
  TBIButton* push = Make<TBIPushButton>(kTBButtonDefaultPush, 10, 4, kTBHotspotDisabled);
  Run({{kIn, kIn, 3, true, 10, false, 0}, {kIn, kIn, 0, true, 10, false, 0}}, "disabled");
  push->flags = kTBHotspotHidden;  // hidden but enabled still works
  Run({{kIn, kIn, 3, true, 11, true, 0}, {kIn, kIn, 0, true, 10, false, 1}}, "hidden");
}

TEST_F(ButtonTest, PushButtonsIgnoreTheFocusArrivingAndCountAQuickClick) {
  TBIButton* push = Make<TBIPushButton>(kTBButtonDefaultPush, 10, 4);
  EXPECT_EQ(push->Process(kTBInputFocusArrived | kTBInputOver), 0u);
  // The pointer has moved away since the click, but the click lay in the button.
  TBInputState& live = TBWindow::LiveInput();
  live.x = kOut;
  live.y = kOut;
  live.buffer = &buffer_;
  live.left = 2;
  live.click = 1;
  live.click_x = kIn;
  live.click_y = kIn;
  live.click_buffer = &buffer_;
  TBWindow::LatchInput();
  EXPECT_EQ(push->Process(0), kTBInputOver | kTBResultBusy);
  EXPECT_EQ(push->frame, 11);
}

}  // namespace
