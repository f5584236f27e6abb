// The per-pixel rules shared by the kernel families (see tb_kernels.h). Kernels are written once
// over the depth pair and the kernel index, so each family's 32 entries come from one template.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "toolbox/graphics/tb_kernels.h"

namespace tb_kernel {

template <int kIndex>
struct Mode {
  static constexpr bool behind = kIndex & kTBKernelBehind;
  static constexpr bool xorOp = (kIndex & kTBKernelXor) && !behind;
  static constexpr bool transparent = (kIndex & kTBKernelTransparent) && !behind && !xorOp;
  static constexpr bool translate = kIndex & kTBKernelTranslate;
  static constexpr bool checker = kIndex & kTBKernelChecker;
  static constexpr bool plain = !behind && !xorOp && !transparent && !checker;
};

enum class Pair { k8To8, k8To16, k16To16 };

template <Pair P>
using Src = std::conditional_t<P == Pair::k16To16, uint16_t, uint8_t>;
template <Pair P>
using Dst = std::conditional_t<P == Pair::k8To8, uint8_t, uint16_t>;

// Writes source value s onto *d. kTestIndex: an 8-to-16 kernel that tests the index, not the
// remapped colour, for transparency.
template <Pair P, int kIndex, bool kTestIndex = false>
inline void Put(Dst<P>* d, Src<P> s, const uint16_t* remap) {
  using M = Mode<kIndex>;
  uint32_t v = s;
  if constexpr (M::translate && P != Pair::k16To16) v = TBTranslationTable[v];
  uint32_t tested = v;
  if constexpr (P == Pair::k8To16) {
    v = remap[v];
    if constexpr (!kTestIndex) tested = v;
  }
  if constexpr (M::behind) {
    if (tested && !*d) *d = Dst<P>(v);
  } else if constexpr (M::xorOp) {
    if (tested) *d = Dst<P>(*d ^ v);
  } else if constexpr (M::transparent) {
    if (tested) *d = Dst<P>(v);
  } else {
    *d = Dst<P>(v);
  }
}

// First column of row j that a checker kernel writes, for the given phase.
inline int CheckerStart(int parity, int j, int phase) { return (phase - parity - j) & 1; }

// 32 entries, one per kernel index: pick.template operator()<I>() for I = 0 .. 31.
template <class Pick, size_t... I>
constexpr auto MakeTable(Pick pick, std::index_sequence<I...>) {
  return std::array{pick.template operator()<int(I)>()...};
}
template <class Pick>
constexpr auto MakeTable(Pick pick) {
  return MakeTable(pick, std::make_index_sequence<32>{});
}

}  // namespace tb_kernel
