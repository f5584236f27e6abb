/*
 * Lays out each river of the definitions and checks what must hold across the result: the course
 * is connected and its water points the right way, neighbouring sections agree where they overlap,
 * and starts and access points sit on the course. A plain test then checks the limits and the
 * order of sizes in the definition table itself. The layout tests share no state; each calls
 * LayOutRiver afresh.
 */
#include "tools/data/river_course.h"

#include <gtest/gtest.h>

#include "world/section_joins.h"

namespace {

using namespace rivers;

class RiverCourseTest : public ::testing::TestWithParam<int> {
 protected:
  // The parameter is a position in the list, counted from 0, and not the river's number.
  const RiverDefinition& River() const { return RiverDefinitions()[size_t(GetParam())]; }
};

TEST_P(RiverCourseTest, TheCourseIsOneChainFlowingIntoEachNextScreen) {
  const auto plans = LayOutRiver(River());
  for (const SectionPlan& plan : plans) {
    ASSERT_GT(plan.course.size(), 500u);
    bool fast = false;
    for (size_t i = 0; i < plan.course.size(); ++i) {
      const CourseStep& step = plan.course[i];
      const PlacedScreen& cell = plan.At(step.column, step.row);
      ASSERT_NE(cell.screen, 0) << "section " << plan.section << " step " << i;
      ASSERT_GE(cell.speed, 1);
      ASSERT_GT(cell.depthSteps, 0);
      fast |= cell.speed >= 6;
      EXPECT_EQ(cell.direction, SideAngle(step.exit));
      // The last step leaves by the map's edge, so it has no successor to compare with.
      if (i + 1 == plan.course.size()) continue;
      const CourseStep& next = plan.course[i + 1];
      const int dx = next.column - step.column, dy = next.row - step.row;
      // A distance of 1 rules out gaps, diagonal moves and a repeated cell. It is an assert
      // because the side worked out below means nothing otherwise.
      ASSERT_EQ(std::abs(dx) + std::abs(dy), 1) << "section " << plan.section << " step " << i;
      // From (10,5) to (10,6) dy is 1, so the exit must be south and the next entry north.
      const int side = dx > 0 ? kEast : dx < 0 ? kWest : dy > 0 ? kSouth : kNorth;
      EXPECT_EQ(step.exit, side);
      EXPECT_EQ(next.entry, Opposite(side));
    }
    EXPECT_TRUE(fast) << "section " << plan.section << " has no fast water";
  }
}

TEST_P(RiverCourseTest, JoinedSectionsShareTheirOverlapScreenForScreen) {
  const auto plans = LayOutRiver(River());
  SectionJoins joins;
  for (int j = 0; j < kJoinsPerRiver; ++j) joins.Set(River().number, j, SectionEdge(River().joinEdge));
  int compared = 0;
  for (int s = 0; s + 1 < kSections; ++s)
    for (int row = 0; row < kSectionRows; ++row)
      for (int column = 0; column < kSectionColumns; ++column) {
        // The centre of the cell: column 3 gives x = 2940. The call turns x and y into the next
        // section's coordinates, and dividing by 840 gives the cell there.
        int x = column * 840 + 420, y = row * 840 + 420;
        if (!ToAdjacentSection(joins, River().number, s + 1, x, y, s)) continue;
        const PlacedScreen& here = plans[size_t(s)].At(column, row);
        const PlacedScreen& there = plans[size_t(s + 1)].At(x / 840, y / 840);
        ASSERT_EQ(here.screen, there.screen) << "section " << s << " screen " << column << "," << row;
        ASSERT_EQ(here.rotation, there.rotation);
        ASSERT_EQ(here.speed, there.speed);
        ASSERT_EQ(here.direction, there.direction);
        // Two empty cells match as well, so only cells that hold a screen count as evidence.
        compared += here.screen != 0;
      }
  EXPECT_GT(compared, 4 * 10);
}

TEST_P(RiverCourseTest, StartsAndAccessPointsLieOnTheCourseInDownstreamOrder) {
  const auto plans = LayOutRiver(River());
  int lastSection = 0;
  size_t placed = 0;
  for (const SectionPlan& plan : plans) {
    const auto indexOf = [&](int column, int row) {
      for (size_t i = 0; i < plan.course.size(); ++i)
        if (plan.course[i].column == column && plan.course[i].row == row) return int(i);
      return -1;
    };
    EXPECT_GE(indexOf(plan.startColumn, plan.startRow), 0) << "section " << plan.section;
    int lastIndex = -1;
    for (const SectionPlan::Access& a : plan.access) {
      const int index = indexOf(a.column, a.row);
      // Starting from -1, this rejects a place off the course as well as two places on one cell or
      // in the wrong order.
      ASSERT_GT(index, lastIndex);
      lastIndex = index;
      EXPECT_GT(plan.At(a.column, a.row).screen, kSpecialScreenBase);
      EXPECT_LT(plan.At(a.column, a.row).speed, 6);
      EXPECT_GE(plan.section, lastSection);
      lastSection = plan.section;
      ++placed;
    }
  }
  EXPECT_EQ(placed, River().accessPoints.size());
}

INSTANTIATE_TEST_SUITE_P(EveryRiver, RiverCourseTest, ::testing::Range(0, int(RiverDefinitions().size())));

TEST(RiverDefinitionsTest, SixRiversWithPlausibleFish) {
  const auto& rivers = RiverDefinitions();
  ASSERT_GE(rivers.size(), 6u);
  bool three = false;
  for (const RiverDefinition& r : rivers) {
    three |= r.number == 3;
    EXPECT_FALSE(r.name.empty());
    EXPECT_LE(r.species.size(), 14u);
    EXPECT_LE(r.accessPoints.size(), 20u);
    EXPECT_LE(r.hatches.size(), 20u);
    for (const SpeciesSlot& s : r.species) {
      EXPECT_GT(s.commonSize, 0) << r.name << " type " << s.fishType;
      EXPECT_LT(s.commonSize, s.prizeSize) << r.name << " type " << s.fishType;
      EXPECT_LE(s.prizeSize, s.typicalMaxSize) << r.name << " type " << s.fishType;
      EXPECT_NE(s.seasonMonths, 0);
    }
    // Trout no bigger than real river trout; a brown of 15 lb is a fish of a lifetime.
    for (const SpeciesSlot& s : r.species) {
      // Relies on the order of FishType, where the values up to kDollyVarden are the trout and
      // char; 200 tenths is 20 lb.
      if (s.fishType <= kDollyVarden) {
        EXPECT_LE(s.typicalMaxSize, 200) << r.name;
      }
    }
  }
  EXPECT_TRUE(three);
}

}  // namespace
