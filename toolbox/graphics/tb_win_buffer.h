// Window buffers: drawing buffers bound to a platform window, shown in it through their dirty
// areas. These are the services the window layer asks of them.
#pragma once

#include "platform/window_types.h"

class TBBuffer;
class TBWinBuffer;

struct TBWindowBufferInfo {
  int width = 0;
  int height = 0;
  int scroll_x = 0;
  int scroll_y = 0;
  bool follows_window = false;  // resized with the window's client area
};

// Facts of the first window buffer bound to the window; false when it has none.
bool GetWindowBufferInfo(plat::WindowHandle window, TBWindowBufferInfo& info);
void SetWindowBufferScroll(plat::WindowHandle window, int x, int y);
void ResizeWindowBuffer(plat::WindowHandle window, int width, int height);
// Shows every buffer bound to the window, whole (WM_PAINT).
void PaintWindow(plat::WindowHandle window);
// Shows the window's buffer again after the window came to the top.
void RefreshWindowBuffer(plat::WindowHandle window);
// Destroys every buffer bound to the window.
void DestroyWindowBuffers(plat::WindowHandle window);
// Binds a buffer to a dialog window, clears it and gives its size.
void BindWindowBuffer(TBWinBuffer* buffer, plat::WindowHandle window, int& width, int& height);
// Shows the dirty areas of every buffer bound to the window and empties their lists.
void PresentWindowBuffers(plat::WindowHandle window);
// The buffer bound to the window (or free-floating) under a client point, searched from the
// current buffer round the ring; the point is returned in the buffer's coordinates.
TBBuffer* WindowBufferAtPoint(plat::WindowHandle window, int x, int y, int& buffer_x, int& buffer_y);

// The end of every frame: realises a pending palette, shows the dirty areas of every window
// buffer, applies the frame's cursor request and hands the composed screen to the host.
void PresentFrame();
