// The stretched and rotated families.
#include "toolbox/graphics/tb_kernel_pixel.h"

namespace {
using namespace tb_kernel;

// from / to in 32.32 fixed point, the fraction truncated.
uint64_t Step(int from, int to) {
  return (uint64_t(from / to) << 32) | uint32_t((uint64_t(from % to) << 32) / uint64_t(to));
}

// The area position where the walk starts: a mirrored axis is walked from its far end so the
// source advances while the destination goes backwards.
int WalkStart(bool mirror, int full, int cut, int visible) { return mirror ? full - cut - visible : cut; }

template <Pair P, int kIndex>
bool Scaled(const TBScaleArgs& a) {
  using M = Mode<kIndex>;
  if constexpr (P == Pair::k16To16 && M::translate) {
    return false;
  } else {
    const uint64_t stepX = Step(a.srcWidth, a.fullWidth);
    const uint64_t stepY = Step(a.srcHeight, a.fullHeight);
    const uint64_t startX = uint64_t(WalkStart(a.mirrorX, a.fullWidth, a.cutLeft, a.width)) * stepX;
    uint64_t accY = uint64_t(WalkStart(a.mirrorY, a.fullHeight, a.cutTop, a.height)) * stepY;
    for (int n = 0; n < a.height; ++n, accY += stepY) {
      const int j = a.mirrorY ? a.height - 1 - n : n;
      const auto* s = reinterpret_cast<const Src<P>*>(a.src + ptrdiff_t(accY >> 32) * a.srcStride);
      auto* d = reinterpret_cast<Dst<P>*>(a.dst + j * a.dstStride);
      uint64_t accX = startX;
      for (int m = 0; m < a.width; ++m, accX += stepX) {
        const int i = a.mirrorX ? a.width - 1 - m : m;
        if constexpr (M::checker)
          if (((a.parity + i + j) & 1) != 1) continue;
        Put<P, kIndex>(d + i, s[accX >> 32], a.remap);
      }
    }
    return true;
  }
}

// Down the area the source column moves; along a destination row the source row moves one row
// per pixel.
template <int kIndex>
void Rotated(const TBScaleArgs& a) {
  using M = Mode<kIndex>;
  const ptrdiff_t step = a.mirrorY ? a.srcStride : -a.srcStride;
  for (int y = 0; y < a.height; ++y) {
    const int j = a.cutTop + y;
    const int col = a.mirrorX ? a.srcWidth - 1 - j : j;
    const int row = a.mirrorY ? a.cutLeft : a.srcHeight - 1 - a.cutLeft;
    const uint8_t* s = a.src + row * a.srcStride + col;
    uint8_t* d = a.dst + y * a.dstStride;
    for (int x = 0; x < a.width; ++x, s += step) {
      if constexpr (M::checker)
        if (((a.parity + x + y) & 1) != 1) continue;
      Put<Pair::k8To8, kIndex>(d + x, *s, nullptr);
    }
  }
}

template <int kIndex>
void RotatedScaled(const TBScaleArgs& a) {
  using M = Mode<kIndex>;
  // As Rotated, with both walks stepped; a mirrored axis is walked from its far end, which
  // gives the mirror image of the unmirrored draw.
  const uint64_t stepX = Step(a.srcHeight, a.fullWidth);
  const uint64_t stepY = Step(a.srcWidth, a.fullHeight);
  const uint64_t startX = uint64_t(WalkStart(a.mirrorY, a.fullWidth, a.cutLeft, a.width)) * stepX;
  uint64_t accY = uint64_t(WalkStart(a.mirrorX, a.fullHeight, a.cutTop, a.height)) * stepY;
  for (int n = 0; n < a.height; ++n, accY += stepY) {
    const int y = a.mirrorX ? a.height - 1 - n : n;
    const int col = int(accY >> 32);
    uint8_t* d = a.dst + y * a.dstStride;
    uint64_t accX = startX;
    for (int m = 0; m < a.width; ++m, accX += stepX) {
      const int x = a.mirrorY ? a.width - 1 - m : m;
      if constexpr (M::checker)
        if (((a.parity + x + y) & 1) != 1) continue;
      const int row = a.srcHeight - 1 - int(accX >> 32);
      Put<Pair::k8To8, kIndex>(d + x, a.src[row * a.srcStride + col], nullptr);
    }
  }
}

using ScaledFn = bool (*)(const TBScaleArgs&);
using RotatedFn = void (*)(const TBScaleArgs&);

template <Pair P>
constexpr auto kScaled = MakeTable([]<int I>() -> ScaledFn { return &Scaled<P, I>; });
constexpr auto kRotated = MakeTable([]<int I>() -> RotatedFn { return &Rotated<I>; });
constexpr auto kRotatedScaled = MakeTable([]<int I>() -> RotatedFn { return &RotatedScaled<I>; });
}  // namespace

bool TBScaled8To8(int index, const TBScaleArgs& args) { return kScaled<Pair::k8To8>[index & 31](args); }
bool TBScaled8To16(int index, const TBScaleArgs& args) { return kScaled<Pair::k8To16>[index & 31](args); }
bool TBScaled16To16(int index, const TBScaleArgs& args) { return kScaled<Pair::k16To16>[index & 31](args); }
void TBRotated8To8(int index, const TBScaleArgs& args) { kRotated[index & 31](args); }
void TBRotatedScaled8To8(int index, const TBScaleArgs& args) { kRotatedScaled[index & 31](args); }
