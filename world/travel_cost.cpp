/*
 * Prices a boat trip by walking the river's course cell by cell from start to target. TravelCost
 * brings both points into a common section where it can, guesses the direction from the flow,
 * walks that way and tries the other way if the walk misses the target. The number of steps and
 * the sum of speeds from the walk then give the time. Going upstream, the result can instead be a
 * refusal, measured from the day's reference point, or a negative time up to the first fast water.
 * That reference is the file's only stored state and is kept by SetTravelReference.
 */
#include "world/travel_cost.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/app_state.h"
#include "toolbox/core/tb_fixed_math.h"
#include "world/current.h"
#include "world/flow_file.h"
#include "world/section_joins.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

namespace {

// A walk along the course never takes more steps than this (the longest course through all five
// sections is far shorter); a course that loops or wanders off cannot hold the game.
constexpr int kMaxWalkSteps = kRiverSections * (kFlowColumns + kFlowRows) * 2;
// Tries at finding the next course cell by turning (every one of the eight neighbours is tried).
constexpr int kMaxTurns = 16;
constexpr int kFeetPerScreen = 1220;
constexpr int kUpstreamReachScreens = 7;

struct CourseCell {
  int column = 0;
  int row = 0;
  int section = 0;
};

struct Walk {
  CourseCell cell;
  bool upstream = false;
  int count = 0;
  int sum = 0;
  std::optional<CourseCell> block;  // the first fast cell arrived at going upstream
  int blockCount = 0;
  int blockSum = 0;
};

std::optional<RiverPoint> g_reference;

// Rounds a fixed-point value, where 16384 is 1, to the nearest whole cell. A diagonal has about
// 11585 on both axes, so each rounds to 1 and the step moves diagonally.
int RoundUnit(int32_t value) { return (value + 8192) >> 14; }

// Speed 0 stands for "no course here", which is also the answer for cells off the grid or outside
// the river's sections.
int SpeedOf(WorldSeam& world, const CourseCell& cell) {
  if (cell.section < 0 || cell.section >= kRiverSections || !FlowMap::Inside(cell.column, cell.row)) return 0;
  return world.CourseSpeed(cell.column, cell.row, cell.section);
}

// Leaving the grid goes on in the neighbouring section, 10 screens inside its far edge.
CourseCell IntoNextSection(CourseCell cell, int sectionStep) {
  // Remembered in a flag so that leaving over a corner, past both a column and a row edge, changes
  // the section only once.
  bool left = false;
  if (cell.column >= kFlowColumns) { cell.column = 10; left = true; }
  if (cell.column < 0) { cell.column = kFlowColumns - 10; left = true; }
  if (cell.row >= kFlowRows) { cell.row = 10; left = true; }
  if (cell.row < 0) { cell.row = kFlowRows - 10; left = true; }
  if (left) cell.section += sectionStep;
  return cell;
}

// One step along the course; false when no course cell lies around.
bool Step(WorldSeam& world, Walk& walk) {
  // The turns add up, with 65536 as the full circle: the first five tries look 0, +8192, -8192,
  // +16384 and -16384 away from the course, so small bends are tried before sharp ones.
  static constexpr int kTurns[4] = {8192, -16384, 24576, -32768};
  int angle = world.CourseDirection(walk.cell.column, walk.cell.row, walk.cell.section) + (walk.upstream ? 32768 : 0);
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    CourseCell next{walk.cell.column + RoundUnit(TBCos(angle)), walk.cell.row + RoundUnit(TBSin(angle)),
                    walk.cell.section};
    next = IntoNextSection(next, walk.upstream ? -1 : 1);
    const int nextSpeed = SpeedOf(world, next);
    if (nextSpeed != 0) {
      // Adds the speed of the cell being left, so the sum covers exactly as many cells as there
      // are counted steps.
      walk.sum += SpeedOf(world, walk.cell);
      ++walk.count;
      walk.cell = next;
      // Only the first fast cell is kept, together with the totals up to it, because the trip
      // would end there. The starting cell is not tested, so a boat already in fast water can
      // leave it.
      if (walk.upstream && !walk.block && nextSpeed >= kFastWaterSpeed) {
        walk.block = next;
        walk.blockCount = walk.count;
        walk.blockSum = walk.sum;
      }
      return true;
    }
    angle += kTurns[turn % 4];
  }
  return false;
}

// Cells apart, by the octagonal estimate.
int CellDistance(const CourseCell& a, const CourseCell& b) {
  return int(TBOctagonalDistance(a.column - b.column, a.row - b.row));
}

struct WalkResult {
  int distance = 0;  // cells from the target at the nearest step
  int count = 0;
  int sum = 0;
  std::optional<CourseCell> block;
  int blockCount = 0;
  int blockSum = 0;
};

WalkResult WalkToward(WorldSeam& world, const CourseCell& start, const CourseCell& target, bool upstream) {
  Walk walk;
  walk.cell = start;
  walk.upstream = upstream;
  // Shared by both loops below, so a course running in a ring ends after kMaxWalkSteps in total.
  int steps = 0;
  while (walk.cell.section != target.section && steps < kMaxWalkSteps && Step(world, walk)) ++steps;
  WalkResult result;
  // When the target's section was not reached, this distance is far above the limit of 9 in
  // TravelCost, which makes it try the other direction.
  result.distance = walk.cell.section == target.section ? CellDistance(walk.cell, target) : kFlowColumns * 2;
  result.count = walk.count;
  result.sum = walk.sum;
  // The course may pass beside the target without touching its cell, so the walk continues and
  // keeps the totals of the nearest step.
  while (walk.cell.section == target.section && steps < kMaxWalkSteps && Step(world, walk)) {
    ++steps;
    if (walk.cell.section != target.section) break;
    const int distance = CellDistance(walk.cell, target);
    if (distance < result.distance) {
      result.distance = distance;
      result.count = walk.count;
      result.sum = walk.sum;
    }
    // Having come within 4 cells and then moved more than 9 away, the walk has passed the target.
    if (result.distance < 4 && distance > 9) break;
  }
  // Fast water met beyond the nearest step lies past the target: it blocks nothing.
  if (walk.block && walk.blockCount <= result.count) {
    result.block = walk.block;
    result.blockCount = walk.blockCount;
    result.blockSum = walk.blockSum;
  }
  return result;
}

// Brings each point into the other's section frame where the two sections overlap.
void Normalise(WorldSeam& world, RiverPoint& a, RiverPoint& b) {
  if (a.section == b.section) return;
  const SectionJoins& joins = world.Joins();
  const int river = world.River();
  if (ToAdjacentSection(joins, river, b.section, a.x, a.y, a.section)) {
    a.section = b.section;
  } else if (ToAdjacentSection(joins, river, a.section, b.x, b.y, b.section)) {
    b.section = a.section;
  }
}

std::optional<CourseCell> CellOf(const RiverPoint& point) {
  // Tested before dividing, since division truncates toward zero and a small negative coordinate
  // would land in column or row 0.
  if (point.x < 0 || point.y < 0 || point.section < 0) return std::nullopt;
  const CourseCell cell{point.x / kScreenSize, point.y / kScreenSize, point.section};
  if (cell.column >= kFlowColumns || cell.row >= kFlowRows || cell.section >= kRiverSections) return std::nullopt;
  return cell;
}

bool Upstream(WorldSeam& world, const CourseCell& from, const CourseCell& to) {
  // Sections are numbered downstream, so a lower number lies upstream.
  if (from.section != to.section) return to.section < from.section;
  const int bearing = TBVectorAngle(to.column - from.column, to.row - from.row);
  const int flowFrom = world.CourseDirection(from.column, from.row, from.section);
  const int flowTo = world.CourseDirection(to.column, to.row, to.section);
  // Halving the signed difference avoids the wraparound a plain average of two angles would
  // suffer.
  const int middle = flowFrom + AngleDifference(flowTo - flowFrom) / 2;
  // A quarter circle or more away from the mean flow counts as upstream.
  return std::abs(AngleDifference(bearing - middle)) >= 16384;
}

// Going upstream the angler may not pass today's reference by more than a few screens.
bool WithinUpstreamReach(WorldSeam& world, RiverPoint target) {
  if (!g_reference) return true;
  RiverPoint reference = *g_reference;
  Normalise(world, target, reference);
  if (target.section > reference.section) return true;
  // Measured per axis in whole screens: from a reference at screen 300, 294 is 6 away and allowed,
  // 293 is 7 away and refused.
  return target.section == reference.section && std::abs(target.x - reference.x) / kScreenSize < kUpstreamReachScreens &&
         std::abs(target.y - reference.y) / kScreenSize < kUpstreamReachScreens;
}

int TravelTime(WorldSeam& world, int count, int sum, bool upstream) {
  const int distance = count * (kFeetPerScreen * 100) / 5280;  // hundredths of a mile
  const int base = world.Boat() == TravelBoat::kCanoe ? 9 : 18;
  // A trip within one cell has no steps; max keeps the division valid and the time comes out as 0.
  const int average = sum / std::max(count, 1);
  const int speed = upstream ? std::max(base - average, 1) : base + average;  // miles an hour
  // Dividing first makes the time a multiple of 36 seconds: 100 screens are 2310, and 2310 / 20 =
  // 115 steps, or 414000.
  return distance / speed * 3600;
}

}  // namespace

bool TravelGoesUpstream(RiverPoint from, RiverPoint to) {
  WorldSeam& world = World();
  Normalise(world, from, to);
  const auto start = CellOf(from);
  const auto target = CellOf(to);
  if (!start || !target || !world.LoadCourse()) return false;
  return Upstream(world, *start, *target);
}

int TravelCost(RiverPoint from, RiverPoint& to) {
  WorldSeam& world = World();
  // A copy, so that normalising does not alter the caller's point; `to` changes only when fast
  // water cuts the trip short.
  RiverPoint target = to;
  Normalise(world, from, target);
  if (!world.ClockRunning() || world.NetworkGame()) return 0;
  const auto startCell = CellOf(from);
  const auto targetCell = CellOf(target);
  if (!startCell || !targetCell || !world.LoadCourse()) return 0;

  bool upstream = Upstream(world, *startCell, *targetCell);
  WalkResult walk = WalkToward(world, *startCell, *targetCell, upstream);
  // On a winding course the straight bearing can point the wrong way, so a walk ending more than 9
  // cells off is repeated in reverse.
  if (walk.distance > 9) {
    upstream = !upstream;
    walk = WalkToward(world, *startCell, *targetCell, upstream);
  }

  bool blocked = false;
  if (upstream) {
    // The day's limit comes before fast water: a target beyond it is refused even if the way there
    // is blocked.
    if (!WithinUpstreamReach(world, target)) return kTravelUnreachable;
    if (walk.block && world.GameMode() != kGameModeTravel) {
      blocked = true;
      walk.count = walk.blockCount;
      walk.sum = walk.blockSum;
      to = RiverPoint{walk.block->section, walk.block->column * kScreenSize, walk.block->row * kScreenSize};
    }
  }
  const int time = TravelTime(world, walk.count, walk.sum, upstream);
  // At least 2, because 0 would read as a free trip and -1 as unreachable.
  return blocked ? -std::max(time, 2) : time;
}

bool ToAdjacentSection(int target, int32_t& x, int32_t& y, int section) {
  WorldSeam& world = World();
  return ToAdjacentSection(world.Joins(), world.River(), target, x, y, section);
}

void SetTravelReference(int32_t x, int32_t y, int section) {
  WorldSeam& world = World();
  if (world.Wading() || world.GameMode() == kGameModeMenus || !world.ClockRunning()) return;
  // In a network game an ordinary trip sets no reference, and the other kinds keep the first one
  // until it is cleared.
  if (world.NetworkGame() && (world.Trip() == TripKind::kTrip || g_reference)) return;
  const RiverPoint point{section, x, y};
  // Points upstream of the reference are ignored, so it only moves on down the river. If the
  // direction cannot be determined, the answer is false and the new point replaces the old.
  if (g_reference && TravelGoesUpstream(*g_reference, point)) return;
  g_reference = point;
}

void ClearTravelReference() { g_reference.reset(); }

RiverPoint TravelReference() { return g_reference.value_or(RiverPoint{}); }
