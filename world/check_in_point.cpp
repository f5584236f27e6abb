/*
 * Decides whether the angler is near the day's check-in point and starts, offers or withholds the
 * check-in. Travel steps and map trips share JudgeCheckIn, which weighs the distance in screens
 * and then the bearing against the current. What has been asked or shown is kept in one record per
 * day, so each question or notice comes once until the point is set again.
 */
#include "world/check_in_point.h"

#include <cstdlib>

#include "toolbox/core/tb_fixed_math.h"
#include "world/angler.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

constexpr int kTextNetworkWait = 154;
constexpr int kTextPassing = 155;
constexpr int kTextNoNetworkTravel = 151;
constexpr int kQuarterTurn = 16384;

struct CheckInDay {
  CheckInPoint point;
  bool asked = false;
  bool noticeShown = false;
  int hold = 0;
};

CheckInDay g_day;

bool Competition() { return World().Trip() != TripKind::kTrip; }

void StartCheckIn(bool forced) {
  if (TheAnglerHooks().checkIn) TheAnglerHooks().checkIn(forced);
}

int CurrentAt(int32_t x, int32_t y) {
  int direction = 0, speed = 0;
  World().CellCurrent(x, y, direction, speed);
  return direction;
}

}  // namespace

// Replaces the whole record, which also clears the asked and notice flags and any hold still
// running.
void SetCheckInPoint(int section, int column, int row) { g_day = CheckInDay{{true, section, column, row}}; }
void ClearCheckInPoint() { g_day = CheckInDay{}; }
const CheckInPoint& TheCheckInPoint() { return g_day.point; }

CheckInNearness JudgeCheckIn(const CheckInPoint& point, int section, int32_t x, int32_t y, int current) {
  if (!point.set || section != point.section) return CheckInNearness::kFar;
  const int dc = point.column - ScreenColumnOf(x), dr = point.row - ScreenRowOf(y);
  // Squares avoid a root: 4 and 5 screens give 41, under 49 and near, while exactly 7 is already
  // far.
  if (dc * dc + dr * dr >= kCheckInReach * kCheckInReach) return CheckInNearness::kFar;
  if (dc == 0 && dr == 0) return CheckInNearness::kComing;
  // The cast to 16 bits wraps the difference into half a turn either way, so bearings 65000 and
  // 100 count as 636 apart.
  const int off = std::abs(int16_t(uint16_t(TBVectorAngle(dc, dr) - current)));
  return off >= kQuarterTurn ? CheckInNearness::kPassed : CheckInNearness::kComing;
}

void CheckInNearby() {
  WorldSeam& world = World();
  if (!Competition() || !world.ClockRunning()) return;
  const AnglerState& a = Angler();
  const CheckInNearness near = JudgeCheckIn(g_day.point, a.section, a.x, a.y, CurrentAt(a.x, a.y));
  if (near == CheckInNearness::kFar) return;
  AnglerHooks& hooks = TheAnglerHooks();
  if (world.NetworkGame()) {
    if (g_day.noticeShown) return;
    g_day.noticeShown = true;
    g_day.hold = kCheckInHoldFrames;
    hooks.tell(kTextNetworkWait);
  } else if (near == CheckInNearness::kPassed) {
    StartCheckIn(true);
  } else if (!g_day.asked) {
    // Marked before asking, so a refusal also uses up the day's question.
    g_day.asked = true;
    if (hooks.ask(kTextPassing)) StartCheckIn(false);
  }
}

bool CheckInHoldsTheAngler() {
  if (g_day.hold <= 0) return false;
  --g_day.hold;
  return true;
}

bool MapTripReachesCheckIn(int section, int32_t x, int32_t y) {
  const CheckInPoint& point = g_day.point;
  if (!Competition() || !point.set) return false;
  // A later section lies beyond the point, so the trip would pass it whatever the distance.
  const bool reaches = section > point.section || JudgeCheckIn(point, section, x, y, CurrentAt(x, y)) != CheckInNearness::kFar;
  if (!reaches) return false;
  if (World().NetworkGame()) TheAnglerHooks().tell(kTextNoNetworkTravel);
  else StartCheckIn(false);
  return true;
}
