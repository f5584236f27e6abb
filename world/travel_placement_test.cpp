/*
 * Runs ChooseTravelPlacement through a table of stored places, with a fixed screen and current
 * place, and expects either the stored place or the current one back unchanged.
 */
#include "world/travel_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(TravelPlacement, AStoredPlaceIsTakenOnlyWhenWholeLargeEnoughAndOnTheScreen) {
  // The screen starts at y 20, so a test that forgot its origin would show. Its bottom is 20 + 748
  // = 768: a place at y 169 with height 600 ends at 769 and is refused.
  const TBRect screen{0, 20, 1024, 748}, current{192, 154, 640, 480};
  struct Case {
    const char* name;
    TBRect stored;
    bool taken;
  };
  const Case cases[] = {
      {"a place on the screen", {100, 60, 800, 600}, true},
      {"the whole screen", {0, 20, 1024, 748}, true},
      {"the smallest view", {0, 20, kTravelViewMinWidth, kTravelViewMinHeight}, true},
      {"a key missing", {-1, 60, 800, 600}, false},
      {"too narrow", {100, 60, kTravelViewMinWidth - 1, 600}, false},
      {"too low", {100, 60, 800, kTravelViewMinHeight - 1}, false},
      {"above the screen's top", {100, 19, 800, 600}, false},
      {"past the right edge", {225, 60, 800, 600}, false},
      {"past the bottom", {100, 169, 800, 600}, false},
      {"wider than the screen", {0, 20, 1025, 600}, false},
      {"a huge width that would wrap", {100, 60, 2147483600, 600}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBRect chosen = ChooseTravelPlacement(c.stored, screen, current);
    // A refused place must give back all of `current`, not a mixture of the two.
    const TBRect expected = c.taken ? c.stored : current;
    EXPECT_EQ(chosen.x, expected.x);
    EXPECT_EQ(chosen.y, expected.y);
    EXPECT_EQ(chosen.w, expected.w);
    EXPECT_EQ(chosen.h, expected.h);
  }
}

}  // namespace
