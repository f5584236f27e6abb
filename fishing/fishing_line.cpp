/*
 * Draws the fishing line as joined straight segments, either from a stored frame of points or as a
 * computed sag between two ends. Both functions subtract `offset` from the positions and put the
 * target's colour back afterwards.
 */
#include "fishing/fishing_line.h"

#include <algorithm>

#include "toolbox/graphics/tb_buffer.h"

void DrawFishingLine(TBBuffer& target, const LineShape& shape, int frame, TBPoint tip, TBPoint offset) {
  const std::span<const LinePoint> points = shape.FittedFrame(frame);
  if (points.empty()) return;
  const TBColor before = target.SetColor(kLineColor);
  // Points are in 64ths of a pixel from the tip. The added 32 makes the shift round to the nearest
  // pixel: 40 becomes 1, 20 becomes 0.
  const int64_t x0 = int64_t(tip.x - offset.x) * 64 + 32, y0 = int64_t(tip.y - offset.y) * 64 + 32;
  TBPoint from{int32_t((x0 + points[0].x) >> 6), int32_t((y0 + points[0].y) >> 6)};
  for (size_t i = 1; i < points.size(); ++i) {
    const TBPoint to{int32_t((x0 + points[i].x) >> 6), int32_t((y0 + points[i].y) >> 6)};
    target.DrawLine({from, to});
    from = to;
  }
  target.SetColor(before);
}

void DrawFishingLineTo(TBBuffer& target, TBPoint tip, TBPoint end, int slack, TBPoint offset) {
  constexpr int kSegments = 8;
  constexpr int kDeepestBow = 40;  // pixels at the middle of a slack line
  // A slack of 100 bows by 25, 200 stops at 40, and a negative slack draws a straight line.
  const int bow = std::clamp(slack / 4, 0, kDeepestBow);
  const TBColor before = target.SetColor(kLineColor);
  TBPoint from{tip.x - offset.x, tip.y - offset.y};
  for (int i = 1; i <= kSegments; ++i) {
    // A parabola through both ends, deepest halfway.
    const int64_t x = int64_t(tip.x) + int64_t(end.x - tip.x) * i / kSegments;
    // The last term is 0 at i = 8, so the line ends exactly on `end`. A bow of 40 adds 30 at i = 2
    // and the full 40 at i = 4.
    const int64_t y = int64_t(tip.y) + int64_t(end.y - tip.y) * i / kSegments + int64_t(bow) * 4 * i * (kSegments - i) / (kSegments * kSegments);
    const TBPoint to{int32_t(x - offset.x), int32_t(y - offset.y)};
    target.DrawLine({from, to});
    from = to;
  }
  target.SetColor(before);
}
