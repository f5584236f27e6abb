// The copy families: 8 to 8, 8 to 16 and 16 to 16 bits, plain or mirrored.
#include <cstring>

#include "toolbox/graphics/tb_kernel_pixel.h"

const uint8_t TBTranslationTable[256] = {
#define TB_ROW(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9, n + 10, n + 11, n + 12, n + 13, n + 14, n + 15
    TB_ROW(0),   TB_ROW(16),  TB_ROW(32),  TB_ROW(48),  TB_ROW(64),  TB_ROW(80),  TB_ROW(96),  TB_ROW(112),
    TB_ROW(128), TB_ROW(144), TB_ROW(160), TB_ROW(176), TB_ROW(192), TB_ROW(208), TB_ROW(224), TB_ROW(240),
#undef TB_ROW
};

namespace {
using namespace tb_kernel;

// Every pixel is stored, the old value where the source is 0: 16 at a time as a blend of the
// two by a mask of the source's zeros, then one by one.
void TransparentRow8(uint8_t* d, const uint8_t* s, int width) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  int i = 0;
  for (; i + 16 <= width; i += 16) {
    Bytes source, old;
    std::memcpy(&source, s + i, 16);
    std::memcpy(&old, d + i, 16);
    const Bytes hole = Bytes(source == 0);
    const Bytes blended = (old & hole) | (source & ~hole);
    std::memcpy(d + i, &blended, 16);
  }
  for (; i < width; ++i) {
    const uint8_t v = s[i];
    d[i] = v ? v : d[i];
  }
}

template <Pair P, int kIndex>
void Copy(const TBCopyArgs& a) {
  using M = Mode<kIndex>;
  constexpr bool testIndex = P == Pair::k8To16 && kIndex == kTBKernelTransparent;
  constexpr int phase = P == Pair::k8To16 ? 0 : 1;
  // The translation table is the identity, so a plain copy moves the bytes as they are.
  constexpr bool bytesAsTheyAre = M::plain && P != Pair::k8To16;
  constexpr bool transparent8 = M::transparent && !M::checker && P == Pair::k8To8;
  const int step = a.mirror ? -1 : 1;
  for (int j = 0; j < a.height; ++j) {
    const auto* s = reinterpret_cast<const Src<P>*>(a.src + j * a.srcStride);
    auto* d = reinterpret_cast<Dst<P>*>(a.dst + j * a.dstStride);
    if constexpr (bytesAsTheyAre) {
      if (!a.mirror) {
        std::memcpy(d, s, size_t(a.width) * sizeof(Dst<P>));
        continue;
      }
    }
    if constexpr (transparent8) {
      if (!a.mirror) {
        TransparentRow8(d, s, a.width);
        continue;
      }
    }
    int i = 0, di = 1;
    if constexpr (M::checker) {
      i = CheckerStart(a.parity, j, phase);
      di = 2;
    }
    for (; i < a.width; i += di) Put<P, kIndex, testIndex>(d + i, s[i * step], a.remap);
  }
}

using CopyFn = void (*)(const TBCopyArgs&);

template <Pair P>
constexpr auto kCopy = MakeTable([]<int I>() -> CopyFn { return &Copy<P, I>; });
}  // namespace

void TBCopy8To8(int index, const TBCopyArgs& args) { kCopy<Pair::k8To8>[index & 31](args); }
void TBCopy8To16(int index, const TBCopyArgs& args) { kCopy<Pair::k8To16>[index & 31](args); }
void TBCopy16To16(int index, const TBCopyArgs& args) { kCopy<Pair::k16To16>[index & 31](args); }
