// The message dialog's pictures "DIALOG.BMP" and its palette "DIALOG.PAL".
#pragma once

#include <vector>

#include "tools/data/bitmap_writer.h"
#include "tools/data/data_set.h"

// Pictures of the table: the dialog frame (0-7), the button frame when normal (8-15), under
// the pointer (16-23) and pressed (24-31), each as top-left corner, top edge, top-right corner,
// left edge, right edge, bottom-left corner, bottom edge, bottom-right corner; the background
// (32).
constexpr int kDialogFramePictures = 0;
constexpr int kDialogButtonPictures = 8;  // + 8 per state
constexpr int kDialogBackgroundPicture = 32;
constexpr int kDialogPictureCount = 33;

// The frame pieces' thickness, and the background's size (larger than any dialog).
constexpr int kDialogFrameSize = 20;
constexpr int kDialogButtonFrameSize = 6;
constexpr int kDialogBackgroundWidth = 800;
constexpr int kDialogBackgroundHeight = 600;

std::vector<BitmapPicture> DialogPictures();

void AddDialogContent(DataSet& data);
