/*
 * Turns the water's flow at a point into a step vector. The screen's own speed and direction are
 * blended with the surrounding centres, quickened by a rock, scaled by the depth and then split
 * into dx and dy. Without smoothing the caller gets that plain vector; a boat's vector also passes
 * through one shared memory of direction, speed and push, so it depends on the boat calls before
 * it.
 */
#include "world/current.h"

#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "toolbox/core/tb_fixed_math.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kPushGrowth = 53;
constexpr int kPushStepLimit = 1024;
constexpr int kBoatSpeedLow = 1;
constexpr int kBoatSpeedHigh = 160;
constexpr int kMinimumSpeed = 16;

BoatCurrentState g_boat;

// Blends the speed S and direction D of the point's screen with the screens whose centres
// surround it, each weighted by its nearness.
void BlendWithCorners(WorldSeam& world, int32_t x, int32_t y, int& direction, int& speed) {
  static const int kDiagonal = int(TBVectorLength(kScreenSize, kScreenSize));
  // The centre up and left of the point. With screens of 840 units, x = 9239 gives 8820, so the
  // centres tried across are 8820 and 9660.
  const int32_t x0 = ((x + kScreenSize / 2 - 1) / kScreenSize) * kScreenSize - kScreenSize / 2;
  const int32_t y0 = ((y + kScreenSize / 2 - 1) / kScreenSize) * kScreenSize - kScreenSize / 2;
  int speedSum = 0;
  int directionSum = 0;
  for (int32_t cy : {y0, y0 + kScreenSize}) {
    for (int32_t cx : {x0, x0 + kScreenSize}) {
      if (cx < 0 || cy < 0) continue;
      int cornerDirection = 0;
      int cornerSpeed = 0;
      world.CellCurrent(cx, cy, cornerDirection, cornerSpeed);
      if (cornerSpeed == 0) continue;
      const int weight = kDiagonal - int(TBVectorLength(x - cx, y - cy));
      speedSum += (cornerSpeed * 16 - speed) * weight / (kDiagonal / 2);
      directionSum += AngleDifference(cornerDirection - direction) * weight / (kDiagonal / 2);
    }
  }
  // The sum is divided by 4 even when corners were skipped, so a lone neighbour turns the water
  // only in part.
  direction += directionSum / 4;
  speed += speedSum / 4;
}

void Smooth(int smoothing, int direction, int speed, int& dx, int& dy) {
  if (g_boat.push > 0) {
    // The push shrinks by a growing step, slowly first and then faster; until it is used up,
    // further turns are not looked at and the old direction stays.
    g_boat.pushStep = std::min(g_boat.pushStep + kPushGrowth, kPushStepLimit);
    g_boat.push -= g_boat.pushStep;
    if (g_boat.push <= 0) {
      g_boat.push = 0;
      g_boat.direction = direction;
    }
  } else if (direction != g_boat.direction) {
    // A turn starts the push: smoothing 853 at speed 64 gives 54592, which adds 213 along the old
    // direction, far more than a new vector of length 64.
    g_boat.push = smoothing * g_boat.speed;
    g_boat.pushStep = 0;
  }
  if (g_boat.push > 0) {
    dx += int(int64_t(TBCos(g_boat.direction)) * (g_boat.push / 256) / kTBOne);
    dy += int(int64_t(TBSin(g_boat.direction)) * (g_boat.push / 256) / kTBOne);
  }
  if (g_boat.speed < speed) ++g_boat.speed;
  if (g_boat.speed > speed) --g_boat.speed;
  g_boat.speed = std::clamp(g_boat.speed, kBoatSpeedLow, kBoatSpeedHigh);
  const int length = int(TBVectorLength(dx, dy));
  if (length != 0) {
    dx = dx * g_boat.speed / length;
    dy = dy * g_boat.speed / length;
  }
}

}  // namespace

int AngleDifference(int difference) {
  // Takes the short way round: 100 - 65500 becomes 136, not -65400.
  difference &= 0xFFFF;
  return difference > 32768 ? difference - 65536 : difference;
}

int ObjectCurrentBoost(int object) {
  static constexpr std::array kSmallRocks = {315, 325, 326, 365, 375, 376, 502, 504,
                                             505, 506, 508, 552, 554, 555, 556, 558};
  static constexpr std::array kLargeRocks = {500, 501, 503, 510, 512, 550, 551, 553, 560, 562};
  if (std::find(kSmallRocks.begin(), kSmallRocks.end(), object) != kSmallRocks.end()) return 37;
  if (std::find(kLargeRocks.begin(), kLargeRocks.end(), object) != kLargeRocks.end()) return 58;
  return 0;
}

void CurrentVector(int32_t x, int32_t y, int smoothing, int& dx, int& dy) {
  WorldSeam& world = World();
  int direction = 0;
  int cellSpeed = 0;
  world.CellCurrent(x, y, direction, cellSpeed);
  int speed = cellSpeed * 16;
  BlendWithCorners(world, x, y, direction, speed);
  if (world.GameMode() == kGameModeFishing) {
    speed += ObjectCurrentBoost(world.ObjectAt(x, y, [](int object) { return ObjectCurrentBoost(object) != 0; }));
  }

  const int coarse = world.CoarseDepth(x, y);
  // A dry screen is settled first, since the depth ratio divides by coarse.
  if (coarse == 0) {
    speed = 0;
  } else {
    // A blend toward slow neighbours never turns the water round.
    speed = std::max(0, world.WaterDepth(x, y) * speed / coarse);
    if (speed != 0 && speed < kMinimumSpeed) speed = kMinimumSpeed;
  }
  // Blending can leave the range, and Smooth would take -10 and 65526 for different directions.
  direction &= 0xFFFF;
  dx = int(int64_t(TBCos(direction)) * speed / kTBOne);
  dy = int(int64_t(TBSin(direction)) * speed / kTBOne);
  if (smoothing == 0) return;
  if (!g_boat.started) {
    // The first boat call has no past to ease from, so it stores the state and returns the plain
    // vector.
    g_boat = BoatCurrentState{true, direction, std::clamp(speed, kBoatSpeedLow, kBoatSpeedHigh), 0, 0};
    return;
  }
  Smooth(smoothing, direction, speed, dx, dy);
}

const BoatCurrentState& BoatCurrent() { return g_boat; }
void ResetBoatCurrent() { g_boat = BoatCurrentState{}; }
