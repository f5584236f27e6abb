/*
 * Checks the flow data from a single packed cell up to a loaded river. The plain tests cover the
 * cell encoding, the byte layout, the size check and the file names on maps in memory. The fixture
 * tests write section files into a scratch directory, load them by river number and read them back
 * through the course functions, including loads that must fail as a whole.
 */
#include "world/flow_file.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

// One direction step is 4096 angle units: 16384 is step 4, which with speed 6 gives 0x46. Angles
// go to the nearest step, so 2047 gives 0 and 2048 gives 1, and -4096 wraps to step 15.
TEST(FlowFile, CellPacksSpeedLowAndDirectionHigh) {
  struct Case { int speed, angle; uint8_t cell; };
  const Case cases[] = {
      {0, 0, 0x00}, {6, 16384, 0x46}, {15, 61440, 0xFF}, {3, 2047, 0x03}, {3, 2048, 0x13},
      {1, 63488, 0x01},  // rounds up past the last step to 0
      {2, -4096, 0xF2},
  };
  for (const auto& c : cases) EXPECT_EQ(FlowCell(c.speed, c.angle), c.cell) << c.speed << " " << c.angle;
}

TEST(FlowFile, ColumnMajorLayoutAndRoundTrip) {
  FlowMap map;
  map.Set(0, 1, 4, 32768);
  map.Set(639, 479, 9, 8192);
  map.Set(640, 0, 9, 0);  // outside: ignored
  const std::string bytes = FlowFileBytes(map);
  ASSERT_EQ(bytes.size(), kFlowFileSize);
  // Column 0, row 1 is byte 1; 32768 / 4096 is direction step 8, packed above speed 4.
  EXPECT_EQ(uint8_t(bytes[1]), 0x84);
  EXPECT_EQ(uint8_t(bytes[639 * 480 + 479]), 0x29);
  FlowMap back;
  ASSERT_TRUE(ParseFlowFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, back));
  EXPECT_EQ(back.cells, map.cells);
  EXPECT_EQ(back.Speed(0, 1), 4);
  EXPECT_EQ(back.Direction(0, 1), 32768);
  EXPECT_EQ(back.Speed(-1, 0), 0);
}

TEST(FlowFile, RefusesAnyOtherSize) {
  FlowMap map;
  map.Set(5, 5, 3, 0);
  // An empty file, one byte short and one byte long.
  for (size_t size : {size_t(0), kFlowFileSize - 1, kFlowFileSize + 1}) {
    std::vector<uint8_t> bytes(size, 0x11);
    EXPECT_FALSE(ParseFlowFile(bytes, map)) << size;
    EXPECT_EQ(map.Speed(5, 5), 3) << "a refused file leaves the map";
  }
}

TEST(FlowFile, Names) {
  EXPECT_EQ(FlowFileName(3, 0), "riv30.flo");
  EXPECT_EQ(FlowFileName(12, 4), "riv124.flo");
}

class FlowLoadTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    ReleaseFlow();
    TBScratchDirTest::TearDown();
  }
  void WriteSections(int river, int count) {
    // Each section gets its own speed, s + 1, so sections loaded in the wrong order would show.
    for (int s = 0; s < count; ++s) {
      FlowMap map;
      map.Set(10, 20, s + 1, 16384);
      ASSERT_TRUE(WriteFlowFile(FlowFileName(river, s), map));
    }
  }
};

TEST_F(FlowLoadTest, LoadsAllFiveSections) {
  WriteSections(2, 5);
  ASSERT_TRUE(LoadFlow(2));
  EXPECT_EQ(LoadedFlowRiver(), 2);
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(CourseSpeed(10, 20, s), s + 1);
    EXPECT_EQ(CourseDirection(10, 20, s), 16384);
  }
  EXPECT_EQ(CourseSpeed(10, 20, 5), 0);
  EXPECT_EQ(CourseSpeed(10, 20, -1), 0);
  EXPECT_EQ(CourseSpeed(640, 20, 0), 0);
}

TEST_F(FlowLoadTest, OneMissingOrShortSectionReleasesAll) {
  WriteSections(2, 5);
  ASSERT_TRUE(LoadFlow(2));
  // Only sections 0 to 3 exist for river 4, so the load fails at the last one and river 2 must be
  // gone too.
  WriteSections(4, 4);
  EXPECT_FALSE(LoadFlow(4));
  EXPECT_EQ(LoadedFlowRiver(), -1);
  EXPECT_EQ(CourseSpeed(10, 20, 0), 0);

  WriteSections(4, 5);
  TBFile cut;
  ASSERT_TRUE(cut.Open(FlowFileName(4, 3), "wb"));
  cut.Write("\x11\x11", 2);
  cut.Close();
  EXPECT_FALSE(LoadFlow(4));
  EXPECT_EQ(CourseSpeed(10, 20, 0), 0);
}

}  // namespace
