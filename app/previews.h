// The previews (menu command 4001, and the idle timer on the main menu): a window over the
// play window that shows the preview film of each river of the catalogue in turn, in its own
// frame loop, until a click or a key, the request 44305, or the end of the last film. Between
// the films, and for kPreviewFrames when no river has one, the window shows the game's title.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

// Runs the previews and returns when they are over.
void RunPreviews();
// The previews' window while they run, else none.
plat::WindowHandle PreviewWindow();

// How long the title shows without films, in frames of the main loop.
inline constexpr int kPreviewFrames = 200;
