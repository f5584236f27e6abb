/*
 * Checks the table lookups around the speed limits 3 and 5, with orientation bits set, and for
 * numbers that have no row.
 */
#include "world/water_animation.h"

#include <gtest/gtest.h>

TEST(WaterAnimation, VariantsByCurrentKeepOrientation) {
  struct Case { int object, speed, want; };
  // Speeds 2 and 6 lie just outside the range that keeps the object; 999 and 0 have no row and
  // come back unchanged.
  for (const Case& c : {Case{100, 0, 312}, Case{100, 2, 312}, Case{100, 3, 100}, Case{100, 5, 100},
                        Case{100, 6, 11}, Case{0x4000 | 54, 9, 0x4000 | 65}, Case{0xC000 | 557, 1, 0xC000 | 373},
                        Case{999, 0, 999}, Case{0, 15, 0}}) {
    EXPECT_EQ(ObjectForCurrent(c.object, c.speed), c.want) << c.object << " at " << c.speed;
  }
  EXPECT_EQ(ObjectAnimationName(0x8000 | 7), "riv007.anm");
}

TEST(WaterAnimation, NavigationPictures) {
  struct Case { int object, picture; };
  for (const Case& c : {Case{500, 0}, Case{562, 18}, Case{311, 19}, Case{0x4000 | 509, 21}, Case{300, -1},
                        Case{569, -1}, Case{299, -1}, Case{1000, -1}}) {
    EXPECT_EQ(NavigationPicture(c.object), c.picture) << c.object;
  }
}
