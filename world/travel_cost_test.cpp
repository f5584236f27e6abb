#include "world/travel_cost.h"

#include <gtest/gtest.h>

#include "world/fake_river.h"

namespace {

constexpr int32_t At(int screen) { return screen * kScreenSize + 100; }
constexpr int kRow = 100;

// Section 0 and 1 of a river flowing along row 100 toward +x, at speed 2; section 0 leaves at
// its right edge into section 1.
class TravelCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTravelReference();
    river_.mode = kGameModeRiverMap;
    river_.joins.Set(river_.riverNumber, 0, kEdgeRight);
    river_.SetCourseRow(0, kRow, 0, 639, 2);
    river_.SetCourseRow(1, kRow, 0, 639, 2);
  }
  void TearDown() override { ClearTravelReference(); }

  int Cost(int fromSection, int fromScreen, int toSection, int toScreen) {
    RiverPoint to{toSection, At(toScreen), At(kRow)};
    return Cost({fromSection, At(fromScreen), At(kRow)}, to);
  }
  int Cost(RiverPoint from, RiverPoint& to) { return TravelCost(from, to); }

  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
};

// 100 screens are 2310 hundredths of a mile; at 18 + 2 mph that is 115 whole steps of 36 s.
constexpr int kDownstream100 = 2310 / 20 * 3600;
constexpr int kUpstream100 = 2310 / 16 * 3600;

TEST_F(TravelCostTest, AlongTheCourseBothWays) {
  EXPECT_EQ(Cost(0, 100, 0, 200), kDownstream100);
  EXPECT_EQ(Cost(0, 200, 0, 100), kUpstream100);
  // Across the join: 39 screens to the edge, the step into section 1 lands on its column 10.
  EXPECT_EQ(Cost(0, 600, 1, 50), 80 * 122000 / 5280 / 20 * 3600);
  // A start inside the overlap counts from its place in the target's section.
  EXPECT_EQ(Cost(0, 635, 1, 25), 20 * 122000 / 5280 / 20 * 3600);
  river_.boat = TravelBoat::kCanoe;
  EXPECT_EQ(Cost(0, 100, 0, 200), 2310 / 11 * 3600);
}

TEST_F(TravelCostTest, UpstreamSpeedNeverFallsBelowOne) {
  river_.mode = kGameModeTravel;  // no blocking by fast water in the travelling view
  river_.boat = TravelBoat::kCanoe;
  river_.SetCourseRow(0, kRow, 0, 639, 15);
  EXPECT_EQ(Cost(0, 200, 0, 100), 2310 * 3600);
  river_.SetCourseRow(0, kRow, 0, 639, 9);
  EXPECT_EQ(Cost(0, 200, 0, 100), 2310 * 3600);
}

TEST_F(TravelCostTest, FastWaterBlocksTheWayUpstreamOnlyBeforeTheTarget) {
  river_.SetCourse(0, 150, kRow, 7, 0);
  RiverPoint to{0, At(100), At(kRow)};
  const int cost = Cost({0, At(200), At(kRow)}, to);
  // 50 screens to the fast water: 1155 / 16 steps of 36 s.
  EXPECT_EQ(cost, -(1155 / 16 * 3600));
  EXPECT_EQ(to.section, 0);
  EXPECT_EQ(to.x, 150 * kScreenSize);
  EXPECT_EQ(to.y, kRow * kScreenSize);

  // Fast water just past the target (the walk runs on beyond it) blocks nothing.
  river_.SetCourse(0, 150, kRow, 2, 0);
  river_.SetCourse(0, 95, kRow, 7, 0);
  EXPECT_EQ(Cost(0, 200, 0, 100), kUpstream100);
  // Downstream fast water never blocks.
  EXPECT_GT(Cost(0, 50, 0, 100), 0);
  // Nor in the travelling view.
  river_.SetCourse(0, 150, kRow, 7, 0);
  river_.mode = kGameModeTravel;
  EXPECT_GT(Cost(0, 200, 0, 100), 0);
}

TEST_F(TravelCostTest, FreeWhenItCannotBeMeasured) {
  struct Case { const char* what; RiverPoint from, to; };
  const Case cases[] = {
      {"negative x", {0, -5, At(kRow)}, {0, At(10), At(kRow)}},
      {"column 640", {0, At(10), At(kRow)}, {0, 640 * kScreenSize, At(kRow)}},
      {"row 480", {0, At(10), At(kRow)}, {0, At(20), 480 * kScreenSize}},
      {"section 5", {0, At(10), At(kRow)}, {5, At(20), At(kRow)}},
      {"section -1", {-1, At(10), At(kRow)}, {0, At(20), At(kRow)}},
  };
  for (const auto& c : cases) {
    RiverPoint to = c.to;
    EXPECT_EQ(Cost(c.from, to), 0) << c.what;
  }
  river_.clockRunning = false;
  EXPECT_EQ(Cost(0, 100, 0, 200), 0);
  river_.clockRunning = true;
  river_.network = true;
  EXPECT_EQ(Cost(0, 100, 0, 200), 0);
  river_.network = false;
  river_.courseLoaded = false;
  EXPECT_EQ(Cost(0, 100, 0, 200), 0);
}

TEST_F(TravelCostTest, WalksThatLoseTheCourseEnd) {
  // A course that runs round in a ring, and one that leaves section 0 upstream (section -1 is
  // off the course).
  FakeRiver ring;
  ring.SetCourse(0, 10, 10, 2, 0);
  ring.SetCourse(0, 11, 10, 2, 16384);
  ring.SetCourse(0, 11, 11, 2, 32768);
  ring.SetCourse(0, 10, 11, 2, 49152);
  {
    ScopedWorldSeam ringSeam(ring);
    RiverPoint to{0, At(300), At(300)};
    EXPECT_GE(TravelCost({0, At(10), At(10)}, to), 0);
  }
  InstallWorldSeam(&river_);
  RiverPoint to{0, At(0), At(kRow)};
  EXPECT_GE(Cost({0, At(5), At(kRow)}, to), 0);
}

TEST_F(TravelCostTest, UpstreamReachFromTheTravelReference) {
  SetTravelReference(At(300), At(kRow), 0);
  EXPECT_EQ(TravelReference().x, At(300));
  struct Case { int toSection, toScreen; bool reachable; };
  const Case cases[] = {{0, 294, true}, {0, 293, false}, {0, 100, false}};
  for (const auto& c : cases) {
    const int cost = Cost(0, 310, c.toSection, c.toScreen);
    EXPECT_EQ(cost == kTravelUnreachable, !c.reachable) << c.toScreen;
  }
  // A reference in an earlier section: every upstream target of a later one is in reach.
  ClearTravelReference();
  SetTravelReference(At(300), At(kRow), 0);
  EXPECT_GT(Cost(1, 400, 1, 300), 0);
}

TEST_F(TravelCostTest, ReferenceKeepsTheFurthestPointDownstream) {
  SetTravelReference(At(300), At(kRow), 0);
  SetTravelReference(At(200), At(kRow), 0);  // upstream of it: kept
  EXPECT_EQ(TravelReference().x, At(300));
  SetTravelReference(At(400), At(kRow), 0);
  EXPECT_EQ(TravelReference().x, At(400));
  SetTravelReference(At(20), At(kRow), 1);
  EXPECT_EQ(TravelReference().section, 1);

  struct Ignored { const char* what; void (*set)(FakeRiver&); };
  const Ignored ignored[] = {
      {"wading", [](FakeRiver& r) { r.wading = true; }},
      {"menus", [](FakeRiver& r) { r.mode = kGameModeMenus; }},
      {"clock stopped", [](FakeRiver& r) { r.clockRunning = false; }},
      {"network trip", [](FakeRiver& r) { r.network = true; }},
  };
  for (const auto& c : ignored) {
    ClearTravelReference();
    FakeRiver other = river_;
    c.set(other);
    ScopedWorldSeam scoped(other);
    SetTravelReference(At(300), At(kRow), 0);
    EXPECT_EQ(TravelReference().section, -1) << c.what;
  }
}

}  // namespace
