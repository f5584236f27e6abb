/*
 * Provides trigonometry, roots and distances on integers. One half-turn cosine table feeds TBCos,
 * TBSin is a shifted TBCos, and TBVectorAngle searches for an angle by comparing the two. Floating
 * point is used to fill the table and to make the first guess at a square root.
 */
#include "toolbox/core/tb_fixed_math.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

const std::array<int32_t, kTBCosTableSize>& CosTable() {
  static const std::array<int32_t, kTBCosTableSize> table = [] {
    std::array<int32_t, kTBCosTableSize> t{};
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kTBCosTableSize; ++i) {
      t[i] = static_cast<int32_t>(std::floor(16384.0 * std::cos(i * pi / 2048.0)));
    }
    t[1024] = 0;  // cos(pi/2) is 0, not the rounding error's -1
    return t;
  }();
  return table;
}

// Negating as unsigned makes INT32_MIN give 2147483648 without signed overflow.
uint32_t Magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// The angle 0..8192 whose tangent is small / large (small <= large), by bisection on the table.
uint16_t OctantAngle(uint32_t small, uint32_t large) {
  int lo = 0, hi = 8192;
  while (lo < hi) {
    // Rounding up makes lo = mid advance even when hi is lo + 1; rounding down would loop forever.
    const int mid = (lo + hi + 1) / 2;
    // tan(mid) <= small/large  <=>  sin(mid) * large <= small * cos(mid)
    const int64_t lhs = static_cast<int64_t>(TBSin(mid)) * large;
    const int64_t rhs = static_cast<int64_t>(small) * TBCos(mid);
    if (lhs <= rhs) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<uint16_t>(lo);
}

}  // namespace

int32_t TBCosTableEntry(int i) {
  if (i < 0) i = 0;
  if (i >= kTBCosTableSize) i = kTBCosTableSize - 1;
  return CosTable()[i];
}

int32_t TBCos(int32_t angle) {
  const uint32_t a = static_cast<uint32_t>(angle) & 0xFFFF;
  // The table covers 0..32768 in steps of 16; the second half turn mirrors the first.
  const uint32_t half = a <= 32768 ? a : 65536 - a;
  const uint32_t index = half >> 4;
  const uint32_t frac = half & 15;
  const int32_t c0 = CosTable()[index];
  // Besides saving work, this keeps the half turn, index 2048, from reading entry 2049 past the
  // table's end. For angle 8200 the index is 512 and frac 8, halfway between two entries.
  if (frac == 0) return c0;
  const int32_t c1 = CosTable()[index + 1];
  return c0 + (c1 - c0) * static_cast<int32_t>(frac) / 16;
}

int32_t TBSin(int32_t angle) { return TBCos(angle - 16384); }

uint32_t TBSqrt(uint64_t value) {
  // The double may round a large value, so the loops below correct the guess.
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(value)));
  while (r * r > value) --r;
  while ((r + 1) * (r + 1) <= value) ++r;
  return static_cast<uint32_t>(r);
}

uint32_t TBVectorLength(int32_t dx, int32_t dy) {
  // Even two magnitudes of 2^31 give a sum of 2^63, which fits in 64 bits.
  const uint64_t x = Magnitude(dx), y = Magnitude(dy);
  return TBSqrt(x * x + y * y);
}

uint16_t TBVectorAngle(int32_t dx, int32_t dy) {
  // Without this, both sides of the bisection's comparison would be 0 and the result would be
  // 8192.
  if (dx == 0 && dy == 0) return 0;
  const uint32_t ax = Magnitude(dx), ay = Magnitude(dy);
  // The angle within the first quadrant, 0..16384.
  uint32_t a = ay <= ax ? OctantAngle(ay, ax) : 16384u - OctantAngle(ax, ay);
  // Mirrors the first-quadrant angle: (-5, -5) goes from 8192 to 24576 here, then to 40960 below.
  if (dx < 0) a = 32768u - a;
  if (dy < 0) a = 65536u - a;
  // A tiny negative dy can give 65536 - 0, which must wrap to 0.
  return static_cast<uint16_t>(a & 0xFFFF);
}

uint32_t TBOctagonalDistance(int32_t dx, int32_t dy) {
  const uint32_t ax = Magnitude(dx), ay = Magnitude(dy);
  const uint32_t large = ax > ay ? ax : ay;
  const uint32_t small = ax > ay ? ay : ax;
  return large + (small >> 2) + (small >> 3);
}
