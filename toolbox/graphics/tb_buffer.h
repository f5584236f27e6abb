// Drawing buffers: images of 8-bit palette indices or 16-bit 5-5-5 colours in memory, with a
// clip rectangle, a drawing colour, draw flags, an optional font and an optional dirty list.
// Every picture is composed in buffers and finally shown on a target buffer or (TBWinBuffer)
// on a window. All live buffers form a ring; one of them is the current buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_kernels.h"

class TBDirty;
class TBFont;
class TBPalette;

// Draw flags of a buffer.
enum TBDrawFlags : uint32_t {
  kTBTransparent = 0x001,  // source value 0 is not drawn
  kTBChecker = 0x004,      // only pixels whose x + y is odd are written
  kTBFill = 0x008,         // rectangles and ellipses are filled
  kTBTrackDirty = 0x010,   // drawing adds what it touched to the dirty list
  kTBStretchShow = 0x040,  // Show scales by the target's size over this buffer's
  kTBBehind = 0x080,       // only pixels that are 0 are written
  kTBTranslate = 0x100,    // 8-bit sources pass through the translation table
  kTBXor = 0x200,          // the destination is XORed with the source
};

// Orientation bits of the mode of Draw and DrawScaled.
enum TBOrientation : int {
  kTBMirrorX = 1,
  kTBMirrorY = 2,
  kTBRotate90 = 4,   // a quarter turn clockwise
  kTBRotate180 = 8,  // the same as both mirrors
};

// The bounds form of a rectangle: right and bottom exclusive.
struct TBBounds {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The kernel index (tb_kernels.h) of a set of draw flags.
int TBKernelIndex(uint32_t flags);
// Rotate180 folded into the mirror bits.
int TBNormalizeOrientation(int mode);
// Tagged 5-5-5 colours (top five bits of each component) and back (low bits zero).
TBColor TBColorFromRGB(uint8_t red, uint8_t green, uint8_t blue);
void TBColorToRGB(TBColor color, uint8_t& red, uint8_t& green, uint8_t& blue);

class TBBuffer {
 public:
  enum Kind : int { kPlain = 1, kWindow = 2 };

  TBBuffer(int32_t width, int32_t height, bool allocate, int depthBits);
  // The model's size, depth, colour, flags and font, shown on the model.
  TBBuffer(const TBBuffer* model, bool allocate);
  TBBuffer(const TBBuffer&) = delete;
  TBBuffer& operator=(const TBBuffer&) = delete;

  // The overridable operations, in the order window buffers rely on.
  virtual ~TBBuffer();
  virtual void Show(const TBRect& rect);
  virtual void Lock(int forShow);
  virtual void Unlock(int forShow);
  virtual void RealizePalette();
  virtual void SetPalette(const TBPalette* palette);
  virtual void DrawRect(const TBRect& rect);
  virtual void* GetDC();
  virtual void CopyTo(const TBRect& srcRect, TBBuffer* dest, const TBRect& destRect);

  // Allocates the image (and for 8 bits the buffer's palette) unless it exists.
  void AllocateImage();

  // The ring and the current buffer.
  static TBBuffer* Current();
  static TBBuffer* SetCurrent(TBBuffer* buffer);  // returns the previous one
  // Where a walk round the ring starts: the current buffer, else any live buffer.
  static TBBuffer* RingStart();
  TBBuffer* Next() const { return next_; }

  void SetTarget(TBBuffer* target) { target_ = target; }
  TBBuffer* Target() const { return target_; }

  int Kind() const { return kind_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Stride() const { return stride_; }
  int32_t BytesPerPixel() const { return bytesPerPixel_; }
  uint8_t* Bits() const { return bits_; }
  TBPalette* Palette() const { return palette_.get(); }
  TBDirty* Dirty() const { return dirty_.get(); }
  uint8_t* PixelAddress(int32_t x, int32_t y) const {
    return bits_ + ptrdiff_t(y) * stride_ + ptrdiff_t(x) * bytesPerPixel_;
  }
  // A picture record describing the image (with the palette's remap table, if any).
  TBBitmap AsBitmap() const;

  TBRect GetClipRect() const { return clip_; }
  TBBounds GetClipBounds() const { return {clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h}; }
  // The three forms of setting the clip. The bounds and rectangle forms adjust the caller's
  // values in place; a refused clip (reported) leaves the clip as it was.
  void SetClipRect(TBBounds* bounds);
  void SetClipRect(TBRect* rect);
  void SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h);

  TBColor SetColor(TBColor color);  // returns the previous colour
  TBColor Color() const { return color_; }
  uint32_t SetFlags(uint32_t mask);    // the bits of mask that were already set
  uint32_t ClearFlags(uint32_t mask);  // the bits of mask that were set before
  uint32_t TestFlags(uint32_t mask) const { return flags_ & mask; }
  TBFont* SetFont(TBFont* font);
  TBFont* Font() const { return font_; }
  void SetOrigin(int32_t x, int32_t y) {
    originX_ = x;
    originY_ = y;
  }
  void GetOrigin(int32_t& x, int32_t& y) const {
    x = originX_;
    y = originY_;
  }

  void Draw(const TBBitmap* bitmap, int32_t x, int32_t y, int mode);
  void DrawScaled(const TBBitmap* bitmap, int32_t x, int32_t y, int32_t w, int32_t h, int mode);
  TBColor GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y);
  void DrawLine(const TBLine& line);
  // Centre (x, y) and radii (w, h).
  void DrawEllipse(const TBRect& ellipse);
  void DrawPolygon(const TBPoint* points, int count);
  void Clear(TBColor color);
  void Tile(const TBBitmap* bitmap);
  void DrawText(const char* text, int32_t x, int32_t y);

  void AddDirtyRect(int32_t x, int32_t y, int32_t w, int32_t h, bool clipped);
  void FlushDirty(bool reset);

 protected:
  void NoteDirty(const TBRect& rect);
  void CreateDirty();

  int kind_ = kPlain;
  TBBuffer* next_ = nullptr;
  uint8_t* bits_ = nullptr;  // the image; a window buffer's lives in its platform surface
  std::unique_ptr<uint8_t[]> image_;
  std::unique_ptr<TBPalette> palette_;
  TBBuffer* target_ = nullptr;
  std::unique_ptr<TBDirty> dirty_;
  TBRect clip_;
  int32_t stride_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bytesPerPixel_ = 0;
  int32_t originX_ = 0;
  int32_t originY_ = 0;
  TBColor color_ = 0;
  uint32_t flags_ = kTBTransparent;
  TBFont* font_ = nullptr;

 private:
  void JoinRing();
  void LeaveRing();
  void DrawRotated(const TBBitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h, int mode, bool scaled);
  void FillSpans(const std::vector<TBSpan>& spans);
};

// Draws the text of a buffer that has no font, through the window system (the window layer
// installs it); without a hook such text is not drawn. The buffer is current while it runs.
using TBTextHook = void (*)(TBBuffer& buffer, const char* text, int32_t x, int32_t y);
void TBSetTextHook(TBTextHook hook);
