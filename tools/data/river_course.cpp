/*
 * Lays a river out as sections of screens, the same way each time for the same definition. In each
 * section a smooth line is drawn through the map, turned into a chain of neighbouring cells,
 * divided into reaches and given screens, speeds and depths; land is filled in around it last.
 * Sections are built in downstream order, because each begins with a copy of the end of the one
 * before and goes on from its exit. Apart from the noise, one generator serves the whole river, so
 * adding, dropping or reordering a draw changes what is drawn after it.
 */
#include "tools/data/river_course.h"

#include <algorithm>
#include <cmath>

namespace rivers {
namespace {

// A small deterministic generator, so every build lays the rivers out the same way.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
  }
  float Unit() { return float(Next() % 1000000) / 1000000.f; }
  // Gives 0 to n - 1. For n of 0 or less the answer is 0 and the state does not move.
  int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }

 private:
  uint64_t state_;
};

// Smooth noise along the course, -1 .. 1.
float CourseNoise(float t, uint32_t seed) {
  const int i = int(std::floor(t));
  const float f = t - float(i);
  // The value at whole position k depends only on k and the seed, and a generator of its own keeps
  // it from using up the layout's draws. Positions in between are blended: t = 2.5 gives the mean
  // of the values at 2 and 3.
  const auto at = [&](int k) {
    Random r(uint64_t(uint32_t(k) * 2654435761u) ^ (uint64_t(seed) << 32));
    return r.Unit() * 2 - 1;
  };
  const float s = f * f * (3 - 2 * f);
  return at(i) + (at(i + 1) - at(i)) * s;
}

// Rises smoothly from 0 at edge0 to 1 at edge1 and stays level outside them. edge0 may be the
// larger one, which makes a falling ramp, but the two must differ.
float Step(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// The section's frame: "along" runs downstream from the upstream edge, "across" beside it.
struct Frame {
  bool alongX;  // joins on the right: along is x; at the bottom: along is y
  int along, across;
  int exitSide, acrossSide;  // the side downstream, and the side of growing across
  int Column(int a, int c) const { return alongX ? a : c; }
  int Row(int a, int c) const { return alongX ? c : a; }
  int AlongOf(int column, int row) const { return alongX ? column : row; }
};

Frame FrameOf(const RiverDefinition& river) {
  const bool alongX = river.joinEdge != 3;
  return {alongX, alongX ? kSectionColumns : kSectionRows, alongX ? kSectionRows : kSectionColumns,
          alongX ? kEast : kSouth, alongX ? kSouth : kEast};
}

constexpr int kStraightEnds = 17;  // screens at each end that run straight (the overlap and a margin)

// The across position of the course at each along position from `first` on.
std::vector<int> CourseLine(const Frame& frame, const Character& character, int first, int entry, int exit,
                            uint32_t seed) {
  std::vector<int> line(size_t(frame.along), entry);
  const float big = character.meander * float(frame.across) / 5, small = 1.5f + 2.5f * character.meander;
  const float last = float(frame.along - kStraightEnds);
  for (int a = first; a < frame.along; ++a) {
    const float fa = float(a);
    const float base = float(entry) + float(exit - entry) * Step(float(first + 6), last, fa);
    // Fades the swings in after the start and out over the 24 steps before the straight end, so
    // the line meets entry and exit without a jump.
    const float window = Step(float(first + 6), float(first + 30), fa) * Step(last, last - 24, fa);
    const float wiggle = big * CourseNoise(fa / 110, seed) + small * CourseNoise(fa / 13, seed + 7);
    int t = int(std::lround(base + wiggle * window));
    if (a >= frame.along - kStraightEnds) t = exit;
    // Leaves at least eight screens free on either side of the line.
    line[size_t(a)] = std::clamp(t, 8, frame.across - 9);
  }
  return line;
}

// Rasterises the line into a 4-connected chain: in each along step the course first runs across
// to its new position, then one step along. A turn back across waits one straight step, so no
// two stretches of the course lie side by side.
std::vector<CourseStep> Chain(const Frame& frame, const std::vector<int>& line, int first, int startAcross) {
  std::vector<CourseStep> chain;
  int p = startAcross, lastDirection = 0;
  bool previousRan = false;
  for (int a = first; a < frame.along; ++a) {
    // The course moves at most ten screens across per step. A chain that lags behind can catch up
    // later, as the line holds the exit for its last 17 steps.
    int t = std::clamp(line[size_t(a)], p - 10, p + 10);
    const int direction = t > p ? 1 : t < p ? -1 : 0;
    // Without the pause, a run from 50 to 53 followed by a line value of 51 would go back over 52
    // and 51 right beside the cells just laid. With it, this step holds only 53, and the turn
    // comes one step later.
    if (direction != 0 && direction != lastDirection && previousRan) t = p;
    const int d = t > p ? 1 : t < p ? -1 : 0;
    for (int c = p;; c += d) {
      chain.push_back({frame.Column(a, c), frame.Row(a, c), 0, 0, Reach::kRun});
      if (c == t) break;
    }
    previousRan = d != 0;
    if (d != 0) lastDirection = d;
    p = t;
  }
  return chain;
}

int SideToward(const CourseStep& from, const CourseStep& to) {
  if (to.column > from.column) return kEast;
  if (to.column < from.column) return kWest;
  return to.row > from.row ? kSouth : kNorth;
}

void AssignReaches(std::vector<CourseStep>& course, const Frame& frame, const Character& character, Random& random) {
  const auto fixed = [&](const CourseStep& s) {
    const int a = frame.AlongOf(s.column, s.row);
    return a < kStraightEnds || a >= frame.along - kStraightEnds;
  };
  bool anyRapid = false;
  size_t i = 0;
  while (i < course.size()) {
    const float r = random.Unit();
    Reach reach = Reach::kRun;
    int length = 6 + random.Below(12);
    // The shares are stacked: with rapids 0.1, riffles 0.3 and pools 0.2, a draw of 0.35 is a
    // riffle, 0.5 a pool and 0.7 a run.
    if (r < character.rapids) {
      reach = Reach::kRapid;
      length = 2 + random.Below(3);
    } else if (r < character.rapids + character.riffles) {
      reach = Reach::kRiffle;
      length = 2 + random.Below(5);
    } else if (r < character.rapids + character.riffles + character.pools) {
      reach = Reach::kPool;
      length = 3 + random.Below(6);
    }
    for (size_t k = i; k < std::min(course.size(), i + size_t(length)); ++k) {
      course[k].reach = fixed(course[k]) ? Reach::kRun : reach;
      anyRapid |= course[k].reach == Reach::kRapid;
    }
    i += size_t(length);
  }
  // Every section has fast water somewhere, where a boat must be carried round.
  if (!anyRapid && course.size() > 60) {
    const size_t middle = course.size() / 2;
    for (size_t k = middle; k < middle + 3; ++k) course[k].reach = Reach::kRapid;
  }
}

// The reach is used as the row number, so the rows must follow the order of its values. Rows with
// two variants repeat them to fill the six places the draw picks from. About one run in three
// without an island takes its variant from kExtraRuns.
int ChooseVariant(Shape shape, Reach reach, bool island, Random& random) {
  static const int kStraight[4][6] = {{4, 35, 22, 1, 8, 21}, {1, 2, 17, 18, 6, 19}, {3, 23, 6, 24, 7, 20},
                                      {37, 43, 37, 43, 37, 43}};
  static const int kBend[4][6] = {{12, 36, 30, 9, 16, 29}, {9, 10, 25, 26, 14, 27}, {11, 31, 14, 27, 15, 28},
                                  {38, 44, 38, 44, 38, 44}};
  static const int kExtraRuns[2][4] = {{7, 8, 20, 21}, {15, 16, 28, 29}};
  const bool straight = shape == Shape::kStraight;
  if (island) return straight ? (random.Below(2) ? 5 : 33) : (random.Below(2) ? 13 : 34);
  if (reach == Reach::kRun && random.Below(3) == 0) return kExtraRuns[straight ? 0 : 1][random.Below(4)];
  return (straight ? kStraight : kBend)[int(reach)][random.Below(6)];
}

void PlaceCourse(SectionPlan& plan, const RiverDefinition& river, int landIndex, Random& random) {
  const Character& c = river.character;
  for (const CourseStep& step : plan.course) {
    PlacedScreen& cell = plan.At(step.column, step.row);
    if (cell.screen != 0) continue;  // the overlap, as the section upstream laid it
    const Shape shape = step.entry == Opposite(step.exit) ? Shape::kStraight : Shape::kBend;
    const bool flowing = step.reach != Reach::kPool;
    const bool island = step.reach == Reach::kRun && random.Unit() < c.islands;
    cell.screen = uint16_t(SharedScreen(plan.landType, flowing, ChooseVariant(shape, step.reach, island, random)));
    cell.rotation = uint8_t(4 * QuarterTurnsFor(shape, step.entry, step.exit));
    cell.direction = uint16_t(SideAngle(step.exit));
    // Runs vary by one around the river's own values within limits: a runSpeed of 5 gives 4 or 5,
    // since 6 is cut to 5. Rapids start at 6, above what a run or a riffle can have.
    switch (step.reach) {
      case Reach::kPool:
        cell.speed = uint8_t(std::max(1, c.runSpeed - 2));
        cell.depthSteps = uint8_t(std::min(15, c.depthSteps + 3 + random.Below(4)));
        break;
      case Reach::kRun:
        cell.speed = uint8_t(std::clamp(c.runSpeed + random.Below(3) - 1, 1, 5));
        cell.depthSteps = uint8_t(std::clamp(c.depthSteps + random.Below(3) - 1, 2, 15));
        break;
      case Reach::kRiffle:
        cell.speed = 5;
        cell.depthSteps = uint8_t(1 + random.Below(2));
        break;
      case Reach::kRapid:
        cell.speed = uint8_t(6 + random.Below(3));
        cell.depthSteps = 2;
        break;
    }
  }
  // Access points: the nearest straight screen that is not fast water gets the river's landing.
  for (const AccessPointPlace& place : river.accessPoints) {
    if (place.section != plan.section) continue;
    const int usable = std::max(1, int(plan.course.size()) - 2 * kStraightEnds);
    // With 100 steps and `along` at 0.5, usable is 66 and wanted is 17 + 32 = 49.
    const int wanted = kStraightEnds + int(place.along * float(usable - 1));
    for (int offset = 0; offset < int(plan.course.size()); ++offset) {
      // Tries outward on alternate sides: 49, 48, 50, 47, 51. If no step tried will do, the place
      // gets no access point.
      const int k = wanted + ((offset & 1) ? -(offset + 1) / 2 : offset / 2);
      if (k < kStraightEnds || k >= int(plan.course.size()) - kStraightEnds) continue;
      const CourseStep& step = plan.course[size_t(k)];
      if (step.entry != Opposite(step.exit) || step.reach == Reach::kRapid) continue;
      PlacedScreen& cell = plan.At(step.column, step.row);
      // Only the screen number changes; rotation, speed and depth stay as laid. landIndex must
      // count as LandTypesInUse does, since the river's own screens are composed from that list.
      cell.screen = uint16_t(kSpecialScreenBase + SpecialAccessScreen(landIndex, step.reach != Reach::kPool));
      // Keeps a pointer into river.accessPoints, so the definition must outlive the plan.
      plan.access.push_back({step.column, step.row, &place});
      break;
    }
  }
  if (!plan.access.empty()) {
    plan.startColumn = plan.access.front().column;
    plan.startRow = plan.access.front().row;
  } else {
    const CourseStep& middle = plan.course[plan.course.size() / 2];
    plan.startColumn = middle.column;
    plan.startRow = middle.row;
  }
}

// Surrounds the course two cells deep on all sides, in free cells only. It must run after
// PlaceCourse, which would take a land cell for one laid upstream and skip it.
void PlaceLand(SectionPlan& plan, Random& random) {
  // 39 and 41 stand here twice, so each comes up twice as often as the others.
  static const int kLandVariants[] = {32, 39, 40, 41, 42, 39, 41};
  for (const CourseStep& step : plan.course) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int column = step.column + dx, row = step.row + dy;
        if (!SectionPlan::Inside(column, row)) continue;
        PlacedScreen& cell = plan.At(column, row);
        if (cell.screen != 0) continue;
        cell.screen = uint16_t(SharedScreen(plan.landType, false, kLandVariants[random.Below(7)]));
        cell.rotation = uint8_t(4 * random.Below(4));
      }
  }
}

}  // namespace

// First use decides the order and repeats are dropped: 2, 5, 2, 7 gives 2, 5, 7.
std::vector<int> LandTypesInUse(const RiverDefinition& river) {
  std::vector<int> used;
  for (int land : river.landTypes)
    if (std::find(used.begin(), used.end(), land) == used.end()) used.push_back(land);
  return used;
}

std::array<SectionPlan, kSections> LayOutRiver(const RiverDefinition& river) {
  std::array<SectionPlan, kSections> plans;
  const Frame frame = FrameOf(river);
  const std::vector<int> lands = LandTypesInUse(river);
  Random random(uint64_t(river.number) * 7919);
  int entry = frame.across / 2 + random.Below(frame.across / 5) - frame.across / 10;
  for (int s = 0; s < kSections; ++s) {
    SectionPlan& plan = plans[size_t(s)];
    plan.section = s;
    plan.landType = river.landTypes[size_t(s)];
    const int landIndex = int(std::find(lands.begin(), lands.end(), plan.landType) - lands.begin());
    const int exit = frame.across / 4 + random.Below(frame.across / 2);
    int first = 0;
    if (s > 0) {
      // The overlap: the last ten screens of the section upstream, cell for cell.
      const SectionPlan& up = plans[size_t(s - 1)];
      // With 640 screens along and an overlap of 10, positions 630 to 639 upstream become 0 to 9
      // here.
      const int shift = frame.along - kOverlapScreens;
      for (int a = 0; a < kOverlapScreens; ++a)
        for (int c = 0; c < frame.across; ++c)
          plan.At(frame.Column(a, c), frame.Row(a, c)) = up.At(frame.Column(a + shift, c), frame.Row(a + shift, c));
      for (const CourseStep& step : up.course) {
        const int a = frame.AlongOf(step.column, step.row);
        if (a < shift) continue;
        CourseStep moved = step;
        moved.column = frame.alongX ? step.column - shift : step.column;
        moved.row = frame.alongX ? step.row : step.row - shift;
        plan.course.push_back(moved);
      }
      first = kOverlapScreens;
    }
    const std::vector<int> line = CourseLine(frame, river.character, first, entry, exit, uint32_t(river.number * 31 + s));
    const std::vector<CourseStep> chain = Chain(frame, line, first, entry);
    const size_t copied = plan.course.size();
    plan.course.insert(plan.course.end(), chain.begin(), chain.end());
    // Entry and exit are set over copied and new steps together, as each depends on the
    // neighbours. The first and last step open onto the section's edges. PlaceCourse needs both
    // sides to pick shape and rotation, so this comes before it.
    for (size_t i = 0; i < plan.course.size(); ++i) {
      CourseStep& step = plan.course[i];
      step.entry = i == 0 ? Opposite(frame.exitSide) : Opposite(SideToward(plan.course[i - 1], step));
      step.exit = i + 1 == plan.course.size() ? frame.exitSide : SideToward(step, plan.course[i + 1]);
    }
    std::vector<CourseStep> fresh(plan.course.begin() + long(copied), plan.course.end());
    AssignReaches(fresh, frame, river.character, random);
    std::copy(fresh.begin(), fresh.end(), plan.course.begin() + long(copied));
    PlaceCourse(plan, river, landIndex, random);
    PlaceLand(plan, random);
    // The next section starts where this one ends, which keeps the course in one piece across the
    // join.
    entry = exit;
  }
  return plans;
}

}  // namespace rivers
