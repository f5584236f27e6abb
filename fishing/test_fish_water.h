// For tests: a small river for the fish code, seen straight on (view pixel (x, y) is river point
// origin + (x, y)). The depth is `depth` unless a point is listed in `spots`; the features are
// listed with their kinds, the first of a wanted kind being the nearest.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "fishing/fish_water.h"
#include "toolbox/core/tb_fixed_math.h"

class TestWater final : public FishWater {
 public:
  int Depth(TBPoint at) const override {
    for (const auto& [point, d] : spots)
      if (point.x == at.x && point.y == at.y) return d;
    return depth(at);
  }
  uint16_t FlowDirection(TBPoint) const override { return flow; }
  int CurrentSpeed(TBPoint) const override { return speed; }
  bool NearestFeature(TBPoint& at, uint32_t kinds) const override {
    for (const auto& [point, kind] : features)
      if ((kinds >> kind) & 1) {
        at = point;
        return true;
      }
    return false;
  }
  int FeaturesNear(TBPoint at, int radius, uint32_t kinds) const override {
    int n = 0;
    for (const auto& [point, kind] : features)
      n += ((kinds >> kind) & 1) && TBOctagonalDistance(point.x - at.x, point.y - at.y) <= uint32_t(radius);
    return n;
  }
  TBPoint ViewToWorld(TBPoint view) const override { return {origin.x + view.x, origin.y + view.y}; }
  TBPoint StockingCorner() const override { return corner; }

  TBPoint origin{8400, 8400};
  TBPoint corner{0, 0};
  std::function<int(TBPoint)> depth = [](TBPoint) { return 50; };
  std::vector<std::pair<TBPoint, int>> spots;
  std::vector<std::pair<TBPoint, int>> features;
  uint16_t flow = 0;
  int speed = 2;
};
