#include "fishing/lure_motion.h"

#include <algorithm>

#include "app/app_state.h"
#include "fishing/casting.h"
#include "fishing/fish_record.h"
#include "fishing/sounder_readings.h"
#include "fishing/tackle_names.h"
#include "toolbox/core/tb_fixed_math.h"
#include "world/fishing_view_scene.h"
#include "world/fishing_view_transforms.h"
#include "world/world_seam.h"

namespace {

enum class LureKind { kSpinner, kSpoon, kDiver, kWobbler, kJig, kSoftBait, kBobber, kDryFly, kWetFly };

LureKind KindOf(const LureState& lure) {
  if (lure.fly) return lure.sinkFlag != 0 ? LureKind::kWetFly : LureKind::kDryFly;
  switch (lure.category) {
    case 0: return LureKind::kSpinner;
    case 1: return LureKind::kSpoon;
    case 2: return lure.type == 0 ? LureKind::kDiver : LureKind::kWobbler;
    case 3: return LureKind::kJig;
    default: return lure.type == 0 ? LureKind::kSoftBait : LureKind::kBobber;
  }
}

// How a kind moves up and down, in 1/256 depth unit per frame: `sink` at rest (negative: it
// floats up), and `dive` for each pixel per frame it moves through the water (negative: the
// pull lifts it). How much of the current it drifts with, in sixteenths.
struct KindMotion {
  int sink;
  int dive;
  int drift;
};

KindMotion MotionOf(LureKind kind, bool sinkTipLine) {
  switch (kind) {
    case LureKind::kSpinner: return {26, -12, 8};   // runs deep slow, climbs when reeled fast
    case LureKind::kSpoon: return {40, -10, 8};     // flutters down quicker
    case LureKind::kDiver: return {-30, 64, 6};     // floats at rest, the lip dives it
    case LureKind::kWobbler: return {-30, 24, 8};   // floats, works shallow
    case LureKind::kJig: return {64, -24, 4};       // drops to the bottom, hops when reeled
    case LureKind::kSoftBait: return {48, -8, 12};  // a weighted bait bounced along the bottom
    case LureKind::kBobber: return {32, -8, 14};    // rides above the bottom in the drift
    case LureKind::kDryFly: return {sinkTipLine ? 8 : -64, -4, 16};  // floats with the current
    case LureKind::kWetFly: return {sinkTipLine ? 40 : 16, -6, 12};  // a nymph drifts deeper
  }
  return {0, 0, 16};
}

// A fly works in a slower drift than a blade or a lip.
constexpr int kWorkingSpeedLure = 16, kWorkingSpeedFly = 8;  // 1/16 pixel per frame
constexpr int kDepthToLine = 3;                              // a depth unit takes 3 pixels of line

void SetPosition16(LureState& lure, int64_t x16, int64_t y16) {
  lure.x16 = int32_t(std::clamp<int64_t>(x16, INT32_MIN / 2, INT32_MAX / 2));
  lure.y16 = int32_t(std::clamp<int64_t>(y16, INT32_MIN / 2, INT32_MAX / 2));
  lure.x = lure.x16 >> 4;
  lure.y = lure.y16 >> 4;
}

void SetDepth256(LureState& lure, int depth256) {
  lure.depth256 = std::max(depth256, 0);
  lure.depth = lure.depth256 >> 8;
}

void FadeSplash(LureState& lure) {
  if (lure.splash <= 0) return;
  if (++lure.splashAge < kSplashFadeFrames) return;
  lure.splashAge = 0;
  --lure.splash;
}

// Keeps the lure within the line's reach of the rod tip: the depth takes its share of the line
// first, the rest is the reach across the water.
void HoldOnLine(int64_t& x16, int64_t& y16, int& depth256, TBPoint rodTip, int reach) {
  reach = std::max(reach, 0);
  depth256 = std::min(depth256, reach * 256 / kDepthToLine);
  const int64_t down = int64_t(depth256) * kDepthToLine / 256;
  const int64_t across = TBSqrt(uint64_t(std::max<int64_t>(int64_t(reach) * reach - down * down, 0)));
  const int64_t dx = x16 - int64_t(rodTip.x) * 16, dy = y16 - int64_t(rodTip.y) * 16;
  const int64_t distance = TBVectorLength(int32_t(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)),
                                          int32_t(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX)));
  if (distance <= across * 16 || distance == 0) return;
  x16 = int64_t(rodTip.x) * 16 + dx * across * 16 / distance;
  y16 = int64_t(rodTip.y) * 16 + dy * across * 16 / distance;
}

}  // namespace

void WorldCurrentAt(int32_t x, int32_t y, int& dx, int& dy) {
  World().Current(x, y, 0, dx, dy);
  FishingViewScene& scene = TheFishingViewScene();
  if (World().GameMode() != kGameModeFishing || !scene.IsOpen()) return;
  const int r = scene.view().rotation();
  const TBPoint turned = ViewToWorld({dx, dy}, {0, 0}, r);
  const TBPoint zero = ViewToWorld({0, 0}, {0, 0}, r);
  dx = turned.x - zero.x;
  dy = turned.y - zero.y;
}

LureState& TheLure() {
  static LureState lure;
  return lure;
}

void FillLureFromTackle(LureState& lure, const LureSelection& tackle, bool sinkTipLine) {
  lure.picture = int(tackle.picture_number);
  lure.category = int(tackle.category);
  lure.type = int(tackle.type);
  lure.size = int(tackle.size);
  lure.pattern = int(tackle.pattern);
  lure.sinkFlag = int(tackle.sink_flag);
  lure.hatchMatch = int(tackle.hatch_match);
  lure.imitationClass = int(tackle.imitation_class);
  lure.secondClass = int(tackle.second_class);
  lure.fly = tackle::IsFlyCategory(tackle.category);
  if (lure.fly) {
    lure.motionClass = sinkTipLine ? 3 : 1;
  } else if (tackle.category == 0) {
    lure.motionClass = 4;
  } else if (tackle.category == 2) {
    lure.motionClass = tackle.type == 1 && tackle.pattern < 2 ? -1 : 0;
  } else {
    lure.motionClass = 3;
  }
}

bool CastHasLureInWater(int castState) {
  return castState == kCastInWater || castState >= kCastReeling;
}

int LandingSplash(const LureState& lure, int power, int powerMaximum) {
  const int maximum = std::max(powerMaximum, 1);
  power = std::clamp(power, 0, maximum);
  if (lure.fly) return 1 + power * 2 / maximum;
  const int size = lure.size == 0 ? -1 : lure.size >= 2 ? 1 : 0;  // small, medium, large
  return std::clamp(2 + power * 3 / maximum + size, 1, 7);
}

void LandLure(LureState& lure, TBPoint at, int splash) {
  SetPosition16(lure, int64_t(at.x) * 16, int64_t(at.y) * 16);
  SetDepth256(lure, 0);
  lure.speed = 0;
  lure.waterSpeed = 0;
  lure.action = 0;
  lure.splash = std::max(splash, 0);
  lure.splashAge = 0;
}

void LiftLure(LureState& lure) {
  lure.depth = -1;
  lure.depth256 = -256;
  lure.speed = 0;
  lure.waterSpeed = 0;
  lure.action = 0;
  lure.splash = 0;
  lure.splashAge = 0;
}

int LureDepthLimit(const LureState& lure, int waterDepth, int bottomReading, bool sinkTipLine) {
  waterDepth = std::max(waterDepth, 0);
  int limit = waterDepth;
  switch (KindOf(lure)) {
    case LureKind::kSpinner:
    case LureKind::kSpoon:
    case LureKind::kJig: break;
    case LureKind::kDiver: limit = std::min(waterDepth / 2, lure.pattern < 2 ? 80 : lure.pattern < 6 ? 110 : 170); break;
    case LureKind::kWobbler: limit = std::min(waterDepth / 2, 170); break;
    case LureKind::kSoftBait: limit = std::min(bottomReading - 1, waterDepth); break;
    case LureKind::kBobber: limit = std::min(bottomReading - 10, waterDepth); break;
    case LureKind::kDryFly:
    case LureKind::kWetFly:
      if (lure.sinkFlag != 0 && !sinkTipLine) limit = std::min(limit, 15);
      break;
  }
  return std::max(limit, 0);
}

void MoveLure(LureState& lure, const LurePull& pull) {
  if (!lure.InWater()) return;
  FadeSplash(lure);
  const int before256 = lure.depth256;
  const uint16_t reeling = pull.reelRate > 0 ? kLureReeling : 0;
  if (pull.hooked != nullptr) {
    const FishRecord& fish = *pull.hooked;
    SetPosition16(lure, int64_t(fish.x) * 16, int64_t(fish.y) * 16);
    SetDepth256(lure, fish.depth * 256);
    lure.speed = fish.speed;
    lure.waterSpeed = fish.speed * 16;
    lure.action = uint16_t(reeling | (lure.depth256 > before256 ? kLureSinking : 0));
    return;
  }

  const KindMotion motion = MotionOf(KindOf(lure), pull.sinkTipLine);
  int cx = 0, cy = 0;
  WorldCurrentAt(lure.x, lure.y, cx, cy);
  const int64_t oldX16 = lure.x16, oldY16 = lure.y16;
  int64_t x16 = oldX16 + int64_t(cx) * motion.drift / 16;
  int64_t y16 = oldY16 + int64_t(cy) * motion.drift / 16;
  // The current carries the lure up to the bank, not onto it.
  if (World().WaterDepth(int32_t(x16 >> 4), int32_t(y16 >> 4)) <= 0) {
    x16 = oldX16;
    y16 = oldY16;
  }

  // The reel takes in this frame's line; the line hanging from the rod tip and a strained line
  // reach out a little less.
  int depth256 = lure.depth256;
  const int reach = pull.lineOut - pull.extraLength - pull.reelRate - pull.extraTension / 16;
  HoldOnLine(x16, y16, depth256, pull.rodTip, reach);

  const int64_t vx = x16 - oldX16, vy = y16 - oldY16;
  const auto clamp32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -(1 << 24), 1 << 24)); };
  const int through = int(TBVectorLength(clamp32(vx - cx), clamp32(vy - cy)));  // 1/16 pixel per frame
  depth256 += motion.sink + motion.dive * through / 16;

  SetPosition16(lure, x16, y16);
  const int water = World().WaterDepth(lure.x, lure.y);
  depth256 = std::min(depth256, LureDepthLimit(lure, water, SounderBottom(lure.x, lure.y), pull.sinkTipLine) * 256);
  SetDepth256(lure, depth256);

  lure.speed = int(TBVectorLength(clamp32(vx), clamp32(vy)) + 8) / 16;
  lure.waterSpeed = through;
  const int working = lure.fly ? kWorkingSpeedFly : kWorkingSpeedLure;
  lure.action = uint16_t(reeling | (lure.depth256 > before256 ? kLureSinking : 0) | (through >= working ? kLureWorking : 0));
}
