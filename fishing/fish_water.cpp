/*
 * Answers questions about the water from the world and the fishing view. Depth and current speed
 * come from the world alone. The flow direction adds the view's rotation while the view is open,
 * and the feature queries find nothing while it is closed. The class holds no data of its own, so
 * one shared instance is enough.
 */
#include "fishing/fish_water.h"

#include <algorithm>

#include "fishing/fish_population.h"

#include "toolbox/core/tb_fixed_math.h"
#include "world/fishing_view_scene.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

class GameWater final : public FishWater {
 public:
  int Depth(TBPoint at) const override { return World().WaterDepth(at.x, at.y); }
  // The world's current is told in the view's turn while the view is shown.
  uint16_t FlowDirection(TBPoint at) const override {
    int dx = 0, dy = 0;
    World().Current(at.x, at.y, 0, dx, dy);
    const FishingViewScene& scene = TheFishingViewScene();
    const int turn = scene.IsOpen() ? TheFishingViewScene().view().rotation() * 4096 : 0;
    // A rotation step is 4096, a sixteenth of a turn. The cast wraps the sum: 61440 + 8192 becomes
    // 4096.
    return uint16_t(TBVectorAngle(dx, dy) + turn);
  }
  int CurrentSpeed(TBPoint at) const override {
    int direction = 0, speed = 0;
    World().CellCurrent(at.x, at.y, direction, speed);
    return speed;
  }
  bool NearestFeature(TBPoint& at, uint32_t kinds) const override {
    if (kinds == 0 || !TheFishingViewScene().IsOpen()) return false;
    // Searches with a copy, so `at` stays where it was when nothing is found.
    TBPoint found = at;
    if (TheFishingViewScene().view().NearestFeature(found, kinds) == 0) return false;
    at = found;
    return true;
  }
  int FeaturesNear(TBPoint at, int radius, uint32_t kinds) const override {
    if (!TheFishingViewScene().IsOpen()) return 0;
    const FishingView& view = TheFishingViewScene().view();
    int count = 0;
    for (const uint8_t entry : view.featureList()) {
      // List entries are tile numbers plus one. Kinds of 32 and above are dropped before the
      // shift, which would be undefined for a 32-bit mask.
      const uint32_t kind = view.tiles()[entry - 1u].record.feature;
      if (kind == 0 || kind >= 32 || ((kinds >> kind) & 1) == 0) continue;
      const TBPoint centre = view.TileCentre(entry - 1);
      if (TBOctagonalDistance(centre.x - at.x, centre.y - at.y) <= uint32_t(radius)) ++count;
    }
    return count;
  }
  TBPoint ViewToWorld(TBPoint view) const override { return TheFishingViewScene().view().ViewToWorld(view); }
  TBPoint StockingCorner() const override {
    const FishingView& view = TheFishingViewScene().view();
    const int feet = view.WorldToView(view.angler()).y;
    // Keeps the band inside the view: with a height of 420, feet at 700 put its top at 280 and
    // feet at 300 put it at 0.
    return {0, std::clamp(feet - kStockAreaHeight, 0, kScreenSize - kStockAreaHeight)};
  }
};

}  // namespace

const FishWater& GameFishWater() {
  static const GameWater water;
  return water;
}
