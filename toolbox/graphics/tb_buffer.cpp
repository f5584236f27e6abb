/*
 * Draws bitmaps, lines, rectangles, ellipses and text into an 8-bit or 16-bit pixel buffer. The
 * bitmap, line and filled-shape paths cut their area to clip_, pass it to a kernel or span filler
 * chosen by depth and flags, and note the touched area for dirty tracking. Buffers also form a
 * ring through next_, with one global current buffer; constructors join the ring and the
 * destructor leaves it, without any locking. Show sends pixels to target_ through CopyTo, which
 * borrows the target's own Draw or DrawScaled under a temporary clip and flags.
 */
#include "toolbox/graphics/tb_buffer.h"

#include <algorithm>
#include <climits>
#include <new>

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_kernels.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_spans.h"
#include "toolbox/graphics/tb_system_palette.h"

namespace {
// May be null while the ring still has members: destroying the current buffer clears it without
// choosing another.
TBBuffer* g_current = nullptr;
TBBuffer* g_ring = nullptr;  // any member of the ring, so it can be walked without a current buffer
TBTextHook g_textHook = nullptr;

// The sum is 64-bit so that large coordinates cannot overflow, and the lowest bit also alternates
// correctly below zero: -3 + 0 gives 1.
int Parity(int64_t x, int64_t y) { return int((x + y) & 1); }

// The part of the area x, y, w, h inside the clip, and how much was cut at the left and top.
struct Cut {
  TBRect visible;
  int32_t left = 0;
  int32_t top = 0;
};
// A width of 10 at x = -3 with a clip starting at 0 gives a visible width of 7 and left = 3. On
// false, left and top are not set.
bool CutToClip(const TBRect& clip, int32_t x, int32_t y, int32_t w, int32_t h, Cut& cut) {
  cut.visible = TBIntersect({x, y, w, h}, clip);
  if (cut.visible.Empty()) return false;
  cut.left = cut.visible.x - x;
  cut.top = cut.visible.y - y;
  return true;
}

// One axis of the rectangle form of SetClipRect, adjusting the caller's values; false (with
// the report) when the clip is refused.
bool ClipAxis(int32_t& pos, int32_t& size, int32_t limit, int32_t givenPos, int32_t givenSize, const char* beyond,
              const char* negative, bool& adjusted) {
  // With a limit of 100, position -5 and size 20 become 0 and 15, while 90 and 20 become 90 and
  // 10. A position equal to the limit passes and leaves a size of 0. The values change before the
  // last test, so a refusal can still leave them altered.
  if (pos < 0) {
    size = int32_t(int64_t(size) + pos);
    pos = 0;
    adjusted = true;
  }
  if (pos > limit) {
    TBDebugReport(beyond, pos);
    return false;
  }
  if (int64_t(pos) + size > limit) {
    size = limit - pos;
    adjusted = true;
  }
  if (size < 0) {
    TBDebugReport(negative, givenPos, givenSize);
    return false;
  }
  return true;
}

const char* const kNoRemap =
    "TBBuffer::Draw(Bitmap) : Drawing to 16 bit buffer with a 8 bit bitmap that has no remap table.";
// What the scaling kernels need of a draw cut to the clip: the source, where the visible part
// lands, the full drawn size and the cut-off sides.
TBScaleArgs ScaleArgs(const TBBitmap& bitmap, const Cut& cut, uint8_t* dst, int32_t dstStride, int32_t w, int32_t h,
                      int mode) {
  // The remap table and parity are not filled in here; the callers set what their kernels need.
  TBScaleArgs a;
  a.src = bitmap.pixels;
  a.srcStride = bitmap.stride;
  a.srcWidth = bitmap.width;
  a.srcHeight = bitmap.height;
  a.dst = dst;
  a.dstStride = dstStride;
  a.width = cut.visible.w;
  a.height = cut.visible.h;
  a.fullWidth = w;
  a.fullHeight = h;
  a.cutLeft = cut.left;
  a.cutTop = cut.top;
  a.mirrorX = mode & kTBMirrorX;
  a.mirrorY = mode & kTBMirrorY;
  return a;
}

}  // namespace

int TBKernelIndex(uint32_t flags) {
  return (flags & kTBTransparent ? kTBKernelTransparent : 0) | (flags & kTBTranslate ? kTBKernelTranslate : 0) |
         (flags & kTBBehind ? kTBKernelBehind : 0) | (flags & kTBChecker ? kTBKernelChecker : 0) |
         (flags & kTBXor ? kTBKernelXor : 0);
}

// A half turn equals mirroring on both axes, and the drawing code here tests just the mirror and
// quarter-turn bits. Draw and DrawScaled therefore call this before looking at the mode.
int TBNormalizeOrientation(int mode) { return mode & kTBRotate180 ? mode ^ 0xB : mode; }

TBColor TBColorFromRGB(uint8_t red, uint8_t green, uint8_t blue) {
  return kTBColorRGB555 | TBRemapColor(red, green, blue);
}

void TBColorToRGB(TBColor color, uint8_t& red, uint8_t& green, uint8_t& blue) {
  // Five bits are widened by multiplying by 8, so the brightest value is 31 * 8 = 248, not 255.
  red = uint8_t(((color >> 10) & 31) * 8);
  green = uint8_t(((color >> 5) & 31) * 8);
  blue = uint8_t((color & 31) * 8);
}

void TBSetTextHook(TBTextHook hook) { g_textHook = hook; }

TBBuffer::TBBuffer(int32_t width, int32_t height, bool allocate, int depthBits)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytesPerPixel_(depthBits / 8) {
  stride_ = TBStride(width_, bytesPerPixel_);
  clip_ = {0, 0, width_, height_};
  JoinRing();
  if (allocate) AllocateImage();
}

// The copy takes size, depth, color, flags and font, but neither the pixels nor the clip, which
// starts as the whole area. The model becomes target_, so Show writes into it despite the const,
// and it has to stay alive while Show may be used.
TBBuffer::TBBuffer(const TBBuffer* model, bool allocate) {
  if (model) {
    width_ = model->width_;
    height_ = model->height_;
    bytesPerPixel_ = model->bytesPerPixel_;
    stride_ = TBStride(width_, bytesPerPixel_);
    clip_ = {0, 0, width_, height_};
    color_ = model->color_;
    flags_ = model->flags_;
    font_ = model->font_;
    target_ = const_cast<TBBuffer*>(model);
  } else {
    flags_ = 0;
  }
  JoinRing();
  // The flag was copied but the list was not, so this buffer needs a list of its own.
  if (model && (flags_ & kTBTrackDirty)) CreateDirty();
  if (allocate) AllocateImage();
}

TBBuffer::~TBBuffer() { LeaveRing(); }

// The first buffer points to itself and becomes current. Later ones go in behind the current
// buffer, or behind g_ring if there is none, and leave the current one unchanged.
void TBBuffer::JoinRing() {
  if (!g_ring) {
    next_ = this;
    g_ring = this;
    g_current = this;
    return;
  }
  TBBuffer* after = g_current ? g_current : g_ring;
  next_ = after->next_;
  after->next_ = this;
}

// The links run one way, so the predecessor is found by walking around the ring. g_ring has to
// move on if it names this buffer, or later walks would start from a destroyed one.
void TBBuffer::LeaveRing() {
  if (g_current == this) g_current = nullptr;
  if (next_ == this) {
    g_ring = nullptr;
    return;
  }
  TBBuffer* previous = next_;
  while (previous->next_ != this) previous = previous->next_;
  previous->next_ = next_;
  if (g_ring == this) g_ring = next_;
}

TBBuffer* TBBuffer::Current() { return g_current; }

// Returning the old value lets callers put it back, as Tile and DrawText do.
TBBuffer* TBBuffer::SetCurrent(TBBuffer* buffer) {
  TBBuffer* previous = g_current;
  g_current = buffer;
  return previous;
}

TBBuffer* TBBuffer::RingStart() { return g_current ? g_current : g_ring; }

void TBBuffer::AllocateImage() {
  if (bits_ || width_ == 0 || height_ == 0 || stride_ == 0) return;
  // The pixels start at zero. Failure leaves bits_ null instead of throwing, and the drawing
  // methods test bits_ before they touch pixels.
  image_.reset(new (std::nothrow) uint8_t[size_t(height_) * size_t(stride_)]());
  if (!image_) {
    TBDebugReport(
        "TBBuffer::AllocateImage : Unable to allocate image for buffer!\nWidth = %d,  Height = %d,  Stride = %d",
        width_, height_, stride_);
    return;
  }
  bits_ = image_.get();
  // The palette is created along with the image, so an 8-bit buffer without pixels gets none here
  // and SetPalette then does nothing.
  if (bytesPerPixel_ == 1) palette_ = std::make_unique<TBPalette>();
}

// These do nothing here, yet the pixel writes in this code still sit between a Lock and an Unlock;
// new drawing code should keep the pairs balanced on early returns.
void TBBuffer::Lock(int) {}
void TBBuffer::Unlock(int) {}
void TBBuffer::RealizePalette() {}
void* TBBuffer::GetDC() { return nullptr; }

void TBBuffer::SetPalette(const TBPalette* palette) {
  if (palette_ && palette) palette_->Copy(*palette);
}

// The result shares the pixels and the remap table, so it must not outlive them.
TBBitmap TBBuffer::AsBitmap() const {
  TBBitmap b;
  b.width = width_;
  b.height = height_;
  b.bytesPerPixel = bytesPerPixel_;
  b.stride = stride_;
  b.pixels = bits_;
  b.remap = palette_ ? palette_->Remap() : nullptr;
  return b;
}

// Right and bottom are exclusive. For a width of 64, left -5 and right 80 become 0 and 64, while
// left 70 and right 80 both become 64, an empty clip. The changes are written to the caller's
// struct, even when a later test refuses the bounds and clip_ stays as it was.
void TBBuffer::SetClipRect(TBBounds* b) {
  if (!b) return;
  const TBBounds given = *b;
  bool adjusted = false;
  auto adjust = [&](int32_t& value, int32_t to) {
    value = to;
    adjusted = true;
  };
  if (b->left < 0) adjust(b->left, 0);
  if (b->right < b->left) {
    TBDebugReport("SetClipRect, right < left. \nright = %d \nleft = %d", given.right, given.left);
    return;
  }
  if (b->right > width_) adjust(b->right, width_);
  // A left edge beyond the buffer would leave a negative width.
  if (b->left > b->right) adjust(b->left, b->right);
  if (b->top < 0) adjust(b->top, 0);
  if (b->bottom < b->top) {
    TBDebugReport("SetClipRect, bottom < top. \nbottom = %d \ntop = %d", given.bottom, given.top);
    return;
  }
  if (b->bottom > height_) adjust(b->bottom, height_);
  if (b->top > b->bottom) adjust(b->top, b->bottom);
  if (adjusted)
    TBDebugReport("SetClipRect, pRect bigger than buffer size. \ntop = %d \nleft = %d \nright = %d \nbottom = %d",
                  given.top, given.left, given.right, given.bottom);
  clip_ = {b->left, b->top, b->right - b->left, b->bottom - b->top};
}

// A position beyond the buffer is refused here, whereas the bounds form turns it into an empty
// clip. If the x axis is refused, the y axis is not looked at; clip_ changes after both have
// passed.
void TBBuffer::SetClipRect(TBRect* r) {
  if (!r) return;
  const TBRect given = *r;
  bool adjusted = false;
  if (!ClipAxis(r->x, r->w, width_, given.x, given.w, "SetClipRect, x > Buffer width. \nw = %d",
                "SetClipRect, width < 0. \nx = %d, w = %d", adjusted) ||
      !ClipAxis(r->y, r->h, height_, given.y, given.h, "SetClipRect, y > Buffer height. \nh = %d",
                "SetClipRect, height < 0. \ny = %d, h = %d", adjusted))
    return;
  if (adjusted)
    TBDebugReport("SetClipRect, rect bigger than buffer size. \nx = %d \ny = %d \nw = %d\n h = %d", given.x, given.y,
                  given.w, given.h);
  clip_ = *r;
}

namespace {
// Pulls one axis of a clip into 0..limit; the length may go negative, which the caller refuses.
void PullIntoBuffer(int32_t& pos, int64_t& length, int32_t limit, bool& adjusted) {
  if (pos < 0) {
    length += pos;
    pos = 0;
    adjusted = true;
  }
  // A position of 70 and length of 10 with a limit of 64 give a length of -6, which is how a
  // rectangle beyond the edge gets refused.
  if (pos + length > limit) {
    length = int64_t(limit) - pos;
    adjusted = true;
  }
}
}  // namespace

// The arguments are copies, so the caller sees no adjusted values, and the reports show the
// numbers after pulling.
void TBBuffer::SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  bool adjusted = false;
  int64_t w64 = w, h64 = h;
  PullIntoBuffer(x, w64, width_, adjusted);
  if (w64 < 0) {
    TBDebugReport("SetClipRect, net width < 0. \nw = %d", int32_t(w64));
    return;
  }
  PullIntoBuffer(y, h64, height_, adjusted);
  if (h64 < 0) {
    TBDebugReport("SetClipRect, net height < 0. \nh = %d", int32_t(h64));
    return;
  }
  if (adjusted)
    TBDebugReport("SetClipRect, rect bigger than buffer size. x = %d \ny = %d \nw = %d\n h = %d", x, y, int32_t(w64),
                  int32_t(h64));
  clip_ = {x, y, int32_t(w64), int32_t(h64)};
}

// The color is converted to the buffer's own form when it is set, so drawing can use color_
// directly and a later palette change does not alter it. A 16-bit buffer looks an index up in the
// global palette; an 8-bit one searches its own palette for the nearest entry. An 8-bit buffer
// without a palette keeps the RGB value as given.
TBColor TBBuffer::SetColor(TBColor color) {
  const TBColor previous = color_;
  if (bytesPerPixel_ == 2 && !(color & kTBColorRGB555)) {
    const TBPaletteEntry& e = TBGlobalPalette().Entry(int(color & 255));
    color = TBColorFromRGB(e.red, e.green, e.blue);
  } else if (bytesPerPixel_ == 1 && palette_ && (color & kTBColorRGB555)) {
    uint8_t r, g, b;
    TBColorToRGB(color, r, g, b);
    color = TBColor(palette_->NearestIndex(r, g, b, 0, kTBPaletteSize));
  }
  color_ = color;
  return previous;
}

// Returns which of the mask bits were already set, not the whole flags: with 1 set and a mask of 3
// the result is 1. Tile and Clear rely on this to restore flags.
uint32_t TBBuffer::SetFlags(uint32_t mask) {
  const uint32_t old = flags_;
  flags_ |= mask;
  if ((flags_ & kTBTrackDirty) && !dirty_) CreateDirty();
  return old & mask;
}

uint32_t TBBuffer::ClearFlags(uint32_t mask) {
  // From 0x1000 up nothing is cleared and the complete flags come back, so the result is then not
  // limited to the mask.
  if (mask >= 0x1000) return flags_;
  const uint32_t old = flags_;
  flags_ &= ~mask;
  return old & mask;
}

TBFont* TBBuffer::SetFont(TBFont* font) {
  TBFont* previous = font_;
  font_ = font;
  return previous;
}

void TBBuffer::CreateDirty() { dirty_ = std::make_unique<TBDirty>(TBDirty::kModeMerge); }

// Both tests are needed: AddDirtyRect can create the list without the flag, and clearing the flag
// keeps the list.
void TBBuffer::NoteDirty(const TBRect& rect) {
  if (dirty_ && (flags_ & kTBTrackDirty)) dirty_->Add(rect.x, rect.y, rect.w, rect.h);
}

// Explicit calls are recorded even when kTBTrackDirty is off.
void TBBuffer::AddDirtyRect(int32_t x, int32_t y, int32_t w, int32_t h, bool clipped) {
  if (!dirty_) CreateDirty();
  dirty_->Add(x, y, w, h, clipped ? &clip_ : nullptr);
}

void TBBuffer::FlushDirty(bool reset) {
  if (!dirty_) CreateDirty();
  dirty_->Flush(this);
  // Without a reset the areas stay listed and take part in the next flush too.
  if (reset) dirty_->Clear();
}

void TBBuffer::Draw(const TBBitmap* bitmap, int32_t x, int32_t y, int mode) {
  if (!bitmap || !bitmap->pixels || !bits_ || bitmap->width <= 0 || bitmap->height <= 0) return;
  mode = TBNormalizeOrientation(mode);
  // A quarter turn swaps the sides: a bitmap 30 wide and 10 high covers 10 by 30.
  if (mode & kTBRotate90) {
    DrawRotated(*bitmap, x, y, bitmap->height, bitmap->width, mode, false);
    return;
  }
  Cut cut;
  if (!CutToClip(clip_, x, y, bitmap->width, bitmap->height, cut)) return;
  const TBRect& v = cut.visible;
  const int32_t cutRight = bitmap->width - cut.left - v.w;
  const int32_t cutBottom = bitmap->height - cut.top - v.h;
  const bool mirrorX = mode & kTBMirrorX, mirrorY = mode & kTBMirrorY;
  // When mirrored, the first visible column comes from the other end of the source. A width of 10
  // with 3 cut at the left and 5 visible leaves cutRight = 2, so copying starts at column 2 + 5 -
  // 1 = 6 and runs down to 2.
  const int32_t col = mirrorX ? cutRight + v.w - 1 : cut.left;
  const int32_t row = mirrorY ? cutBottom + v.h - 1 : cut.top;

  TBCopyArgs a;
  a.dst = PixelAddress(v.x, v.y);
  a.dstStride = stride_;
  a.src = bitmap->pixels + ptrdiff_t(row) * bitmap->stride + ptrdiff_t(col) * bitmap->bytesPerPixel;
  // A negative stride walks the source upwards from the row chosen above.
  a.srcStride = mirrorY ? -bitmap->stride : bitmap->stride;
  a.width = v.w;
  a.height = v.h;
  a.mirror = mirrorX;
  a.remap = bitmap->remap;
  a.parity = Parity(v.x, v.y);
  const int index = TBKernelIndex(flags_);
  // 8-bit pixels need the remap table to become 16-bit colors, so the draw is refused before Lock.
  if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 2 && !bitmap->remap) {
    TBDebugReport("%s", kNoRemap);
    return;
  }
  Lock(0);
  if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 1) TBCopy8To8(index, a);
  else if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 2) TBCopy8To16(index, a);
  else if (bitmap->bytesPerPixel == 2 && bytesPerPixel_ == 2) TBCopy16To16(index, a);
  Unlock(0);
  NoteDirty(v);
}

void TBBuffer::DrawRotated(const TBBitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h, int mode,
                           bool scaled) {
  // Rotation works between 8-bit pictures and 8-bit buffers; other pairs return silently.
  if (bitmap.bytesPerPixel != 1 || bytesPerPixel_ != 1) return;
  Cut cut;
  if (!CutToClip(clip_, x, y, w, h, cut)) return;
  // w and h are the size as drawn, after the turn. The quarter turn itself is not in these
  // arguments; it lies in the choice of a rotating kernel.
  TBScaleArgs a = ScaleArgs(bitmap, cut, PixelAddress(cut.visible.x, cut.visible.y), stride_, w, h, mode);
  a.parity = Parity(cut.visible.x, cut.visible.y);
  Lock(0);
  (scaled ? TBRotatedScaled8To8 : TBRotated8To8)(TBKernelIndex(flags_), a);
  Unlock(0);
  NoteDirty(cut.visible);
}

void TBBuffer::DrawScaled(const TBBitmap* bitmap, int32_t x, int32_t y, int32_t w, int32_t h, int mode) {
  if (!bitmap || !bitmap->pixels || !bits_ || w <= 0 || h <= 0 || bitmap->width <= 0 || bitmap->height <= 0) return;
  mode = TBNormalizeOrientation(mode);
  if (mode & kTBRotate90) {
    DrawRotated(*bitmap, x, y, w, h, mode, true);
    return;
  }
  if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 2 && !bitmap->remap) {
    TBDebugReport("%s", kNoRemap);
    return;
  }
  Cut cut;
  if (!CutToClip(clip_, x, y, w, h, cut)) return;
  TBScaleArgs a = ScaleArgs(*bitmap, cut, PixelAddress(cut.visible.x, cut.visible.y), stride_, w, h, mode);
  a.remap = bitmap->remap;
  a.parity = Parity(cut.visible.x, cut.visible.y);
  const int index = TBKernelIndex(flags_);
  // Stays false when no kernel fits, such as a 16-bit bitmap on an 8-bit buffer, or when the
  // kernel reports false; the area is then not marked dirty.
  bool drawn = false;
  Lock(0);
  if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 1) drawn = TBScaled8To8(index, a);
  else if (bitmap->bytesPerPixel == 1 && bytesPerPixel_ == 2) drawn = TBScaled8To16(index, a);
  else if (bitmap->bytesPerPixel == 2 && bytesPerPixel_ == 2) drawn = TBScaled16To16(index, a);
  Unlock(0);
  if (drawn) NoteDirty(cut.visible);
}

// Places the whole source buffer so that srcRect lands on destRect, and lets a temporary clip hide
// the rest. At equal sizes, srcRect.x = 10 and destRect.x = 100 draw the buffer at 90.
void TBBuffer::CopyTo(const TBRect& srcRect, TBBuffer* dest, const TBRect& destRect) {
  if (!dest || srcRect.Empty() || destRect.Empty()) return;
  const TBBitmap view = AsBitmap();
  const TBRect inside = TBIntersect(destRect, {0, 0, dest->width_, dest->height_});
  if (inside.Empty()) return;
  // The destination's drawing flags would change the copy, so they are cleared and set again at
  // the end. The mask leaves bit 0x10 alone and is below 0x1000, so ClearFlags does act on it.
  const uint32_t savedFlags = dest->ClearFlags(0xFEF);
  const TBRect savedClip = dest->clip_;
  // The destination's own clip is replaced rather than intersected, so the copy may reach outside
  // it. Later code must not return before it is restored.
  dest->clip_ = inside;
  Lock(0);
  if (srcRect.w == destRect.w && srcRect.h == destRect.h) {
    dest->Draw(&view, int32_t(int64_t(destRect.x) - srcRect.x), int32_t(int64_t(destRect.y) - srcRect.y), 0);
  } else {
    // Multiplying before dividing keeps the fraction. With srcRect x = 10, w = 20 and destRect x =
    // 100, w = 40, the buffer is drawn at twice its size from 100 - 10 * 40 / 20 = 80, which puts
    // column 10 at 100.
    auto scale = [](int64_t v, int64_t num, int64_t den) { return int32_t(v * num / den); };
    dest->DrawScaled(&view, int32_t(destRect.x - int64_t(scale(srcRect.x, destRect.w, srcRect.w))),
                     int32_t(destRect.y - int64_t(scale(srcRect.y, destRect.h, srcRect.h))),
                     scale(width_, destRect.w, srcRect.w), scale(height_, destRect.h, srcRect.h), 0);
  }
  Unlock(0);
  dest->clip_ = savedClip;
  dest->SetFlags(savedFlags);
}

void TBBuffer::Show(const TBRect& rect) {
  if (!target_ || !bits_) return;
  const TBRect r = TBIntersect(rect, {0, 0, width_, height_});
  if (r.Empty()) return;
  TBRect d = r;
  if (flags_ & kTBStretchShow) {
    // A buffer 320 wide shown on a target 640 wide moves x = 10 to 20. When shrinking, a narrow
    // strip can round to zero width, and CopyTo then draws nothing.
    auto scale = [](int64_t v, int64_t num, int64_t den) { return int32_t(v * num / den); };
    d = {scale(r.x, target_->width_, width_), scale(r.y, target_->height_, height_),
         scale(r.w, target_->width_, width_), scale(r.h, target_->height_, height_)};
  }
  // The origin is subtracted after stretching, so it counts in target pixels.
  d.x -= originX_;
  d.y -= originY_;
  Lock(1);
  CopyTo(r, target_, d);
  Unlock(1);
}

// Reads are limited by the buffer, not by the clip. Outside it the result is 0, which can also be
// a real index. 16-bit values carry the RGB mark, so SetColor takes them on a 16-bit buffer
// without a palette lookup.
TBColor TBBuffer::GetPixel(int32_t x, int32_t y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = PixelAddress(x, y);
  if (bytesPerPixel_ == 1) return *p;
  return kTBColorRGB555 | *reinterpret_cast<const uint16_t*>(p);
}

// Writes the color directly; flags such as kTBXor have no effect here.
void TBBuffer::SetPixel(int32_t x, int32_t y) {
  if (!bits_ || !clip_.Contains(x, y)) return;
  Lock(0);
  uint8_t* p = PixelAddress(x, y);
  if (bytesPerPixel_ == 1) *p = uint8_t(color_);
  else *reinterpret_cast<uint16_t*>(p) = uint16_t(color_);
  Unlock(0);
  NoteDirty({x, y, 1, 1});
}

// Callers must have checked bits_ and built the spans against clip_, because nothing is tested
// here. The drawing flags play no part in the fill.
void TBBuffer::FillSpans(const std::vector<TBSpan>& spans) {
  Lock(0);
  if (bytesPerPixel_ == 1) TBSpanFill8(bits_, stride_, spans, uint8_t(color_));
  else TBSpanFill16(bits_, stride_, spans, uint16_t(color_));
  Unlock(0);
}

void TBBuffer::DrawLine(const TBLine& line) {
  if (!bits_) return;
  std::vector<TBSpan>& spans = TBSpanTable();
  if (!TBLineSpans(line.a, line.b, clip_, spans)) return;
  FillSpans(spans);
  // Both end points belong to the line, hence the + 1: from 3 to 7 is 5 wide. The 64-bit values
  // keep distant end points from overflowing before the box is cut to the clip.
  const int64_t left = std::min(line.a.x, line.b.x), right = std::max(line.a.x, line.b.x);
  const int64_t top = std::min(line.a.y, line.b.y), bottom = std::max(line.a.y, line.b.y);
  const TBRect box = TBIntersect(clip_, {int32_t(left), int32_t(top), int32_t(std::min<int64_t>(right - left + 1, INT32_MAX)),
                                         int32_t(std::min<int64_t>(bottom - top + 1, INT32_MAX))});
  NoteDirty(box);
}

void TBBuffer::DrawRect(const TBRect& rect) {
  if (rect.w <= 0 || rect.h <= 0 || !bits_) return;
  // This is the last column inside the rectangle: x = 10 and w = 5 give 14.
  const int32_t right = int32_t(std::min<int64_t>(int64_t(rect.x) + rect.w - 1, INT32_MAX));
  const int32_t bottom = int32_t(std::min<int64_t>(int64_t(rect.y) + rect.h - 1, INT32_MAX));
  // The outline is drawn from the uncut rectangle and DrawLine does the clipping. Cutting first
  // would draw false edges along the clip border.
  if (!(flags_ & kTBFill)) {
    DrawLine({{rect.x, rect.y}, {right, rect.y}});
    DrawLine({{right, rect.y}, {right, bottom}});
    DrawLine({{rect.x, bottom}, {right, bottom}});
    DrawLine({{rect.x, rect.y}, {rect.x, bottom}});
    return;
  }
  const TBRect v = TBIntersect(rect, clip_);
  if (v.Empty()) return;
  // A strip one pixel wide or high becomes a line between its first and last pixel, and DrawLine
  // notes the dirty area itself.
  if (v.w == 1 || v.h == 1) {
    DrawLine({{v.x, v.y}, {v.x + v.w - 1, v.y + v.h - 1}});
    return;
  }
  TBFillArgs a{PixelAddress(v.x, v.y), stride_, v.w, v.h, color_, Parity(v.x, v.y)};
  Lock(0);
  (bytesPerPixel_ == 1 ? TBFill8 : TBFill16)(TBKernelIndex(flags_), a);
  Unlock(0);
  NoteDirty(v);
}

// x and y are the center and w and h reach out to each side: a center of 50 with w = 10 notes a
// dirty area from 40, 20 wide.
void TBBuffer::DrawEllipse(const TBRect& e) {
  if (!bits_ || e.w <= 0 || e.h <= 0) return;
  std::vector<TBSpan>& spans = TBSpanTable();
  TBEllipseSpans(e.x, e.y, e.w, e.h, flags_ & kTBFill, clip_, spans);
  FillSpans(spans);
  NoteDirty(TBIntersect(clip_, {int32_t(int64_t(e.x) - e.w), int32_t(int64_t(e.y) - e.h),
                                int32_t(std::min<int64_t>(2 * int64_t(e.w), INT32_MAX)),
                                int32_t(std::min<int64_t>(2 * int64_t(e.h), INT32_MAX))}));
}

void TBBuffer::DrawPolygon(const TBPoint* points, int count) {
  if (!points || count <= 0) return;
  if (flags_ & kTBFill) TBDebugReport("The Toolbox does not currently support polygon drawing.");
  // Closes the shape first, from the last point to the first. A single point becomes a line from
  // itself to itself.
  DrawLine({points[count - 1], points[0]});
  for (int i = 0; i + 1 < count; ++i) DrawLine({points[i], points[i + 1]});
}

// Works through DrawRect, so it covers the clip rather than the whole buffer, and other drawing
// flags still apply. The old color goes back directly because it already has the buffer's form,
// and kTBFill is removed unless it was set before.
void TBBuffer::Clear(TBColor color) {
  const uint32_t hadFill = SetFlags(kTBFill);
  const TBColor previous = color_;
  SetColor(color);
  DrawRect({0, 0, width_, height_});
  color_ = previous;
  if (!hadFill) ClearFlags(kTBFill);
}

void TBBuffer::Tile(const TBBitmap* bitmap) {
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return;
  TBBuffer* previous = SetCurrent(this);
  // Transparency is off so that the tiles cover what lies beneath; setting the returned bits again
  // restores it just when it was on.
  const uint32_t wasTransparent = ClearFlags(kTBTransparent);
  // Tiling starts half a bitmap outside the corner: a width of 10 gives x = -5, 5, 15. The 64-bit
  // counters cannot wrap when a step passes the 32-bit range.
  for (int64_t y = -(bitmap->height / 2); y < height_; y += bitmap->height)
    for (int64_t x = -(bitmap->width / 2); x < width_; x += bitmap->width) Draw(bitmap, int32_t(x), int32_t(y), 0);
  SetFlags(wasTransparent);
  SetCurrent(previous);
}

void TBBuffer::DrawText(const char* text, int32_t x, int32_t y) {
  if (!text) return;
  // A font set on the buffer takes precedence over the global hook; with neither, nothing is
  // drawn.
  if (font_) {
    font_->Draw(this, text, x, y);
    NoteDirty(TBIntersect(clip_, {x, y, font_->TextWidth(text), font_->TextHeight(text)}));
    return;
  }
  if (!g_textHook) return;
  // The hook runs with this buffer as the current one, and the previous one is put back
  // afterwards.
  TBBuffer* previous = SetCurrent(this);
  g_textHook(*this, text, x, y);
  SetCurrent(previous);
}
