// The previews (menu command 4001, and the idle timer on the main menu): a window over the
// play window that shows them in its own frame loop until a click or a key, the request 44305,
// or their end. The films themselves come later; until then the window shows the game's title.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Runs the previews and returns when they are over.
void RunPreviews();
// The previews' window while they run, else none.
plat::WindowHandle PreviewWindow();

// How long they last, in frames of the main loop.
inline constexpr int kPreviewFrames = 200;
