// The generated rivers travelled the way the game travels them: the course of every section
// can be followed downstream by its flow directions, and the travel cost along it is a real one.
#include <gtest/gtest.h>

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
      if (r.number == kRiver) AddRivers({r}, *data_);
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

}  // namespace
