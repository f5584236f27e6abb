// The drawing kernels: the pixel loops behind every drawing operation of a buffer. Callers clip
// once; a kernel reads and writes exactly the pixels its arguments describe, with no checks.
//
// A kernel is chosen by its family (depth pair and geometry) and the kernel index of the draw
// flags, 0-31. Per pixel, with v the source value:
//   bit 1  Transparent  v = 0 is not drawn
//   bit 2  Translate    8-bit sources pass through TBTranslationTable first
//   bit 4  Behind       only destination pixels that are 0 are written, v = 0 is not drawn
//   bit 8  Checker      only pixels whose x + y has the family's phase are written
//   bit 16 Xor          destination ^= v, v = 0 is not drawn
// With Behind set Transparent and Xor make no difference; with Xor set Transparent makes none.
// 8-bit pictures drawn into 16-bit buffers go through their remap table; only the plain
// transparent copy (index 1) tests the index for 0, every other such kernel tests the colour,
// so an index whose colour is 0x0000 is transparent there. The checker phase is even for the
// unscaled 8-to-16 copies and odd everywhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum TBKernelBits : int {
  kTBKernelTransparent = 1,
  kTBKernelTranslate = 2,
  kTBKernelBehind = 4,
  kTBKernelChecker = 8,
  kTBKernelXor = 16,
};

// The identity mapping; nothing changes it.
extern const uint8_t TBTranslationTable[256];

// Copies of width x height pixels. src is the first pixel read; srcStride goes from one row
// read to the next (negative reads bottom to top); with mirror each row is read right to left.
struct TBCopyArgs {
  uint8_t* dst = nullptr;
  ptrdiff_t dstStride = 0;
  const uint8_t* src = nullptr;
  ptrdiff_t srcStride = 0;
  int width = 0;
  int height = 0;
  bool mirror = false;
  const uint16_t* remap = nullptr;  // 8-to-16 only
  int parity = 0;                   // (x + y) & 1 of the first destination pixel
};

void TBCopy8To8(int index, const TBCopyArgs& args);
void TBCopy8To16(int index, const TBCopyArgs& args);
void TBCopy16To16(int index, const TBCopyArgs& args);

// Stretched and rotated draws. The whole source picture is srcWidth x srcHeight from src; the
// whole destination area is fullWidth x fullHeight, of which the part width x height from dst
// is drawn, cutLeft columns and cutTop rows of it being clipped off.
//
// Source positions come from 32.32 fixed-point steps (source size / destination size, the
// fraction truncated) accumulated from the area's edge, so a clipped draw shows exactly the
// pixels of the same draw unclipped. Mirroring gives the mirror image of the unmirrored draw.
struct TBScaleArgs {
  const uint8_t* src = nullptr;
  ptrdiff_t srcStride = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  uint8_t* dst = nullptr;
  ptrdiff_t dstStride = 0;
  int width = 0;
  int height = 0;
  int fullWidth = 0;
  int fullHeight = 0;
  int cutLeft = 0;
  int cutTop = 0;
  bool mirrorX = false;
  bool mirrorY = false;
  const uint16_t* remap = nullptr;  // 8-to-16 only
  int parity = 0;
};

// Each returns false where its family has no kernel for the index (nothing is drawn).
bool TBScaled8To8(int index, const TBScaleArgs& args);
bool TBScaled8To16(int index, const TBScaleArgs& args);
bool TBScaled16To16(int index, const TBScaleArgs& args);  // none with Translate

// A quarter turn clockwise: the area is the picture's height wide and its width high, and
// destination pixel (i, j) of the whole area takes source column j and row srcHeight - 1 - i,
// with mirrorX the column counted from the right and with mirrorY the row from the top.
// The unscaled form expects fullWidth = srcHeight and fullHeight = srcWidth.
void TBRotated8To8(int index, const TBScaleArgs& args);
void TBRotatedScaled8To8(int index, const TBScaleArgs& args);

// Colour fills of width x height pixels; the 8-bit fill ignores index bit 1, the 16-bit fill
// bits 1 and 2.
struct TBFillArgs {
  uint8_t* dst = nullptr;
  ptrdiff_t dstStride = 0;
  int width = 0;
  int height = 0;
  uint32_t color = 0;
  int parity = 0;
};

void TBFill8(int index, const TBFillArgs& args);
void TBFill16(int index, const TBFillArgs& args);

// A horizontal run of row y from left up to (not including) right.
struct TBSpan {
  int32_t y = 0;
  int32_t left = 0;
  int32_t right = 0;
};

// Plain colour runs for lines and ellipses (no draw modes); bits is pixel (0, 0).
void TBSpanFill8(uint8_t* bits, ptrdiff_t stride, std::span<const TBSpan> spans, uint8_t color);
void TBSpanFill16(uint8_t* bits, ptrdiff_t stride, std::span<const TBSpan> spans, uint16_t color);
