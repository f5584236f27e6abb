/*
 * The two line shape tests call the shape makers directly and check the resulting points: loop,
 * length, reach and bulge. The fixture test runs the whole casting step first and then loads the
 * animations back by name, because there is nothing to load before the step has run. It asks for
 * sequences through the same id functions the caster art is built with, so art and lookup have to
 * agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "fishing/caster.h"
#include "fishing/casting_game.h"
#include "tools/data/art_test_files.h"
#include "tools/data/line_shapes.h"

void AddCastingContent(DataSet& data);

namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Widening to double before the subtraction keeps large int coordinates from overflowing.
double Length(LinePoint a, LinePoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// Sums the segments between neighbouring points. Starting at 1 gives a frame of no points or one
// point the length 0.
double LineLength(std::span<const LinePoint> frame) {
  double sum = 0;
  for (size_t i = 1; i < frame.size(); ++i) sum += Length(frame[i - 1], frame[i]);
  return sum;
}

TEST(CastingContent, CastsUnrollALoopAndLandStraightOrInAHeap) {
  for (int variant = 0; variant < 6; ++variant) {
    LineShape shape;
    // The shape goes through its byte form and back, so the written format is tested along with
    // the geometry. The assert stops the test before frames of an unparsed shape are read.
    ASSERT_EQ(ParseLineShape(Bytes(LineShapeBytes(MakeCastShape(variant))), false, shape), LineShapeResult::kLoaded);
    const std::span<const LinePoint> middle = shape.StoredFrame(shape.frames / 2), last = shape.StoredFrame(shape.frames - 1);
    // Half way the fly is still behind the loop's front: the line turns over on itself.
    int front = 0;
    for (const LinePoint& p : middle) front = std::max(front, p.x);
    // The last point is the fly. It has to trail the foremost point by more than 64 * 20 = 1280
    // coordinate units, which a line merely lying straight would not do.
    EXPECT_LT(middle[kLinePoints - 1].x, front - 64 * 20) << variant;
    EXPECT_NEAR(LineLength(middle), LineLength(last), LineLength(last) * 0.08) << variant;  // the line keeps its length
    const double reach = Length(last[0], last[kLinePoints - 1]);
    if (variant < 3) {
      EXPECT_GT(reach, LineLength(last) * 0.99) << variant;  // straight
    } else {
      EXPECT_LT(reach, LineLength(last) * 0.85) << variant;  // piled up in waves
    }
  }
}

TEST(CastingContent, TheMendLiftsAHalfCircleToTheLeft) {
  const LineShape mend = MakeMendShape();
  const std::span<const LinePoint> first = mend.StoredFrame(0), last = mend.StoredFrame(mend.frames - 1);
  for (const LinePoint& p : first) EXPECT_EQ(p.y, 0);
  int leftmost = 0;
  for (const LinePoint& p : last) {
    EXPECT_LE(p.y, 0);
    // Left is negative y, so the smallest y is the deepest point of the bulge; it must pass -64 *
    // 60 = -3840.
    leftmost = std::min(leftmost, p.y);
  }
  // The bulge is as deep as half its width along the line: a half circle.
  EXPECT_LT(leftmost, -64 * 60);
  EXPECT_NEAR(LineLength(last), LineLength(first), 64 * 4);
  EXPECT_LT(last[kLinePoints - 1].x, first[kLinePoints - 1].x);  // the fly comes back by the bulge
}

class CasterArt : public ArtStepTest {};

TEST_F(CasterArt, EverySequenceTheCastReadsIsThereForBothCasters) {
  RunStep(AddCastingContent);
  for (int gender = 0; gender < 2; ++gender) {
    TBAnim* standing = Load(StandingAnimationName(gender));
    ASSERT_NE(standing, nullptr) << gender;
    EXPECT_EQ(standing->Width(), kCasterWidth);
    for (int facing = -1; facing <= 1; ++facing) {
      for (int state = 0; state < kStandingStates; ++state) {
        EXPECT_GT(standing->FrameCount(StandingSequence(facing, state)), 0) << gender << " " << facing << " " << state;
      }
      // At rest the rod's tip is drawn where the game starts the line.
      const std::vector<uint8_t> pixels = DrawnFrame(*standing, standing->FirstFrame(StandingSequence(facing, 0)));
      const TBPoint tip = RodTipFor({kCasterFootX, kCasterFootY}, facing);
      // Counts the drawn pixels in the 5 x 5 square around the tip. One is enough, so the rod may
      // end up to two pixels off in each direction, which leaves room for rounding. The tip must
      // lie at least two pixels inside the picture for the index to stay in its rows.
      int near = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) near += pixels[size_t(tip.y + dy) * kCasterWidth + tip.x + dx] != 0;
      EXPECT_GT(near, 0) << gender << " " << facing;
    }
    for (int state : {int(kCastReeling), int(kCastMendingLeft), int(kCastMendingRight), int(kCastFighting), int(kCastFightingReeling)}) {
      // The flag picks between two action records of a state, which may name different files. Each
      // record needs nine sequences: three facings times three sides.
      for (const bool alternate : {false, true}) {
        const CasterAction& action = *ActionFor(state, alternate);
        TBAnim* anim = Load(gender == 1 ? action.woman : action.man);
        ASSERT_NE(anim, nullptr) << action.man;
        for (int facing = -1; facing <= 1; ++facing)
          for (int side = -1; side <= 1; ++side) EXPECT_GT(anim->FrameCount(ActionSequence(action, facing, side)), 0) << action.man;
        anim->Release();
      }
    }
    standing->Release();
  }
}

}  // namespace
