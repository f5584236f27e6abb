// Window buffers: drawing buffers bound to a platform window. Showing a rectangle of one copies
// it into the window's client area; once per frame the frame presentation shows exactly the dirty
// areas of every buffer and empties their lists.
#pragma once

#include "platform/system_palette.h"
#include "platform/window_types.h"
#include "toolbox/graphics/tb_buffer.h"

class TBWinBuffer : public TBBuffer {
 public:
  // A free buffer, not bound to a window.
  TBWinBuffer(int32_t width, int32_t height, bool allocate, int depthBits);
  TBWinBuffer(const TBBuffer* model, bool allocate);
  // A buffer of the window's client size; depth 0 takes the screen's. It belongs to the window:
  // the window's end deletes it, unless its maker deleted it first.
  // Whatever a buffer is deleted by, hotspots, interfaces and the input state are unbound from it.
  TBWinBuffer(plat::WindowHandle window, int depthBits, bool allocate);
  ~TBWinBuffer() override;

  void Show(const TBRect& rect) override;
  void Lock(int forShow) override;
  void Unlock(int forShow) override;
  void RealizePalette() override;
  void SetPalette(const TBPalette* palette) override;
  void* GetDC() override;

  // The image, and for 8 bits the colour table taken from the device palette; reports and
  // leaves the buffer without image for a depth other than 8 or 16 bits.
  void AllocateImage();

  plat::WindowHandle Window() const { return window_; }
  void BindToWindow(plat::WindowHandle window) { window_ = window; }
  // Bound to a window by BindWindowBuffer rather than made for it: the window's end unbinds it
  // and leaves it to its owner.
  bool Lent() const { return lent_; }
  void SetLent(bool lent) { lent_ = lent; }
  // A buffer that follows its window is resized with the window's client area.
  void SetFollowsWindow(bool follows) { follows_window_ = follows; }
  bool FollowsWindow() const { return follows_window_; }
  // A new size; the picture is lost and the buffer starts cleared.
  void Resize(int32_t width, int32_t height);
  const plat::PaletteEntry* ColorTable() const { return colors_; }
  int LockCount() const { return lock_count_; }

 private:
  void SetUp(int depthBits);

  plat::WindowHandle window_ = plat::kNoWindow;
  plat::PaletteEntry colors_[plat::kPaletteSize] = {};
  int lock_count_ = 0;
  bool follows_window_ = false;
  bool lent_ = false;
};

// The first window buffer in the ring bound to the window, or none.
TBWinBuffer* FindWindowBuffer(plat::WindowHandle window);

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
// The window's end: deletes every buffer made for the window and unbinds the ones lent to it.
void DestroyWindowBuffers(plat::WindowHandle window);
// Lends a buffer to a dialog window (it stays its owner's), clears it and gives its size.
void BindWindowBuffer(TBWinBuffer* buffer, plat::WindowHandle window, int& width, int& height);
// Shows the dirty areas of every buffer bound to the window and empties their lists.
void PresentWindowBuffers(plat::WindowHandle window);
// The buffer bound to the window (or free-floating) under a client point, searched from the
// current buffer round the ring; the point is returned in the buffer's coordinates.
TBBuffer* WindowBufferAtPoint(plat::WindowHandle window, int x, int y, int& buffer_x, int& buffer_y);
// Destroys every window buffer still alive (program end), reporting each.
void DestroyAllWindowBuffers();

// The end of every frame: realises a pending palette, shows the dirty areas of every window
// buffer, applies the frame's cursor request and hands the composed screen to the host.
void PresentFrame();
