#include "world/current.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/depth.h"
#include "world/fake_river.h"

namespace {

constexpr int32_t Centre(int screen) { return screen * kScreenSize + kScreenSize / 2; }

class CurrentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDepthDetail();
    ResetBoatCurrent();
    river_.SetScreen(10, 10, 5, 4, 4);  // depth 100, speed 4 toward +y
  }
  void TearDown() override {
    ResetBoatCurrent();
    ForgetDepthDetail();
  }
  std::pair<int, int> Vector(int32_t x, int32_t y, int smoothing = 0) {
    int dx = 0, dy = 0;
    CurrentVector(x, y, smoothing, dx, dy);
    return {dx, dy};
  }
  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
};

TEST_F(CurrentTest, PlainVectorBlendsWithTheNeighbouringScreens) {
  EXPECT_EQ(Vector(Centre(10), Centre(10)), std::make_pair(0, 64));
  // Half way to a screen twice as fast: (128 - 64) x (1187 - 421) / 593, a quarter of it.
  river_.SetScreen(11, 10, 5, 8, 4);
  EXPECT_EQ(Vector(9239, Centre(10)), std::make_pair(0, 84));
  // A neighbour flowing at a right angle turns the water part of the way.
  river_.SetScreen(11, 10, 5, 4, 0);
  const auto [dx, dy] = Vector(9239, Centre(10));
  EXPECT_GT(dx, 0);
  EXPECT_GT(dy, dx);
}

TEST_F(CurrentTest, DepthScalingTable) {
  struct Case { int waterPixel, waterDepth, coarseSteps; std::pair<int, int> vector; };
  const Case cases[] = {
      {kNotOnView, -1, 5, {0, 64}},  // off the view: the detail depth, here the coarse one
      {0, -1, 5, {0, 0}},            // drawn as land: no current
      {100, 50, 5, {0, 32}},         // half as deep as the screen: half as fast
      {100, 12, 5, {0, 16}},         // 7.68 rounds down and is raised to 16
      {100, 1, 5, {0, 0}},           // 0.64 rounds down to 0, which stays 0
      {100, 0, 5, {0, 0}},
      {100, 50, 0, {0, 0}},          // dry screen
  };
  for (const auto& c : cases) {
    river_.waterPixel = c.waterPixel;
    river_.waterDepth = c.waterDepth;
    river_.SetScreen(10, 10, c.coarseSteps, 4, 4);
    EXPECT_EQ(Vector(Centre(10), Centre(10)), c.vector) << c.waterPixel << " " << c.waterDepth;
  }
}

TEST_F(CurrentTest, RocksQuickenTheWaterOnlyInTheFishingView) {
  struct Case { int mode, object; int dy; };
  const Case cases[] = {
      {kGameModeFishing, 500, 64 + 58}, {kGameModeFishing, 315, 64 + 37}, {kGameModeFishing, 0x4000 | 552, 64 + 37},
      {kGameModeFishing, 499, 64},      {kGameModeTravel, 500, 64},
  };
  for (const auto& c : cases) {
    river_.mode = c.mode;
    river_.object = c.object;
    EXPECT_EQ(Vector(Centre(10), Centre(10)).second, c.dy) << c.mode << " " << c.object;
  }
}

TEST_F(CurrentTest, PlainCallsLeaveTheBoatsMemoryAlone) {
  river_.SetScreen(20, 20, 5, 9, 0);  // elsewhere, fast and toward +x
  Vector(Centre(10), Centre(10), kDriftBoatSmoothing);
  const auto expected = Vector(Centre(10), Centre(10), kDriftBoatSmoothing);
  const BoatCurrentState expectedState = BoatCurrent();

  ResetBoatCurrent();
  Vector(Centre(10), Centre(10), kDriftBoatSmoothing);
  for (int i = 0; i < 5; ++i) Vector(Centre(20), Centre(20));  // glints, insects, wading
  EXPECT_EQ(Vector(Centre(10), Centre(10), kDriftBoatSmoothing), expected);
  EXPECT_EQ(BoatCurrent().direction, expectedState.direction);
  EXPECT_EQ(BoatCurrent().speed, expectedState.speed);
  EXPECT_EQ(BoatCurrent().push, expectedState.push);
}

TEST_F(CurrentTest, BoatEasesIntoANewDirection) {
  river_.SetScreen(20, 20, 5, 4, 0);  // same speed, toward +x
  Vector(Centre(10), Centre(10), kDriftBoatSmoothing);  // remembers +y at 64
  const auto first = Vector(Centre(20), Centre(20), kDriftBoatSmoothing);
  EXPECT_GT(BoatCurrent().push, 0);
  EXPECT_GT(first.second, first.first) << "still mostly the old direction";
  EXPECT_NEAR(std::hypot(first.first, first.second), BoatCurrent().speed, 1.5);
  std::pair<int, int> last = first;
  for (int i = 0; i < 200 && BoatCurrent().push > 0; ++i) last = Vector(Centre(20), Centre(20), kDriftBoatSmoothing);
  EXPECT_EQ(BoatCurrent().push, 0);
  EXPECT_EQ(BoatCurrent().direction, 0);
  last = Vector(Centre(20), Centre(20), kDriftBoatSmoothing);
  EXPECT_EQ(last, std::make_pair(64, 0));
}

}  // namespace
