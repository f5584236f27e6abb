// The fill families and the span fills of lines and ellipses.
#include <algorithm>
#include <cstring>

#include "toolbox/graphics/tb_kernel_pixel.h"

namespace {
using namespace tb_kernel;

template <class Pixel, int kIndex>
void Fill(const TBFillArgs& a) {
  using M = Mode<kIndex>;
  Pixel color = Pixel(a.color);
  if constexpr (M::translate && sizeof(Pixel) == 1) color = TBTranslationTable[color];
  for (int j = 0; j < a.height; ++j) {
    auto* d = reinterpret_cast<Pixel*>(a.dst + j * a.dstStride);
    if constexpr (!M::behind && !M::xorOp && !M::checker) {
      std::fill_n(d, a.width, color);
      continue;
    }
    int i = 0, di = 1;
    if constexpr (M::checker) {
      i = CheckerStart(a.parity, j, 1);
      di = 2;
    }
    for (; i < a.width; i += di) {
      // Behind with or without Xor: only zero pixels take the colour (0 ^ colour).
      if constexpr (M::behind) {
        if (!d[i]) d[i] = color;
      } else if constexpr (M::xorOp) {
        d[i] = Pixel(d[i] ^ color);
      } else {
        d[i] = color;
      }
    }
  }
}

using FillFn = void (*)(const TBFillArgs&);

// Bit 1 of the index has no meaning for fills, bit 2 none for 16-bit fills.
constexpr auto kFill8 = MakeTable([]<int I>() -> FillFn { return &Fill<uint8_t, I & ~kTBKernelTransparent>; });
constexpr auto kFill16 = MakeTable(
    []<int I>() -> FillFn { return &Fill<uint16_t, I & ~(kTBKernelTransparent | kTBKernelTranslate)>; });
}  // namespace

void TBFill8(int index, const TBFillArgs& args) { kFill8[index & 31](args); }
void TBFill16(int index, const TBFillArgs& args) { kFill16[index & 31](args); }

void TBSpanFill8(uint8_t* bits, ptrdiff_t stride, std::span<const TBSpan> spans, uint8_t color) {
  for (const TBSpan& s : spans)
    if (s.right > s.left) std::memset(bits + s.y * stride + s.left, color, size_t(s.right - s.left));
}

void TBSpanFill16(uint8_t* bits, ptrdiff_t stride, std::span<const TBSpan> spans, uint16_t color) {
  for (const TBSpan& s : spans)
    if (s.right > s.left) std::fill_n(reinterpret_cast<uint16_t*>(bits + s.y * stride) + s.left, s.right - s.left, color);
}
