/*
 * Runs HatchInsects on a small made-up view, with scripted random draws that decide when and where
 * an insect comes out. The tests follow an insect from placement through drift and flight to its
 * end, and compare the screen with the picture to find stray pixels. Others move the view under a
 * live insect, use a picture smaller than the screen, and check the colour lookup. After the
 * scripted draws run out, a filler sequence keeps free slots empty.
 */
#include "world/hatch_insects.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_buffer.h"
#include "world/depth.h"
#include "world/fake_river.h"
#include "world/fishing_view_transforms.h"

namespace {

constexpr int kSize = 128;
constexpr uint8_t kWater = 97;
constexpr uint8_t kLand = 50;

// A fake fishing view: a picture of water with land on the right, shown whole in a screen
// buffer of the same size, over a river whose current runs toward the land.
class HatchInsectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDepthDetail();
    river_.SetScreen(0, 0, 5, 6, 0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) picture_[size_t(y * kSize + x)] = x >= 112 ? kLand : kWater;
    view_.width = view_.height = view_.stride = kSize;
    view_.bytesPerPixel = 1;
    view_.pixels = picture_.data();
    ShowView();
    scene_.screen = &screen_;
    scene_.view = &view_;
    scene_.origin = {100, 100};
    scene_.hatch = 3;
    scene_.insect = 6;
    // The scripted draws first, then a plain sequence that never brings another insect out.
    TBRandomSetSource([this]() -> uint16_t {
      if (!draws_.empty()) {
        const uint16_t v = draws_.front();
        draws_.pop_front();
        return v;
      }
      // The remainders 0 .. 8 become 0 .. 4 and 6 .. 9. Since 5 is left out and all values are
      // below 80, the spawn test cannot succeed on them.
      const uint32_t v = next_++ % 9;
      return uint16_t(v >= 5 ? v + 1 : v);
    });
  }
  void TearDown() override {
    TBRandomSetSource(nullptr);
    ForgetDepthDetail();
  }
  void ShowView() {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) Screen(x, y) = picture_[size_t(y * kSize + x)];
  }
  // Rows are found by the buffer's stride, which need not equal its width.
  uint8_t& Screen(int x, int y) { return screen_.AsBitmap().pixels[size_t(y) * size_t(screen_.AsBitmap().stride) + size_t(x)]; }
  bool ScreenShowsView() {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (Screen(x, y) != picture_[size_t(y * kSize + x)]) return false;
    return true;
  }
  int Live() const {
    int n = 0;
    for (const HatchInsect& i : insects_.insects()) n += i.age > 0 ? 1 : 0;
    return n;
  }

  // Declared before seam_, which refers to it: members are destroyed in reverse order, so the
  // river outlives the seam.
  FakeRiver river_;
  ScopedWorldSeam seam_{river_};
  std::vector<uint8_t> picture_ = std::vector<uint8_t>(kSize * kSize);
  TBBitmap view_;
  TBBuffer screen_{kSize, kSize, true, 8};
  HatchScene scene_;
  HatchInsects insects_;
  std::deque<uint16_t> draws_;
  uint32_t next_ = 0;
};

TEST_F(HatchInsectsTest, InsectsComeOutOnlyOnWaterWhileTheHatchIsOn) {
  for (int hatch : {0, -4}) {
    scene_.hatch = hatch;
    for (int frame = 0; frame < 400; ++frame) insects_.Step(scene_);
    EXPECT_EQ(Live(), 0) << hatch;
  }
  scene_.hatch = 3;
  // Column 120 lies in the land, which starts at 112. The other seven slots take their draws from
  // the filler sequence.
  draws_ = {5, 120, 20};  // slot 0: the chance comes up, but the spot is land
  insects_.Step(scene_);
  EXPECT_EQ(Live(), 0);
  draws_ = {4};  // slot 0: no luck this frame
  insects_.Step(scene_);
  EXPECT_EQ(Live(), 0);
  draws_ = {85, 10, 20};  // 85 mod 80 is 5: an insect at (10, 20)
  insects_.Step(scene_);
  ASSERT_EQ(Live(), 1);
  const HatchInsect& insect = insects_.insects()[0];
  EXPECT_EQ(insect.x16, 10 * 16);
  EXPECT_EQ(insect.y16, 20 * 16);
  EXPECT_EQ(insect.age, 1);
  EXPECT_FALSE(insect.flying);
  EXPECT_TRUE(ScreenShowsView()) << "nothing drawn before the first move";
}

TEST_F(HatchInsectsTest, AnInsectDriftsThenFliesOffAndLeavesTheScreenAsItWas) {
  draws_ = {5, 8, 30};
  insects_.Step(scene_);
  ASSERT_EQ(Live(), 1);
  scene_.hatch = 0;  // the hatch ends: the insect that is out finishes its life
  const HatchInsect& insect = insects_.insects()[0];
  // The reference stays valid because the slots are a fixed array; a freed slot is overwritten in
  // place and then reads age 0.
  int frames = 0, flewAt = -1, lastX = insect.x16;
  while (insect.age > 0 && frames < 200) {
    // Each frame the game draws the view again before the insects.
    ShowView();
    insects_.Step(scene_);
    ++frames;
    // A freed slot has lost its screen position, so the checks below would look at the wrong
    // pixel.
    if (insect.age == 0) break;
    if (!insect.flying) {
      EXPECT_GT(insect.x16, lastX) << "drifts with the current, frame " << frames;
    } else if (flewAt < 0) {
      flewAt = frames;
    }
    lastX = insect.x16;
    EXPECT_EQ(Screen(insect.screenX, insect.screenY), HatchInsectColour(6)) << frames;
  }
  EXPECT_GT(flewAt, 0);
  // The insect has age n when frame n begins, so the age limit of 32 is reached in frame 32 at the
  // latest.
  EXPECT_LE(flewAt, kHatchInsectLifetime / 4 + 1);
  // The age would reach 128 in frame 127, so the insect must be gone by then even if it is still
  // on the screen.
  EXPECT_LT(frames, kHatchInsectLifetime);
  EXPECT_EQ(insect.age, 0);
  EXPECT_TRUE(ScreenShowsView());
}

TEST_F(HatchInsectsTest, WhenTheViewScrollsOrTurnsTheInsectKeepsItsPlaceOnTheWater) {
  struct Case {
    int rotation, turnedTo;
    TBPoint seenAt;  // where the new view shows the insect's spot
  };
  const Case cases[] = {{0, 0, {34, 64}}, {0, 0, {64, 94}}, {4, 4, {94, 64}}, {8, 8, {40, 90}}, {12, 12, {64, 34}},
                        {0, 4, {64, 64}}, {8, 12, {50, 70}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " to " << c.turnedTo);
    // Without it the previous case's insect would still hold slot 0, and the new origin would
    // count as a scroll.
    insects_.Reset();
    ShowView();
    scene_.rotation = c.rotation;
    scene_.origin = {1000, 1000};
    scene_.hatch = 3;
    draws_ = {5, 64, 64};
    insects_.Step(scene_);
    const TBPoint world = ViewToWorld({64, 64}, scene_.origin, c.rotation);
    // With a zero origin this is the offset from the view's origin to seenAt. Subtracting it from
    // the world point gives the origin that shows the insect's spot exactly there.
    const TBPoint corner = ViewToWorld(c.seenAt, {0, 0}, c.turnedTo);
    // No new insect can come out during the step under test.
    scene_.hatch = 0;
    scene_.rotation = c.turnedTo;
    scene_.origin = {world.x - corner.x, world.y - corner.y};
    insects_.Step(scene_);
    const HatchInsect& insect = insects_.insects()[0];
    ASSERT_GT(insect.age, 0);
    // The step also moves the insect on after carrying it, so the carried position is found in the
    // previous one, not in x16 and y16.
    EXPECT_EQ((TBPoint{insect.previousX16 >> 4, insect.previousY16 >> 4}), c.seenAt);
  }
}

TEST_F(HatchInsectsTest, APictureShorterThanTheScreenIsNeverReadPastItsEnd) {
  view_.height = kSize / 2;
  // Fills all eight slots at rows 80 to 87, which are water on the screen but lie below the 64
  // rows of the picture. Restoring a pixel or testing for water there must be skipped, and the
  // insects start to fly at their first move.
  for (int i = 0; i < 8; ++i) draws_.insert(draws_.end(), {5, uint16_t(8 + i), uint16_t(80 + i)});
  for (int frame = 0; frame < 200; ++frame) insects_.Step(scene_);
  // 200 frames exceed the lifetime of 128, and the filler draws bring no one new.
  EXPECT_EQ(Live(), 0);
}

TEST(HatchInsectColour, ByTheInsectNumberWithEveryOtherNumberInOneColour) {
  // 29 is the last entry of the table and 30 the first number past it; a negative number must not
  // index it either.
  const std::pair<int, uint8_t> cases[] = {{0, 64}, {6, 154}, {28, 141}, {29, 64}, {30, 100}, {255, 100}, {-1, 100}};
  for (auto [insect, colour] : cases) EXPECT_EQ(HatchInsectColour(insect), colour) << insect;
}

}  // namespace
