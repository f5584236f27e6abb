/*
 * Draws a made-up section through CourseMapPicture and compares single pixels with the colours
 * expected, then runs the command on argument lists it must turn down. The section comes from a
 * cell function and a flow file filled in memory, so the picture tests need no installation. The
 * command test looks only at exit statuses.
 */
#include "tools/data/course_map_png.h"

#include <gtest/gtest.h>

#include "world/flow_file.h"
#include "world/section_map.h"

namespace {

// The coarse depth equals the column, so the expected colour can be read off the position: column
// 3 has depth 3 and shows kCourseMapWater + 2. Rows other than 5 give the cell value 0, which the
// map shows as kCourseMapNoScreen.
uint32_t Cell(int column, int row) {
  SectionCellFields fields;
  if (row != 5) return 0;  // one row of screens
  fields.screen = 7;
  fields.coarseDepth = uint8_t(column < 15 ? column : 0);  // depth steps 0 .. 14, then land
  return EncodeSectionCell(fields);
}

TEST(CourseMap, WaterByDepthFastWaterAndAStrayCourse) {
  FlowMap flow;
  flow.Set(3, 5, 2, 0);   // ordinary course on water: shows the water
  flow.Set(4, 5, 6, 0);   // fast water
  flow.Set(20, 5, 3, 0);  // course on dry land
  flow.Set(9, 9, 9, 0);   // course off the map
  const BitmapPicture map = CourseMapPicture(Cell, flow, CourseMapArea{}, 2);
  ASSERT_EQ(map.width, 1280);
  ASSERT_EQ(map.height, 960);
  struct Case { int column, row; uint8_t colour; };
  const Case cases[] = {
      {0, 5, kCourseMapLand},   {1, 5, kCourseMapWater},     {3, 5, kCourseMapWater + 2},
      {14, 5, kCourseMapWater + 13}, {4, 5, kCourseMapFast}, {20, 5, kCourseMapStray},
      {9, 9, kCourseMapStray},  {0, 0, kCourseMapNoScreen},
  };
  for (const auto& c : cases) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        EXPECT_EQ(map.Row(c.row * 2 + dy)[c.column * 2 + dx], c.colour) << c.column << "," << c.row;
  }
  // A part of the section, as large as it may be.
  const BitmapPicture reach = CourseMapPicture(Cell, flow, {3, 5, 2, 1}, 100000);
  // A scale of 100000 is cut until the longer side fits: two screens across 4096 pixels are 2048
  // pixels each, so the single row is 2048 high. The first and last pixels of row 0 therefore
  // belong to columns 3 and 4.
  ASSERT_EQ(reach.width, kCourseMapMaxSide);
  ASSERT_EQ(reach.height, kCourseMapMaxSide / 2);
  EXPECT_EQ(reach.Row(0)[0], kCourseMapWater + 2);
  EXPECT_EQ(reach.Row(0)[kCourseMapMaxSide - 1], kCourseMapFast);
  // Column 639, row 479 is the section's last screen, so an area of 50 by 50 is cut to one.
  const BitmapPicture corner = CourseMapPicture(Cell, flow, {639, 479, 50, 50}, 1);
  EXPECT_EQ(corner.width, 1);
  EXPECT_EQ(corner.height, 1);
  // Deeper water is darker.
  const TBPalette palette = CourseMapPalette();
  EXPECT_LT(palette.Entry(kCourseMapWater + 13).blue, palette.Entry(kCourseMapWater).blue);
}

}  // namespace

namespace {

TEST(CourseMap, CommandRefusesBadArguments) {
  struct Case { CommandArgs args; int status; };
  // Status 2 marks arguments refused as wrong, status 1 a well-formed command that fails in its
  // work.
  const Case cases[] = {
      {{"coursemap"}, 2},
      {{"coursemap", "/nowhere", "3", "0"}, 2},
      {{"coursemap", "/nowhere", "three", "0", "out.png"}, 2},
      {{"coursemap", "/nowhere", "3", "5", "out.png"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png", "--scale", "0"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png", "--area", "10", "10", "5"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png", "--area", "640", "10", "5", "5"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png", "--area", "10", "-1", "5", "5"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png", "--size", "2"}, 2},
      {{"coursemap", "/nowhere", "3", "0", "out.png"}, 1},  // nothing to mount
  };
  for (const auto& c : cases) EXPECT_EQ(RunCourseMapCommand(c.args), c.status) << c.args.size();
}

}  // namespace
