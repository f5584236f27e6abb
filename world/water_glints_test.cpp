/*
 * Runs the glints over a small hand-made picture, half guarded by a fake river, and compares
 * pixels. The checks are that glints keep to the water, that they give back what they covered, and
 * that an exhausted budget stops births and drawing.
 */
#include "world/water_glints.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "world/depth.h"
#include "world/fake_river.h"

namespace {

constexpr int kSize = 64;
constexpr uint8_t kWater = 97;
constexpr uint8_t kLand = 50;

// A view of water with a strip of land on the right, the current flowing toward it.
class WaterGlintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes every run draw the same spawn points and jitter.
    TBRandomSeed(5);
    ForgetDepthDetail();
    river_.SetScreen(0, 0, 5, 4, 0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels_[size_t(y * kSize + x)] = x >= 48 ? kLand : kWater;
    original_ = pixels_;
    view_.width = view_.height = view_.stride = kSize;
    view_.bytesPerPixel = 1;
    // The view borrows the vector's storage, so pixels_ must not be resized while a test runs.
    view_.pixels = pixels_.data();
  }
  void TearDown() override {
    TBRandomReset();
    ForgetDepthDetail();
  }
  FakeRiver river_;
  // Declared after river_ and so destroyed before it: the world never refers to a dead river.
  ScopedWorldSeam seam_{river_};
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(kSize * kSize);
  std::vector<uint8_t> original_;
  TBBitmap view_;
  WaterGlints glints_;
};

TEST_F(WaterGlintsTest, GlintsLiveOnTheWaterAndLeaveItAsTheyFoundIt) {
  int mostAlive = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // Step clears the sources at its end, so each frame registers its own.
    glints_.AddSparkleSource(20, 30);
    glints_.Step(view_, {0, 0}, [] { return true; });
    mostAlive = std::max(mostAlive, glints_.LiveCount());
    // The land strip is checked after every frame, since a stray glint would be wiped by the next
    // Step.
    for (int y = 0; y < kSize; ++y)
      for (int x = 48; x < kSize; ++x) ASSERT_EQ(pixels_[size_t(y * kSize + x)], kLand) << "a glint on land";
  }
  EXPECT_GT(mostAlive, 10);
  EXPECT_LE(mostAlive, kMaxGlints);
  bool glinting = false;
  for (size_t i = 0; i < pixels_.size(); ++i) glinting |= pixels_[i] >= 100 && pixels_[i] <= 111;
  EXPECT_TRUE(glinting);
  // Out of time: every glint puts its pixel back and none is drawn.
  glints_.Step(view_, {0, 0}, [] { return false; });
  // Restoring happens before the budget is first asked, so even a Step without time cleans the
  // picture.
  EXPECT_EQ(pixels_, original_);
}

TEST_F(WaterGlintsTest, NothingIsBornWithoutTime) {
  for (int frame = 0; frame < 10; ++frame) glints_.Step(view_, {0, 0}, [] { return false; });
  EXPECT_EQ(glints_.LiveCount(), 0);
  EXPECT_EQ(pixels_, original_);
}

}  // namespace
