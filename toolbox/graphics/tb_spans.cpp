#include "toolbox/graphics/tb_spans.h"

#include <algorithm>
#include <cmath>

namespace {
using Wide = __int128;

// A parameter along the line as the fraction num / den, den > 0.
struct Fraction {
  Wide num;
  Wide den;
};
bool Less(const Fraction& a, const Fraction& b) { return a.num * b.den < b.num * a.den; }

// Liang-Barsky: narrows [t0, t1] by the edge p * t <= q. False when nothing remains.
bool ClipEdge(int64_t p, int64_t q, Fraction& t0, Fraction& t1) {
  if (p == 0) return q >= 0;
  Fraction t = p < 0 ? Fraction{-Wide(q), -Wide(p)} : Fraction{q, p};
  if (p < 0) {
    if (Less(t1, t)) return false;
    if (Less(t0, t)) t0 = t;
  } else {
    if (Less(t, t0)) return false;
    if (Less(t, t1)) t1 = t;
  }
  return true;
}

// start + delta * t, rounded to the nearest pixel.
int64_t At(int64_t start, int64_t delta, const Fraction& t) {
  const Wide scaled = Wide(delta) * t.num * 2;
  const Wide twice = scaled >= 0 ? (scaled + t.den) / (2 * t.den) : -((-scaled + t.den) / (2 * t.den));
  return start + int64_t(twice);
}

void PushClamped(std::vector<TBSpan>& spans, int64_t y, int64_t left, int64_t right, const TBRect& clip) {
  left = std::max<int64_t>(left, clip.x);
  right = std::min<int64_t>(right, int64_t(clip.x) + clip.w);
  if (right > left && y >= clip.y && y < int64_t(clip.y) + clip.h) spans.push_back({int32_t(y), int32_t(left), int32_t(right)});
}
}  // namespace

bool TBLineSpans(TBPoint a, TBPoint b, const TBRect& clip, std::vector<TBSpan>& spans) {
  if (clip.Empty()) return false;
  const int64_t xmin = clip.x, xmax = int64_t(clip.x) + clip.w - 1;
  const int64_t ymin = clip.y, ymax = int64_t(clip.y) + clip.h - 1;
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  Fraction t0{0, 1}, t1{1, 1};
  if (!ClipEdge(-dx, a.x - xmin, t0, t1) || !ClipEdge(dx, xmax - a.x, t0, t1) || !ClipEdge(-dy, a.y - ymin, t0, t1) ||
      !ClipEdge(dy, ymax - a.y, t0, t1))
    return false;
  // The cut end points, kept inside the box against rounding.
  int64_t x0 = std::clamp(At(a.x, dx, t0), xmin, xmax), y0 = std::clamp(At(a.y, dy, t0), ymin, ymax);
  int64_t x1 = std::clamp(At(a.x, dx, t1), xmin, xmax), y1 = std::clamp(At(a.y, dy, t1), ymin, ymax);
  if (y1 < y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t rows = y1 - y0 + 1;
  const int64_t pixels = std::abs(x1 - x0) + 1;
  const int64_t direction = x1 >= x0 ? 1 : -1;
  for (int64_t k = 0; k < rows; ++k) {
    int64_t from, to;  // offsets along x from x0, to exclusive
    if (pixels >= rows) {
      // Each row takes pixels / rows or one more, rounded from the half step.
      from = (k * pixels + rows / 2) / rows;
      to = ((k + 1) * pixels + rows / 2) / rows;
    } else {
      from = (2 * k * (pixels - 1) + (rows - 1)) / (2 * (rows - 1));
      to = from + 1;
    }
    const int64_t left = direction > 0 ? x0 + from : x0 - to + 1;
    PushClamped(spans, y0 + k, left, left + (to - from), clip);
  }
  return true;
}

void TBEllipseSpans(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool fill, const TBRect& clip,
                    std::vector<TBSpan>& spans) {
  if (rx <= 0 || ry <= 0 || clip.Empty()) return;
  const int64_t top = int64_t(cy) - ry;
  // Half the width of row j of the box (measured at the row's middle), rounded.
  auto half = [&](int64_t j) -> int64_t {
    if (j < 0 || j >= 2 * int64_t(ry)) return 0;
    const double offset = double(2 * j + 1 - 2 * int64_t(ry)) / (2.0 * ry);
    return std::min<int64_t>(rx, int64_t(std::floor(rx * std::sqrt(std::max(0.0, 1.0 - offset * offset)) + 0.5)));
  };
  const int64_t first = std::max<int64_t>(0, int64_t(clip.y) - top);
  const int64_t last = std::min<int64_t>(2 * int64_t(ry), int64_t(clip.y) + clip.h - top);
  for (int64_t j = first; j < last; ++j) {
    const int64_t k = half(j);
    if (k == 0) continue;
    const int64_t y = top + j;
    const int64_t inner = fill ? 0 : std::max<int64_t>(0, std::min({half(j - 1), half(j + 1), k - 1}));
    if (inner == 0) {
      PushClamped(spans, y, int64_t(cx) - k, int64_t(cx) + k, clip);
    } else {
      PushClamped(spans, y, int64_t(cx) - k, int64_t(cx) - inner, clip);
      PushClamped(spans, y, int64_t(cx) + inner, int64_t(cx) + k, clip);
    }
  }
}

std::vector<TBSpan>& TBSpanTable() {
  static std::vector<TBSpan> table = [] {
    std::vector<TBSpan> t;
    t.reserve(2 * 2048);
    return t;
  }();
  table.clear();
  return table;
}
