/*
 * Checks the parts of the travelling view that need no window: key reading, the turning stroke,
 * and the frame numbers of boat and walker. Only the stroke test uses the shared angler, on a fake
 * river, and it resets him before and after.
 */
#include "world/travel_view.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/messages.h"
#include "world/angler.h"
#include "world/fake_river.h"

namespace {

// ReadTravelKeys takes a plain function pointer, which cannot carry a captured key, so the key
// sits in a global.
int g_down = 0;
bool Held(int key) { return key == g_down; }

TEST(TravelKeys, TheKeypadsCornersTurnAndMoveAtOnce) {
  using namespace plat;
  struct Case {
    int key, turn, move;
  };
  const Case cases[] = {{VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, 1},    {VK_DOWN, 0, -1},
                        {VK_HOME, -1, 1}, {VK_PRIOR, 1, 1}, {VK_END, -1, -1}, {VK_NEXT, 1, -1}, {VK_SPACE, 0, 0}};
  for (const Case& c : cases) {
    g_down = c.key;
    const TravelKeys keys = ReadTravelKeys(Held);
    EXPECT_EQ(keys.turn, c.turn) << c.key;
    EXPECT_EQ(keys.move, c.move) << c.key;
  }
}

TEST(TravelStrokes, ATurningStrokeTurnsOneSixteenthWhenItsFramesAreDone) {
  FakeRiver river;
  river.waterDepth = 100;
  ScopedWorldSeam seam(river);
  ResetAngler();
  AnglerState& a = Angler();
  a.x = a.y = 5000;
  a.turnRequest = 1;
  int frames = 0;
  // The limit of 100 ends the loop if the heading never changes.
  while (a.heading == 0 && frames < 100) {
    StrokeStep(a);
    // The key is let go after the first frame; the stroke must finish without it.
    a.turnRequest = 0;
    ++frames;
  }
  // 64 divided by 7, rounded up: 10 frames.
  EXPECT_EQ(frames, (kStrokeFrames * 16 + 6) / 7);
  EXPECT_EQ(a.heading, 4096);
  EXPECT_EQ(a.stroke.turn, 0);
  ResetAngler();
}

TEST(TravelFrames, EveryHeadingAndRangeHasItsOwnFrames) {
  std::set<int> firsts;
  AnglerState a;
  for (int h = 0; h < 16; ++h) {
    a.heading = h * 4096;
    // Clears turn and counter, so each number collected is the first frame of its range.
    a.stroke = {};
    a.speed = 0;
    a.moveRequest = 0;
    firsts.insert(BoatFrame(a));
    a.stroke.turn = 1;
    firsts.insert(BoatFrame(a));
    a.stroke.turn = -1;
    firsts.insert(BoatFrame(a));
  }
  EXPECT_EQ(firsts.size(), 48u);
  // The highest is heading 15 in range 2: 47 * 4 = 188.
  EXPECT_EQ(*firsts.rbegin(), (16 * 3 - 1) * kStrokeFrames);
  EXPECT_EQ(WalkerFrame(0, 0), 0);
  EXPECT_EQ(WalkerFrame(65535, 5), 1);  // just short of a full turn is east again
  EXPECT_EQ(WalkerFrame(7 * 8192, 3), 7 * kStrokeFrames + 3);
}

}  // namespace
