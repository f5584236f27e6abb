// The game's interfaces: the Toolbox's interface with one more button type, the rollover
// button, whose look is an animation that glows while the pointer is over it and plays a press
// before it reports the click.
#pragma once

#include <memory>

#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_interface.h"

// Type 7; older files (before version 2002) store rollover buttons as type 2.
constexpr int kPNButtonRollover = 7;

class PNInterface : public TBInterface {
 public:
  // Rollover buttons here, types 0 to 6 by the Toolbox; any other type is reported and makes
  // no button (status 11).
  std::unique_ptr<TBIButton> CreateButton(int type, TBFile& file) override;
};

// Frames first .. first + count - 1: first when the pointer is elsewhere; while it is over the
// button, first + 1 up to first + count - 4 over and over (first + 1 alone for short
// sequences); a press plays first + count - 3 (first for fewer than three frames) to the last
// frame and, once the button is up there, reports the click and shows first again.
class PNRolloverButton : public TBIButton {
 public:
  uint32_t Process(uint32_t input) override;

 private:
  // The frame of the sequence at this index, kept inside the sequence.
  int32_t FrameAt(int32_t index) const;
  // The new frame, drawn now in its rectangle (the draw pass does it again later).
  void DrawNow();

  bool released_inside_ = false;  // the button came up over it while it was captured
};
