/*
 * Checks which button types the interface makes and how the rollover button glows, plays its press
 * and reports a click. Each test writes a one-button interface file, loads it through the fixture
 * and, for the button's behaviour, drives Process one frame at a time through Pass. Hotspots,
 * window input and the interface counter are global, so the fixture resets them before and after
 * each test. Tests that load several interfaces unload each one before the next.
 */
#include "app/pn_interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/ui/tb_interface_test_file.h"
#include "toolbox/ui/tb_window.h"

namespace {

// Sequences 1 .. 5 of 1, 2, 3, 4 and 6 frames; frame n is a 10 x 10 square of colour 10 + n.
constexpr int kLengths[] = {1, 2, 3, 4, 6};

// The frames are numbered straight through the sequences, so sequences 1 to 5 start at frames 0,
// 1, 3, 6 and 10, and the last of the 16 frames is number 15.
TestAnm RolloverAnimation() {
  TestAnm a;
  a.width = a.height = 64;
  TestProgram p;
  int frame = 0;
  for (int s = 0; s < 5; ++s) {
    a.sequences.push_back({int16_t(frame), int16_t(s + 1)});
    for (int k = 0; k < kLengths[s]; ++k, ++frame) {
      // The place in the program is taken before the frame's own words are added, so each record
      // points at the start of its frame.
      a.records.push_back({0, 0, 10, 10, p.Here()});
      p.Rect(0, 0, 10, 10, 10 + frame, 0x8000 | (10 + frame)).EndFrame();
    }
  }
  p.EndProgram();
  a.program = p.words;
  return a;
}

class PNInterfaceTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ResetHotspots();
    TBWindow::Reset();
    ResetAppState();
    TBInterface::SetCounter(0);
    WriteFile("buttons.anm", RolloverAnimation().File());
    buffer_ = std::make_unique<TBBuffer>(64, 64, true, 8);
    buffer_->Clear(0);
  }
  void TearDown() override {
    // The interface and its buttons go first, while the hotspots and resources behind them still
    // exist.
    if (interface_) interface_->Unload();
    interface_.reset();
    ResetHotspots();
    TBResource::DestroyAll();
    TBInterface::SetCounter(0);
    TBWindow::Reset();
    TBScratchDirTest::TearDown();
  }
  int Load(const TestItf& itf) {
    WriteFile("test.itf", itf.File());
    interface_ = std::make_unique<PNInterface>();
    const int id = interface_->Load(Path("test.itf"), 0);
    if (id) interface_->SetBuffer(nullptr);
    // DrawNow returns at once without a buffer, so each button gets the test buffer here, after
    // SetBuffer has run.
    for (const auto& b : interface_->Buttons()) b->buffer = buffer_.get();
    return id;
  }
  // One rollover button of the sequence, at (0, 0).
  PNRolloverButton* Rollover(int sequence) {
    TestItf itf;
    TestButton b;
    b.type = kPNButtonRollover;
    b.id = 7;
    b.sequence = uint16_t(sequence);
    itf.buttons = {b};
    if (!Load(itf)) return nullptr;
    // The cast gives null when the loaded button is of another class, which the callers' ASSERT_NE
    // catches.
    return dynamic_cast<PNRolloverButton*>(interface_->Buttons()[0].get());
  }
  // A frame with the left button in that state; the result of the button's pass.
  static uint32_t Pass(TBIButton* button, uint8_t left, bool over) {
    // The latch takes the live state as this frame's input; clearing it afterwards keeps a press
    // from carrying over into the next pass.
    TBWindow::LiveInput().left = left;
    TBWindow::LatchInput();
    TBWindow::LiveInput().left = 0;
    return button->Process(over ? kTBInputOver : 0);
  }

  // Declared before the interface, so it is destroyed after the buttons that point to it.
  std::unique_ptr<TBBuffer> buffer_;
  std::unique_ptr<PNInterface> interface_;
};

constexpr uint8_t kUp = 0;
// Pressed is set only on the frame the button goes down; later frames with the button still down
// use kHeld.
constexpr uint8_t kPress = kTBButtonDown | kTBButtonPressed;
constexpr uint8_t kHeld = kTBButtonDown | kTBButtonHeld;

TEST_F(PNInterfaceTest, ButtonTypesByVersion) {
  // Type 2 depends on the version: a rollover button in 1101 and 2001, a Toolbox button in 2002.
  // Types 8 and 99 are refused.
  const struct {
    int version;
    uint16_t type;
    bool loads;
    bool rollover;
  } cases[] = {
      {2002, 7, true, true},   {2001, 2, true, true},   {1101, 2, true, true}, {2002, 2, true, false},
      {2002, 0, true, false},  {2002, 6, true, false},  {2002, 8, false, false}, {2001, 99, false, false},
  };
  for (const auto& c : cases) {
    TestItf itf;
    itf.version = c.version;
    TestButton b;
    b.type = c.type;
    b.id = 5;
    itf.buttons = {b};
    TBSetStatus(kTBOk);
    const int id = Load(itf);
    EXPECT_EQ(id != 0, c.loads) << c.version << " type " << c.type;
    // One refused button makes the whole load fail with id 0 and leaves no hotspot behind.
    if (!id) {
      EXPECT_EQ(TBGetStatus(), kTBUnsupportedButton);
      EXPECT_EQ(FindHotspot(5, 0), nullptr);
      continue;
    }
    const auto* rollover = dynamic_cast<const PNRolloverButton*>(FindHotspot(5, 0));
    EXPECT_EQ(rollover != nullptr, c.rollover) << c.version << " type " << c.type;
    if (rollover) {
      EXPECT_TRUE(rollover->flags & kTBHotspotProcess);
    }
    interface_->Unload();
  }
}

TEST_F(PNInterfaceTest, HoverGlowsWithinItsSequenceWhateverItsLength) {
  // The frames (relative to the first) shown on five frames under the pointer.
  const std::vector<int> expected[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1},
                                       {1, 2, 1, 2, 1}};
  // With six frames the glow restarts on reaching index 6 - 3 = 3, so it shows 1, 2, 1, 2, 1. With
  // four the limit is 1, so it stays at 1; with one frame index 1 is clamped to 0.
  for (int s = 0; s < 5; ++s) {
    PNRolloverButton* b = Rollover(s + 1);
    ASSERT_NE(b, nullptr);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Pass(b, kUp, true), kTBInputOver);
      shown.push_back(b->frame - b->first_frame);
    }
    EXPECT_EQ(shown, expected[s]) << "sequence of " << kLengths[s];
    Pass(b, kUp, false);
    EXPECT_EQ(b->frame, b->first_frame);
    interface_->Unload();
  }
}

TEST_F(PNInterfaceTest, AClickFiresOnlyOnceThePressHasPlayedToTheLastFrame) {
  for (int s = 0; s < 5; ++s) {
    PNRolloverButton* b = Rollover(s + 1);
    ASSERT_NE(b, nullptr);
    const int count = kLengths[s];
    Pass(b, kUp, true);
    // Pressed and let go at once: the press plays on, and the click comes at its end.
    uint32_t result = Pass(b, kPress, true);
    EXPECT_EQ(b->frame - b->first_frame, std::max(count - 3, 0)) << count;
    EXPECT_EQ(CapturedHotspot(), b);
    int passes = 0;
    // The limit of ten passes keeps a button that never fires from hanging the test.
    while (!(result & kTBResultActivated) && passes < 10) {
      EXPECT_TRUE(result & kTBResultBusy);
      EXPECT_LE(b->frame, b->LastFrame());
      result = Pass(b, kUp, true);
      ++passes;
    }
    EXPECT_EQ(result & (kTBResultBusy | kTBResultActivated), kTBResultBusy | kTBResultActivated) << count;
    // Six frames show index 3 on the press, then 4 and 5, and the third pass fires. A single frame
    // is already the last one, so the first pass after the press fires.
    EXPECT_EQ(passes, std::min(count, 3)) << count;
    EXPECT_EQ(b->frame, b->first_frame);
    EXPECT_EQ(CapturedHotspot(), nullptr);
    interface_->Unload();
  }
}

TEST_F(PNInterfaceTest, HeldAtTheLastFrameItWaitsAndReleasedOutsideItNeverFires) {
  PNRolloverButton* b = Rollover(5);
  ASSERT_NE(b, nullptr);
  Pass(b, kPress, true);
  // The press shows index 3, two held passes reach 5, and the other three wait there because the
  // button is still down.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Pass(b, kHeld, true) & kTBResultActivated);
  EXPECT_EQ(b->frame, b->LastFrame());
  // Dragged away while held: back to the first frame, still captured; let go there: nothing.
  EXPECT_FALSE(Pass(b, kHeld, false) & kTBResultActivated);
  EXPECT_EQ(CapturedHotspot(), b);
  // The button never came up over the hotspot, so this pass drops the capture, and neither the
  // click nor the busy bit is left.
  EXPECT_EQ(Pass(b, kUp, false) & (kTBResultBusy | kTBResultActivated), 0u);
  EXPECT_EQ(CapturedHotspot(), nullptr);
  EXPECT_EQ(b->frame, b->first_frame);
}

TEST_F(PNInterfaceTest, ReleasedOverItselfItPlaysToTheEndAfterThePointerLeft) {
  PNRolloverButton* b = Rollover(5);
  ASSERT_NE(b, nullptr);
  Pass(b, kPress, true);
  Pass(b, kUp, true);  // let go over the button
  uint32_t result = 0;
  // The press showed index 3 and the release 4. Outside, the first pass shows 5 and the second
  // fires, well within the four allowed.
  for (int i = 0; i < 4 && !(result & kTBResultActivated); ++i) result = Pass(b, kUp, false);
  EXPECT_TRUE(result & kTBResultActivated);
}

TEST_F(PNInterfaceTest, EachNewFrameIsDrawnAtOnceAndTheClipIsGivenBack) {
  PNRolloverButton* b = Rollover(5);
  ASSERT_NE(b, nullptr);
  // A clip unlike the button's rectangle, so that one left behind by DrawNow would show in the
  // checks below.
  buffer_->SetClipRect(5, 5, 50, 50);
  Pass(b, kUp, true);
  EXPECT_EQ(buffer_->GetPixel(6, 6), TBColor(10 + b->frame));
  EXPECT_EQ(buffer_->GetPixel(12, 12), TBColor(0)) << "drawn only inside the button";
  const TBRect clip = buffer_->GetClipRect();
  EXPECT_EQ(clip.x, 5);
  EXPECT_EQ(clip.y, 5);
  EXPECT_EQ(clip.w, 50);
  EXPECT_EQ(clip.h, 50);
}

}  // namespace
