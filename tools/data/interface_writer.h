// Writes interfaces (ITF files) for the data set through TBInterface::Save, so every file is in
// the layout the game's loader reads: the animation that holds the buttons' pictures and the
// buttons with their rectangles, sequences, cursors, keyboard order and types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/ui/tb_button.h"

struct InterfaceButton {
  uint32_t type = kTBButtonDefaultPush;  // any 16-bit type; the game's own types too
  uint32_t id = 0;
  uint32_t flags = 0;  // hotspot flags (tb_hotspot.h); the loader adds the interface flag
  int32_t cursor = 0;
  TBRect rect;
  uint32_t order = 0;  // keyboard order index
  int32_t sequence = 0;
  int32_t dx = 0, dy = 0;  // the frame's position from the rectangle's corner
  int32_t state = 0;       // toggle buttons start on; other buttons start at their last frame
  // Edit buttons only.
  int32_t edit_style = 0;
  uint32_t text_color = 0, background_color = 0;
};

struct InterfaceLayout {
  std::string animation;  // the file name of the buttons' animation
  std::vector<InterfaceButton> buttons;
};

// The whole file. False, with the reason in error, when the interface does not fit the format:
// a field beyond its 16 bits, an id of 0 or one given twice, an animation name of 300 bytes or
// more, more than 32767 buttons.
bool WriteItf(const InterfaceLayout& layout, std::string& file, std::string& error);
