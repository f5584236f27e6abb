/*
 * Checks the percentage arithmetic on its own, then the shared setting and its cached limit
 * against the current rod.
 */
#include "fishing/drag.h"

#include <gtest/gtest.h>

namespace {

TEST(Drag, LimitIsThePercentageOfTheLineAndNeverBelowOne) {
  struct Case {
    int strength, setting, limit;
  };
  // 18 at 80 per cent is 14.4, cut to 14; settings -3 and 9 act as 0 and 5.
  const Case cases[] = {
      {100, 0, 1},    {100, 1, 30},  {100, 2, 60},   {100, 3, 80},  {100, 4, 100}, {100, 5, 999},
      {18, 0, 1},     {18, 1, 5},    {18, 3, 14},    {18, 5, 179},  {2, 1, 1},     {0, 4, 1},
      {-50, 3, 1},    {100, -3, 1},  {100, 9, 999},  {155, 2, 93},  {200, 5, 1998},
      {2000000000, 5, 1 << 30},
  };
  for (const Case& c : cases) EXPECT_EQ(DragLimitFor(c.strength, c.setting), c.limit) << c.strength << " " << c.setting;
}

TEST(Drag, SettingIsKeptInRangeAndTheLimitFollowsIt) {
  SetDragSetting(kDragSettingDefault);
  const int middle = DragLimit();
  SetDragSetting(17);
  EXPECT_EQ(DragSetting(), kDragSettingMax);
  // Needs a current line strength above 0; at 0 both limits are 1.
  EXPECT_GT(DragLimit(), middle);
  SetDragSetting(-1);
  EXPECT_EQ(DragSetting(), kDragSettingMin);
  EXPECT_EQ(DragLimit(), 1);
  SetDragSetting(kDragSettingDefault);
  EXPECT_EQ(DragLimit(), middle);
}

}  // namespace
