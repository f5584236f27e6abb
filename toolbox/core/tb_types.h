// Small value types shared by every layer of the Toolbox.
#pragma once

#include <cstdint>

// A rectangle in x, y, width, height form; right = x + w and bottom = y + h in bounds form.
// A width or height of 0 or below is empty everywhere.
struct TBRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  int32_t Right() const { return x + w; }
  int32_t Bottom() const { return y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(int32_t px, int32_t py) const {
    return !Empty() && px >= x && py >= y && px < x + w && py < y + h;
  }
  bool operator==(const TBRect&) const = default;
};

// The intersection of two rectangles; empty (w = h = 0) when they do not meet.
TBRect TBIntersect(const TBRect& a, const TBRect& b);
// The smallest rectangle holding both; an empty rectangle adds nothing.
TBRect TBUnion(const TBRect& a, const TBRect& b);

struct TBPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TBPoint&) const = default;
};

struct TBLine {
  TBPoint a;
  TBPoint b;
};

// Below 0x10000 a palette index; with bit 16 set a 5-5-5 colour in the low 15 bits.
using TBColor = uint32_t;
constexpr TBColor kTBColorRGB555 = 0x10000;
