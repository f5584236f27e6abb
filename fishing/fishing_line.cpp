#include "fishing/fishing_line.h"

#include "toolbox/graphics/tb_buffer.h"

void DrawFishingLine(TBBuffer& target, const LineShape& shape, int frame, TBPoint tip, TBPoint offset) {
  const std::span<const LinePoint> points = shape.FittedFrame(frame);
  if (points.empty()) return;
  const TBColor before = target.SetColor(kLineColor);
  const int64_t x0 = int64_t(tip.x - offset.x) * 64 + 32, y0 = int64_t(tip.y - offset.y) * 64 + 32;
  TBPoint from{int32_t((x0 + points[0].x) >> 6), int32_t((y0 + points[0].y) >> 6)};
  for (size_t i = 1; i < points.size(); ++i) {
    const TBPoint to{int32_t((x0 + points[i].x) >> 6), int32_t((y0 + points[i].y) >> 6)};
    target.DrawLine({from, to});
    from = to;
  }
  target.SetColor(before);
}
