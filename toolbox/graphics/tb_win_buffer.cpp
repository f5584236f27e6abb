#include "toolbox/graphics/tb_win_buffer.h"

#include "platform/window_system.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/ui/tb_window.h"

// No window buffer exists yet: every window is without one.
bool GetWindowBufferInfo(plat::WindowHandle, TBWindowBufferInfo&) { return false; }
void SetWindowBufferScroll(plat::WindowHandle, int, int) {}
void ResizeWindowBuffer(plat::WindowHandle, int, int) {}
void PaintWindow(plat::WindowHandle) {}
void RefreshWindowBuffer(plat::WindowHandle) {}
void DestroyWindowBuffers(plat::WindowHandle) {}
void BindWindowBuffer(TBWinBuffer*, plat::WindowHandle, int& width, int& height) { width = height = 0; }
void PresentWindowBuffers(plat::WindowHandle) {}
TBBuffer* WindowBufferAtPoint(plat::WindowHandle, int, int, int&, int&) { return nullptr; }

void PresentFrame() {
  RealizePendingPalette();
  TBWindow::RequestCursor(kTBCursorPending, -1);
  TBWindow::RequestCursor(0, 0);
  plat::Present();
}
