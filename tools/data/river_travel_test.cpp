// The generated rivers read the way the game reads them: the course of every section can be
// followed downstream by its flow directions, the travel cost along it is a real one, and the
// depth pictures shape the water of the course.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/app_state.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/river_content.h"
#include "world/depth.h"
#include "world/flow_file.h"
#include "world/section_joins.h"
#include "world/section_map.h"
#include "world/travel_cost.h"
#include "world/world_seam.h"

namespace {

using namespace rivers;

constexpr int kRiver = 3;

// The real files under a trip that is under way, on the river map.
struct TripOnRiver : WorldSeam {
  int GameMode() override { return kGameModeRiverMap; }
  int River() override { return kRiver; }
  int Section() override { return section; }
  bool ClockRunning() override { return true; }
  int section = 0;
};

class RiverTravelTest : public TBScratchDirTest {
 protected:
  static void SetUpTestSuite() {
    data_ = new DataSet;
    for (const RiverDefinition& r : RiverDefinitions())
      if (r.number == kRiver) AddRiverVolumes({r}, *data_);
  }
  static void TearDownTestSuite() { delete data_; }
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ASSERT_TRUE(data_->errors.empty()) << data_->errors.front();
    WriteFile("river.tbv", data_->install_files.at(RiverVolumeName(kRiver)));
    WriteFile(kSectionJoinsFile, data_->resource_entries.at(kSectionJoinsFile));
    ASSERT_TRUE(TBMountVolume(Path("river.tbv"), kRiver));
    ForgetSectionJoins();
  }
  void TearDown() override {
    ReleaseFlow();
    ForgetSectionJoins();
    ForgetDepthDetail();
    CurrentSectionMap().Invalidate();
    TBScratchDirTest::TearDown();
  }
  // The first course cell of the section in column order.
  static bool FirstCourseCell(const FlowMap& flow, int& column, int& row) {
    for (column = 0; column < kFlowColumns; ++column)
      for (row = 0; row < kFlowRows; ++row)
        if (flow.Speed(column, row) != 0) return true;
    return false;
  }
  // The cells met following the flow directions from a cell until the course leaves the grid
  // (or `limit` cells).
  static std::vector<std::pair<int, int>> Follow(const FlowMap& flow, int column, int row, size_t limit) {
    std::vector<std::pair<int, int>> path;
    while (FlowMap::Inside(column, row) && flow.Speed(column, row) != 0 && path.size() < limit) {
      path.emplace_back(column, row);
      const int angle = flow.Direction(column, row);
      column += (TBCos(angle) + 8192) >> 14;
      row += (TBSin(angle) + 8192) >> 14;
    }
    return path;
  }
  static DataSet* data_;
  TripOnRiver trip_;
  ScopedWorldSeam seam_{trip_};
};
DataSet* RiverTravelTest::data_ = nullptr;

TEST_F(RiverTravelTest, EachSectionsCourseLeadsDownstreamAndCostsTime) {
  for (int s = 0; s < kRiverSections; ++s) {
    trip_.section = s;
    FlowMap flow;
    ASSERT_TRUE(ReadFlowFile(FlowFileName(kRiver, s), flow)) << s;
    int column = 0, row = 0;
    ASSERT_TRUE(FirstCourseCell(flow, column, row)) << "section " << s << " has no course";
    // Thirty screens downstream by the cells' own directions, every one of them on the course.
    const RiverPoint start{s, column * 840 + 420, row * 840 + 420};
    for (int step = 0; step < 30; ++step) {
      const int angle = flow.Direction(column, row);
      const int nextColumn = column + ((TBCos(angle) + 8192) >> 14);
      const int nextRow = row + ((TBSin(angle) + 8192) >> 14);
      if (!FlowMap::Inside(nextColumn, nextRow)) break;
      ASSERT_NE(flow.Speed(nextColumn, nextRow), 0) << "section " << s << " leaves its course at " << column << "," << row;
      column = nextColumn;
      row = nextRow;
    }
    RiverPoint target{s, column * 840 + 420, row * 840 + 420};
    EXPECT_FALSE(TravelGoesUpstream(start, target)) << s;
    const int down = TravelCost(start, target);
    EXPECT_GT(down, 0) << "section " << s;
    RiverPoint back = start;
    EXPECT_TRUE(TravelGoesUpstream(target, back)) << s;
    const int up = TravelCost(target, back);
    EXPECT_TRUE(up > down || up < -1) << "section " << s << ": up " << up << ", down " << down;
  }
}

TEST_F(RiverTravelTest, TheCourseRunsOnAcrossEveryJoin) {
  for (int s = 0; s + 1 < kRiverSections; ++s) {
    ASSERT_NE(LoadedSectionJoins().Edge(kRiver, s), kEdgeNotSet) << "join " << s;
    FlowMap flow, next;
    ASSERT_TRUE(ReadFlowFile(FlowFileName(kRiver, s), flow));
    ASSERT_TRUE(ReadFlowFile(FlowFileName(kRiver, s + 1), next));
    int column = 0, row = 0;
    ASSERT_TRUE(FirstCourseCell(flow, column, row));
    const auto path = Follow(flow, column, row, 5000);
    ASSERT_GT(path.size(), 40u) << "section " << s;
    // The course's last cell lies in the overlap, the same place as a course cell of the next
    // section; twenty screens on from there is the target.
    int32_t x = path.back().first * 840 + 420, y = path.back().second * 840 + 420;
    ASSERT_TRUE(ToAdjacentSection(LoadedSectionJoins(), kRiver, s + 1, x, y, s)) << "section " << s << " ends off the join";
    const auto onward = Follow(next, x / 840, y / 840, 21);
    ASSERT_EQ(onward.size(), 21u) << "section " << s + 1 << " has no course where " << s << " leaves";
    const RiverPoint start{s, path[path.size() - 30].first * 840 + 420, path[path.size() - 30].second * 840 + 420};
    RiverPoint target{s + 1, onward.back().first * 840 + 420, onward.back().second * 840 + 420};
    trip_.section = s;
    const int cost = TravelCost(start, target);
    EXPECT_GT(cost, 0) << "section " << s << " into " << s + 1;
    RiverPoint back = start;
    const int up = TravelCost({s + 1, target.x, target.y}, back);
    EXPECT_TRUE(up > cost || up < -1) << "section " << s + 1 << " back to " << s << ": " << up;
  }
}

TEST_F(RiverTravelTest, DepthPicturesShapeTheWaterOfTheCourse) {
  CurrentSectionMap().SetSection(kRiver, 0);
  trip_.section = 0;
  FlowMap flow;
  ASSERT_TRUE(ReadFlowFile(FlowFileName(kRiver, 0), flow));
  int refined = 0, shallower = 0, points = 0;
  for (int column = 0; column < kFlowColumns; ++column) {
    for (int row = 0; row < kFlowRows; ++row) {
      if (flow.Speed(column, row) == 0) continue;
      for (int py = 0; py < 28; py += 3) {
        for (int px = 0; px < 28; px += 3) {
          const int32_t x = column * 840 + px * 30, y = row * 840 + py * 30;
          const int coarse = CoarseDepth(x, y);
          const int depth = DetailDepth(x, y);
          ++points;
          if (coarse == 0) {
            ASSERT_EQ(depth, 0);
            continue;
          }
          refined += depth != coarse;
          shallower += depth < coarse;
          ASSERT_LE(depth, coarse * 2) << column << "," << row << ": a detail factor above 20 tenths";
        }
      }
    }
  }
  ASSERT_GT(points, 1000);
  EXPECT_GT(refined, points / 20) << "the depth pictures barely change the coarse depth";
  EXPECT_GT(shallower, 0) << "no water shoals toward its banks";
}

}  // namespace
