// The state machines of push and toggle buttons, run once per processed frame. "left" is the
// frame's left button state (1 down, 2 pressed, 4 double-click, 8 held from an earlier frame);
// "over" is input bit 0. Capture keeps a button in charge of the mouse across frames.
#include "toolbox/ui/tb_button.h"

#include "toolbox/ui/tb_window.h"

namespace {

constexpr uint8_t kClicked = kTBButtonPressed | kTBButtonDouble;

// One latch for every rollover button: a button released over itself plays to its end even
// when the pointer leaves meanwhile.
bool g_rollover_released_inside = false;

bool Over(uint32_t input) { return (input & kTBInputOver) != 0; }

}  // namespace

uint32_t TBIPushButton::Process(uint32_t input) {
  if (input & kTBInputFocusArrived) return 0;
  input = WithClick(input);
  const uint8_t left = TBWindow::Input().left;
  switch (type) {
    case kTBButtonAnimatingPush: return ProcessAnimating(input, left);
    case kTBButtonAutoRepeat: return ProcessAutoRepeat(input, left);
    case kTBButtonRollover: return ProcessRollover(input, left);
    default: return ProcessDefault(input, left);
  }
}

// Shows its press while held over it; activates when released over it.
uint32_t TBIPushButton::ProcessDefault(uint32_t input, uint8_t left) {
  const bool over = Over(input) || (Captured() && left == 0 && input != 0);
  if (over && left != 0) ShowFrame(frame < LastFrame() ? frame + 1 : LastFrame());
  else ShowFrame(first_frame);
  if (left != 0) CaptureHotspot(this);
  else if (Captured()) CaptureHotspot(nullptr);
  uint32_t result = input;
  if (left != 0) result |= kTBResultBusy;
  else if (over) result |= kTBResultActivated;
  return result;
}

// Cycles through its frames after the first while hovered; a press activates it.
uint32_t TBIPushButton::ProcessAnimating(uint32_t input, uint8_t left) {
  if (!Over(input)) {
    ShowFrame(first_frame);
    return input;
  }
  const int32_t next = frame + 1 > LastFrame() ? first_frame + 1 : frame + 1;
  ShowFrame(next > LastFrame() ? first_frame : next);
  uint32_t result = input | kTBResultBusy;
  if (left & kTBButtonPressed) result |= kTBResultActivated;
  return result;
}

// Plays its sequence while pressed and activates each time a held press completes it, going on
// from the second frame. A press released before the first repeat still activates once, when
// the sequence ends over the button. Only an activation makes it busy.
uint32_t TBIPushButton::ProcessAutoRepeat(uint32_t input, uint8_t left) {
  if (!Over(input) && !Captured()) return input;
  if (!Captured()) repeated_ = false;
  uint32_t result = input;
  if (frame + 1 <= LastFrame()) {
    ShowFrame(frame + 1);
    CaptureHotspot(this);
    return result;
  }
  if (left & kTBButtonHeld) {
    ShowFrame(frame_count > 1 ? first_frame + 1 : first_frame);
    CaptureHotspot(this);
    repeated_ = true;
    result |= kTBResultBusy | kTBResultActivated;
  } else if (left != 0) {
    ShowFrame(LastFrame());
    CaptureHotspot(this);
  } else {
    if (!repeated_ && Over(input)) result |= kTBResultBusy | kTBResultActivated;
    repeated_ = false;
    CaptureHotspot(nullptr);
    ShowFrame(first_frame);
  }
  return result;
}

// The second frame on hover; a click plays the sequence and activates at its end.
uint32_t TBIPushButton::ProcessRollover(uint32_t input, uint8_t left) {
  if (left != 0) {
    g_rollover_released_inside = false;
  } else if (Captured()) {
    if (input != 0) g_rollover_released_inside = true;
    else input = g_rollover_released_inside ? kTBInputOver : 0;
  }
  uint32_t result = input;
  if (!Over(input)) {
    ShowFrame(first_frame);
    if (Captured() && left == 0) CaptureHotspot(nullptr);
  } else if (Captured()) {
    if (frame < LastFrame()) {
      ShowFrame(frame + 1);
    } else if (left == 0) {
      ShowFrame(first_frame);
      CaptureHotspot(nullptr);
      result |= kTBResultBusy | kTBResultActivated;
    }
  } else if (left != 0) {
    if (left & kTBButtonPressed) CaptureHotspot(this);
  } else {
    ShowFrame(frame_count > 1 ? first_frame + 1 : first_frame);
  }
  if (Captured()) result |= kTBResultBusy;
  return result;
}

// A click flips the state; the button then steps toward the last frame (on) or the first (off)
// and activates on arriving. A click while it is still moving is not taken.
uint32_t TBIToggleButton::Process(uint32_t input) {
  const uint8_t left = TBWindow::Input().left;
  bool flipped = false;
  if ((left & kClicked) && Over(input) && !Captured()) {
    state = state ? 0 : 1;
    flipped = true;
  }
  const int32_t target = state ? LastFrame() : first_frame;
  uint32_t result = input;
  if (frame != target) {
    ShowFrame(frame < target ? frame + 1 : frame - 1);
    if (frame == target) {
      CaptureHotspot(nullptr);
      result |= kTBResultBusy | kTBResultActivated;
    } else {
      CaptureHotspot(this);
      result |= kTBResultBusy;
    }
  } else if (flipped) {
    CaptureHotspot(nullptr);
    result |= kTBResultBusy | kTBResultActivated;
  } else {
    result |= kTBResultBusy;
  }
  return result;
}
