/*
 * Combines rectangles through their edges and returns to width and height at the end, treating
 * empty inputs first.
 */
#include "toolbox/core/tb_types.h"

#include <algorithm>

TBRect TBIntersect(const TBRect& a, const TBRect& b) {
  if (a.Empty() || b.Empty()) return {};
  const int64_t left = std::max<int64_t>(a.x, b.x);
  const int64_t top = std::max<int64_t>(a.y, b.y);
  // The sums are made in 64 bits because x + w may exceed the int32_t range.
  const int64_t right = std::min<int64_t>(int64_t{a.x} + a.w, int64_t{b.x} + b.w);
  const int64_t bottom = std::min<int64_t>(int64_t{a.y} + a.h, int64_t{b.y} + b.h);
  // Rectangles that merely touch, such as x 0 w 10 and x 10 w 5, give right == left and count as
  // empty.
  if (right <= left || bottom <= top) return {};
  return {int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

TBRect TBUnion(const TBRect& a, const TBRect& b) {
  if (a.Empty()) return b.Empty() ? TBRect{} : b;
  if (b.Empty()) return a;
  const int32_t left = std::min(a.x, b.x);
  const int32_t top = std::min(a.y, b.y);
  const int32_t right = std::max(a.Right(), b.Right());
  const int32_t bottom = std::max(a.Bottom(), b.Bottom());
  return {left, top, right - left, bottom - top};
}
