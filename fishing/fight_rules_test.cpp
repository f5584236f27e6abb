/*
 * Checks the fight's rules mostly with tables of inputs and expected results, many of them on
 * either side of a value where a rule changes. The functions keep no state, so the tests need no
 * setup and can run in any order. The last ones feed the text functions stray conversions, control
 * characters and overlong input.
 */
#include "fishing/fight_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Species 16 is strong by its number although group 4 is not; species 6 and 17 in that group keep
// their weight. 133 gives 399, and 200 meets the ceiling of 400.
TEST(FightRules, FightWeightByKindAndWeight) {
  struct Case {
    int species, group, weight, expected;
  };
  const Case cases[] = {
      {0, 0, 1, 2},     {0, 0, 10, 20},   {0, 0, 11, 74},   {0, 0, 32, 158},  {0, 0, 33, 160},
      {7, 1, 59, 160},  {10, 2, 60, 180}, {10, 2, 133, 399}, {10, 2, 200, 400}, {16, 4, 10, 20},
      {16, 4, 40, 160}, {6, 4, 40, 40},   {17, 4, 120, 120},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FightWeight(c.species, c.group, c.weight), c.expected) << c.species << " weighing " << c.weight;
  }
}

TEST(FightRules, StrainHumLevelAndIntervalAtEachStep) {
  struct Case {
    int strain, interval, level;
  };
  // Strains -3, 40 and 500 show the clamp to 0 .. 39; pairs such as 14 and 15 straddle the start
  // of a level.
  const Case cases[] = {
      {-3, 950, 0}, {0, 950, 0},  {4, 750, 0},  {5, 700, 1},  {9, 500, 1},  {10, 450, 2}, {14, 250, 2},
      {15, 250, 3}, {16, 200, 3}, {19, 175, 3}, {20, 175, 3}, {21, 175, 4}, {22, 150, 4}, {25, 125, 4},
      {26, 125, 5}, {29, 125, 5}, {30, 100, 6}, {33, 75, 6},  {34, 75, 6},  {35, 50, 7},  {39, 50, 7},
      {40, 50, 7},  {500, 50, 7},
  };
  for (const Case& c : cases) {
    const StrainHum hum = StrainHumFor(c.strain);
    EXPECT_EQ(hum.intervalMs, c.interval) << "strain " << c.strain;
    EXPECT_EQ(hum.level, c.level) << "strain " << c.strain;
  }
}

TEST(FightRules, StrainStepsWithReelSpeedAndSkill) {
  struct Case {
    int strain, reelSpeed, f8, expected;
  };
  // Speed 9 adds 1 + 4 = 5, while speeds up to 5 add 1.
  const Case cases[] = {
      {0, 9, 0, 5}, {10, 9, 0, 15}, {10, 6, 0, 12}, {10, 5, 0, 11}, {10, 1, 0, 11},
      // The eighth factor sets a floor the first loaded frame jumps to.
      {0, 1, 100, 20}, {30, 1, 100, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrainAfterLoadedFrame(c.strain, c.reelSpeed, c.f8), c.expected) << c.strain << " " << c.reelSpeed << " " << c.f8;
  }
}

TEST(FightRules, DragByRodHeightAndSide) {
  struct Case {
    int height, side;
    uint16_t angle;
    int expected;
  };
  // 50000 lies in the arc from 43008 to 55295, where the rod's side has no effect, so the drag
  // stays 100.
  constexpr uint16_t kRight = 0, kLeft = 30000, kBehind = 50000;
  const Case cases[] = {
      {0, 0, kRight, 100},  {1, 0, kRight, 150}, {-1, 0, kRight, 75},
      {0, 1, kRight, 75},   {0, -1, kRight, 125}, {0, 1, kLeft, 125}, {0, -1, kLeft, 75},
      {-1, 1, kRight, 57},  {1, 1, kRight, 150},  {1, -1, kLeft, 150}, {0, 1, kBehind, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameDragLimit(100, c.height, c.side, c.angle), c.expected) << c.height << " " << c.side << " " << c.angle;
  }
  // A quarter of 1 is 0 in integers, so nothing is taken off.
  EXPECT_EQ(FrameDragLimit(1, -1, 1, kRight), 1);
}

TEST(FightRules, ReelSpeedAndPowerMeterStayInRange) {
  EXPECT_EQ(ClampReelSpeed(0), 1);
  EXPECT_EQ(ClampReelSpeed(5), 5);
  EXPECT_EQ(ClampReelSpeed(12), 9);
  EXPECT_EQ(PowerMeterFrame(0, 23), 1);
  EXPECT_EQ(PowerMeterFrame(675, 23), 12);
  EXPECT_EQ(PowerMeterFrame(1350, 23), 23);
  EXPECT_EQ(PowerMeterFrame(3000, 23), 23);
  EXPECT_EQ(PowerMeterFrame(500, 0), 1);
}

TEST(FightRules, CatchTextInPoundsAndOunces) {
  const std::string format = "%s caught a %d lb. %d oz. fish!";
  EXPECT_EQ(CatchText(format, "Guest", 15), "Guest caught a 1 lb. 8 oz. fish!");
  // 3 tenths of a pound are 4.8 ounces, cut to 4.
  EXPECT_EQ(CatchText(format, "Guest", 3), "Guest caught a 0 lb. 4 oz. fish!");
  EXPECT_EQ(CatchText(format, "Guest", 99), "Guest caught a 9 lb. 14 oz. fish!");
}

TEST(FightRules, TextsAndNamesAreNeverFormats) {
  // A name full of conversions stays as typed; a text with unknown or surplus conversions
  // prints them and takes nothing off the stack.
  EXPECT_EQ(CatchText("%s caught a %d lb. %d oz. fish!", "%s%n%d", 20), "%s%n%d caught a 2 lb. 0 oz. fish!");
  const std::array<std::string, 1> one = {"A"};
  // %n and %x come through as written, the first %s takes A, %% becomes one percent sign, and the
  // last %s and %05d find no argument and vanish.
  EXPECT_EQ(FillText("%n%s%x%%%s%05d", one), "%nA%x%");
  EXPECT_EQ(FillText("100%", one), "100%");
  // The tab and the escape byte are dropped; the [2J after it is printable and stays, as does the
  // line feed.
  EXPECT_EQ(ShownAsText("Pat\tcaught\x1b[2J a %n fish\n!"), "Patcaught[2J a %n fish\n!");
  EXPECT_EQ(ShownAsText(std::string(500, 'x')).size(), 200u);
}

}  // namespace
