/*
 * Puts drawing buffers on platform windows and looks after them window by window. No list of
 * window buffers is kept: they are found by walking the TBBuffer ring and comparing handles,
 * through FindWindowBuffer for the first match or BuffersOf for all of them. Pixels reach a window
 * through Show, on a paint, or when PresentFrame flushes the dirty lists and then hands the screen
 * on. A buffer made for a window is deleted with it, while one lent by BindWindowBuffer is only
 * unbound.
 */
#include "toolbox/graphics/tb_win_buffer.h"

#include <algorithm>
#include <vector>

#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/ui/tb_window.h"

namespace {

// Every window buffer, in the ring order, from the ring's start.
std::vector<TBWinBuffer*> WindowBuffers() {
  std::vector<TBWinBuffer*> found;
  TBBuffer* start = TBBuffer::RingStart();
  if (!start) return found;
  TBBuffer* b = start;
  // The start is tested before the loop condition, so a ring of one buffer is still visited.
  do {
    if (b->Kind() == TBBuffer::kWindow) found.push_back(static_cast<TBWinBuffer*>(b));
    b = b->Next();
  } while (b && b != start);
  return found;
}

// Returns collected pointers rather than walking the ring live, which lets DestroyWindowBuffers
// delete buffers while it loops.
std::vector<TBWinBuffer*> BuffersOf(plat::WindowHandle window) {
  std::vector<TBWinBuffer*> found;
  for (TBWinBuffer* b : WindowBuffers()) {
    if (b->Window() == window) found.push_back(b);
  }
  return found;
}

}  // namespace

// The base is told not to allocate, so that the image comes from this class's AllocateImage, which
// also checks the depth and fills the colour table.
TBWinBuffer::TBWinBuffer(int32_t width, int32_t height, bool allocate, int depthBits)
    : TBBuffer(width, height, false, depthBits) {
  kind_ = kWindow;
  if (allocate) AllocateImage();
}

TBWinBuffer::TBWinBuffer(const TBBuffer* model, bool allocate) : TBBuffer(model, false) {
  kind_ = kWindow;
  if (allocate) AllocateImage();
}

// The size and depth given to the base are placeholders that SetUp replaces. For an invalid handle
// all sizes become 0 and window_ stays unset, so a later AllocateImage does nothing.
TBWinBuffer::TBWinBuffer(plat::WindowHandle window, int depthBits, bool allocate) : TBBuffer(0, 0, false, 8) {
  kind_ = kWindow;
  if (!plat::IsWindow(window)) {
    TBDebugReport("TBWinBuffer : Invalid window handle specified! - %p", reinterpret_cast<void*>(uintptr_t(window)));
    width_ = height_ = stride_ = bytesPerPixel_ = 0;
    return;
  }
  window_ = window;
  SetUp(depthBits);
  if (allocate) AllocateImage();
}

void TBWinBuffer::SetUp(int depthBits) {
  bytesPerPixel_ = (depthBits ? depthBits : plat::ScreenBitsPerPixel()) / 8;
  const TBRect client = plat::GetClientRect(window_);
  width_ = client.w;
  height_ = client.h;
  // Rows are padded to a multiple of 4 bytes: 641 pixels at 8 bits take 644 bytes, 3 pixels at 16
  // bits take 8.
  stride_ = bytesPerPixel_ > 0 ? ((width_ * bytesPerPixel_ + 3) & ~3) : 0;
  clip_ = {0, 0, width_, height_};
}

TBWinBuffer::~TBWinBuffer() { TBWindow::ForgetBuffer(this); }

void TBWinBuffer::AllocateImage() {
  // An existing image is kept, so a second call is harmless; Resize must therefore drop the old
  // one first.
  if (bits_ || width_ == 0 || height_ == 0 || stride_ == 0) return;
  if (bytesPerPixel_ != 1 && bytesPerPixel_ != 2) {
    TBDebugReport("TBWinBuffer::AllocateImage : %d bit depth mode not support.", bytesPerPixel_ * 8);
    return;
  }
  TBBuffer::AllocateImage();
  if (!bits_) return;
  if (bytesPerPixel_ == 1) {
    plat::GetSystemPaletteEntries(0, plat::kPaletteSize, colors_);
    if (palette_) palette_->SetEntries(colors_, 0, plat::kPaletteSize);
  }
}

// Negative sizes count as 0, which leaves the buffer without an image. Depth and scroll origin
// stay as they were.
void TBWinBuffer::Resize(int32_t width, int32_t height) {
  bits_ = nullptr;
  image_.reset();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = bytesPerPixel_ > 0 ? ((width_ * bytesPerPixel_ + 3) & ~3) : 0;
  clip_ = {0, 0, width_, height_};
  // Moved out of the way so that the device colours AllocateImage loads cannot overwrite the
  // buffer's own palette.
  std::unique_ptr<TBPalette> kept = std::move(palette_);
  AllocateImage();
  if (kept && palette_) palette_->Copy(*kept);
}

void TBWinBuffer::Show(const TBRect& rect) {
  if (!window_ || !bits_) {
    TBBuffer::Show(rect);
    return;
  }
  // Clipping to the image keeps the blit from reading outside bits_, and the early return also
  // rules out a zero width or height as divisor below.
  const TBRect r = TBIntersect(rect, {0, 0, width_, height_});
  if (r.Empty()) return;
  TBRect d = r;
  if (flags_ & kTBStretchShow) {
    const TBRect client = plat::GetClientRect(window_);
    // Multiplies in 64 bits before dividing, which avoids overflow and rounds down: in a client
    // 1280 wide, x = 10 of a 640 wide buffer lands at 20.
    auto scale = [](int64_t v, int64_t num, int64_t den) { return int32_t(v * num / den); };
    d = {scale(r.x, client.w, width_), scale(r.y, client.h, height_), scale(r.w, client.w, width_),
         scale(r.h, client.h, height_)};
  }
  // The origin is the scroll position. With originX_ at 100, buffer column 150 appears at client
  // column 50; WindowBufferAtPoint adds the origin back.
  d.x -= originX_;
  d.y -= originY_;
  Lock(1);
  const plat::PixelView view{bits_, width_, height_, stride_, bytesPerPixel_ * 8, colors_};
  plat::BlitToWindow(window_, view, r, d);
  Unlock(1);
}

void TBWinBuffer::Lock(int forShow) {
  if (forShow) ++lock_count_;
}

void TBWinBuffer::Unlock(int forShow) {
  // The count never falls below 0, even when unlocks outnumber locks.
  if (forShow && lock_count_ > 0) --lock_count_;
}

void TBWinBuffer::RealizePalette() { RealizeSystemPalette(palette_.get()); }

void TBWinBuffer::SetPalette(const TBPalette* palette) {
  if (!palette_ || !palette) return;
  // The first test avoids copying a palette onto itself, the second avoids a copy that would
  // change nothing.
  if (palette_.get() != palette && !palette_->Equals(*palette)) palette_->Copy(*palette);
  // Only 8-bit pixels are looked up in the colour table, so other depths need no rebuild and no
  // repaint.
  if (bytesPerPixel_ == 1) {
    const TBLogicalPalette logical = BuildLogicalPalette(*palette_);
    std::copy(logical.begin(), logical.end(), colors_);
    // The colours of what the window shows change with the table.
    if (window_) plat::InvalidateRect(window_, nullptr, false);
  }
}

void* TBWinBuffer::GetDC() { return this; }

// With several buffers on one window, the info, scroll, resize and refresh functions reach just
// this first one. Passing kNoWindow finds an unbound buffer.
TBWinBuffer* FindWindowBuffer(plat::WindowHandle window) {
  for (TBWinBuffer* b : WindowBuffers()) {
    if (b->Window() == window) return b;
  }
  return nullptr;
}

bool GetWindowBufferInfo(plat::WindowHandle window, TBWindowBufferInfo& info) {
  const TBWinBuffer* b = FindWindowBuffer(window);
  if (!b) return false;
  info.width = b->Width();
  info.height = b->Height();
  b->GetOrigin(info.scroll_x, info.scroll_y);
  info.follows_window = b->FollowsWindow();
  return true;
}

void SetWindowBufferScroll(plat::WindowHandle window, int x, int y) {
  if (TBWinBuffer* b = FindWindowBuffer(window)) b->SetOrigin(x, y);
}

void ResizeWindowBuffer(plat::WindowHandle window, int width, int height) {
  if (TBWinBuffer* b = FindWindowBuffer(window)) b->Resize(width, height);
}

void PaintWindow(plat::WindowHandle window) {
  for (TBWinBuffer* b : BuffersOf(window)) b->Show({0, 0, b->Width(), b->Height()});
}

void RefreshWindowBuffer(plat::WindowHandle window) {
  if (TBWinBuffer* b = FindWindowBuffer(window)) b->Show({0, 0, b->Width(), b->Height()});
}

void DestroyWindowBuffers(plat::WindowHandle window) {
  for (TBWinBuffer* b : BuffersOf(window)) {
    // A lent buffer belongs to someone else, so it survives; clearing the flag as well makes it an
    // ordinary free buffer again.
    if (!b->Lent()) {
      delete b;
      continue;
    }
    b->BindToWindow(plat::kNoWindow);
    b->SetLent(false);
  }
}

void BindWindowBuffer(TBWinBuffer* buffer, plat::WindowHandle window, int& width, int& height) {
  width = height = 0;
  if (!buffer) return;
  buffer->BindToWindow(window);
  buffer->SetLent(true);
  buffer->Clear(0);
  width = buffer->Width();
  height = buffer->Height();
}

void PresentWindowBuffers(plat::WindowHandle window) {
  for (TBWinBuffer* b : BuffersOf(window)) {
    if (b->Dirty() && !b->Dirty()->Empty()) b->FlushDirty(true);
  }
}

TBBuffer* WindowBufferAtPoint(plat::WindowHandle window, int x, int y, int& buffer_x, int& buffer_y) {
  for (TBWinBuffer* b : WindowBuffers()) {
    if (b->Window() != window && b->Window() != plat::kNoWindow) continue;
    // An unbound buffer that has a target is not floating freely, so it is passed over.
    if (b->Window() == plat::kNoWindow && b->Target() != nullptr) continue;
    int32_t ox = 0, oy = 0;
    b->GetOrigin(ox, oy);
    const int bx = x + ox, by = y + oy;
    if (bx >= 0 && by >= 0 && bx < b->Width() && by < b->Height()) {
      buffer_x = bx;
      buffer_y = by;
      return b;
    }
  }
  return nullptr;
}

void DestroyAllWindowBuffers() {
  for (TBWinBuffer* b : WindowBuffers()) {
    TBDebugReport("TBWinBufferManager : Cleaning up a window buffer (%p) at exit.", static_cast<void*>(b));
    delete b;
  }
}

void PresentFrame() {
  // Comes before any buffer is flushed, so the frame is shown after the palette change.
  RealizePendingPalette();
  // Every buffer in the ring, from the current one, that shows somewhere.
  std::vector<TBBuffer*> showing;
  if (TBBuffer* start = TBBuffer::RingStart()) {
    TBBuffer* b = start;
    do {
      // The kind is tested first because the cast is valid only for window buffers.
      const bool has_window = b->Kind() == TBBuffer::kWindow && static_cast<TBWinBuffer*>(b)->Window();
      // A buffer with neither target nor window is left out and keeps its dirty list until it can
      // be shown.
      if (b->Dirty() && !b->Dirty()->Empty() && (b->Target() || has_window)) showing.push_back(b);
      b = b->Next();
    } while (b && b != start);
  }
  for (TBBuffer* b : showing) b->FlushDirty(true);
  TBWindow::RequestCursor(kTBCursorPending, -1);
  TBWindow::RequestCursor(0, 0);
  // Comes last, once all flushes and cursor requests have gone into the frame.
  plat::Present();
}
