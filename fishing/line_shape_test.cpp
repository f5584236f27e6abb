/*
 * Tests fitting, the file format and the parser's refusals on a small shape built in code, so no
 * shape file has to exist. The file cases start from the bytes LineShapeBytes() writes and damage
 * one thing at a time, which ties each refusal to its cause. Positions are compared with a
 * tolerance because the fits work in whole 1/64 pixels and 16-bit angles.
 */
#include "fishing/line_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "toolbox/core/tb_fixed_math.h"

namespace {

// A straight line along +x, 6 pixels a segment, unrolling over three frames.
LineShape StraightShape() {
  LineShape shape;
  shape.frames = 3;
  for (int f = 0; f < shape.frames; ++f) {
    // Point 0 sits at x = 33, 66 and 100 in the three frames, so a fit that forgot to subtract it
    // would show. Only the last frame has y = 0 throughout; the first steps by -80 a point.
    for (int i = 0; i < kLinePoints; ++i) shape.stored.push_back({(100 + i * 6 * 64) * (f + 1) / 3, (f - 2) * i * 40});
  }
  return shape;
}

// The span only views the string, which must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

TEST(LineShape, AStraightThrowLandsWithinAPixelOfTheTargetAtAnyAngleAndLength) {
  const LineShape file = StraightShape();
  for (int length : {0, 1, 37, 300, 599, 1047, 1180}) {
    // Steps of 2731 give 24 angles about 15 degrees apart, and all but the first fall slightly off
    // the round ones.
    for (int angle = 0; angle < 65536; angle += 2731) {
      LineShape shape = file;
      const double rad = angle * 2 * 3.14159265358979 / 65536;
      const int32_t tx = int32_t(std::lround(length * std::cos(rad) * 64)), ty = int32_t(std::lround(length * std::sin(rad) * 64));
      const bool fitted = FitShapeToThrow(shape, tx, ty);
      EXPECT_TRUE(fitted);
      const LinePoint end = FittedLineEnd(shape, shape.frames - 1);
      EXPECT_NEAR(end.x, tx, 64) << "length " << length << " angle " << angle;
      EXPECT_NEAR(end.y, ty, 64) << "length " << length << " angle " << angle;
      // Every frame starts at the rod tip.
      for (int f = 0; f < shape.frames; ++f) EXPECT_EQ(shape.FittedFrame(f)[0], LinePoint{});
    }
  }
  LineShape shape = file;
  ASSERT_TRUE(FitShapeToThrow(shape, 630 * 64, 0));
  EXPECT_NEAR(FittedLineOut(shape), 630, 1);  // 63 segments of a tenth of the throw
}

TEST(LineShape, FilesRoundTripAndMirror) {
  const LineShape shape = StraightShape();
  const std::string bytes = LineShapeBytes(shape);
  // 24 + 3 x 512 = 1560 bytes.
  ASSERT_EQ(bytes.size(), kLineShapeHeader + 3 * kLineFrameBytes);
  LineShape plain, mirrored;
  ASSERT_EQ(ParseLineShape(Bytes(bytes), false, plain), LineShapeResult::kLoaded);
  ASSERT_EQ(ParseLineShape(Bytes(bytes), true, mirrored), LineShapeResult::kLoaded);
  EXPECT_EQ(plain.stored, shape.stored);
  for (size_t i = 0; i < shape.stored.size(); ++i) {
    EXPECT_EQ(mirrored.stored[i].x, shape.stored[i].x);
    EXPECT_EQ(mirrored.stored[i].y, -shape.stored[i].y);
  }
}

TEST(LineShape, TheLoaderRefusesBadFiles) {
  const std::string good = LineShapeBytes(StraightShape());
  struct Case {
    const char* what;
    std::string bytes;
    LineShapeResult result;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", "", LineShapeResult::kCorrupt});
  // 23 bytes, one short of a whole header.
  cases.push_back({"header only", good.substr(0, kLineShapeHeader - 1), LineShapeResult::kCorrupt});
  std::string version = good;
  version[0] = 'D';
  cases.push_back({"version", version, LineShapeResult::kNotAShape});
  std::string unterminated = good;
  // Overwrites bytes 14 and 15, so the 16-byte field holds no NUL at all.
  std::memset(unterminated.data() + 14, 'x', 2);
  cases.push_back({"version without its end", unterminated, LineShapeResult::kNotAShape});
  std::string points = good;
  PutU32(points, 16, 32);
  cases.push_back({"points per frame", points, LineShapeResult::kCorrupt});
  std::string none = good.substr(0, kLineShapeHeader);
  // The length is exactly right for no frames, so only the check on the count can refuse this one.
  PutU32(none, 20, 0);
  cases.push_back({"no frames", none, LineShapeResult::kCorrupt});
  std::string huge = good;
  // 0x80000001 x 512 keeps just 512 in 32 bits, the size of a single frame; the cap on frames
  // refuses it before any product is formed.
  PutU32(huge, 20, 0x80000001u);  // N x 512 wraps in 32 bits
  cases.push_back({"frame count overflowing", huge, LineShapeResult::kCorrupt});
  // Eight bytes are one point.
  cases.push_back({"shorter than its count", good.substr(0, good.size() - 8), LineShapeResult::kCorrupt});
  cases.push_back({"longer than its count", good + "x", LineShapeResult::kCorrupt});
  std::string far = good;
  // Eight bytes past the header is x of point 1 in the first frame, set one above the limit.
  PutU32(far, kLineShapeHeader + 8, uint32_t(kMaxLineCoordinate + 1));
  cases.push_back({"a point out of range", far, LineShapeResult::kCorrupt});
  for (const Case& c : cases) {
    // Starts full, so finding it empty afterwards proves the parser cleared it.
    LineShape shape = StraightShape();
    EXPECT_EQ(ParseLineShape(Bytes(c.bytes), false, shape), c.result) << c.what;
    EXPECT_TRUE(shape.Empty()) << c.what;
    EXPECT_TRUE(shape.FittedFrame(0).empty()) << c.what;
  }
}

TEST(LineShape, ShapesWithoutLengthAreNotFittedAndNothingDividesByZero) {
  LineShape empty;
  EXPECT_FALSE(FitShapeToThrow(empty, 64, 64));
  EXPECT_FALSE(FitMendShape(empty, 100, 0));
  // With no frames this asks for frame -1, which must come back as an empty span.
  EXPECT_EQ(FittedLineOut(empty), 0);

  LineShape point;
  point.frames = 1;
  // All points coincide away from 0, so the frame has coordinates but no length to divide by.
  point.stored.assign(kLinePoints, LinePoint{500, 500});
  EXPECT_FALSE(FitShapeToThrow(point, 640, 0));
  // The refused throw still leaves a fitted frame, with its line end at the rod tip.
  EXPECT_EQ(FittedLineEnd(point, 0), LinePoint{});
  EXPECT_FALSE(FitMendShape(point, 100, 0));
}

TEST(LineShape, AMendIsFittedToTheLineOutAlongTheLine) {
  LineShape mend = StraightShape();
  // The first frame slants down the view; fitted straight up it with 630 pixels out.
  ASSERT_TRUE(FitMendShape(mend, 630, 0xC000));
  const std::span<const LinePoint> first = mend.FittedFrame(0);
  const LinePoint end = first[kLinePoints - 1];
  const double reach = std::hypot(end.x, end.y) / 64;
  // The first segment, (128, -80), is about 150.9 units long but is measured in whole units, and
  // that error is carried over all 63 segments; hence 5 pixels of room.
  EXPECT_NEAR(reach, 630 * 15.0 / 16, 5);  // a sixteenth kept back as slack
  // 40 of 65536 is about a fifth of a degree.
  EXPECT_NEAR(double(TBVectorAngle(end.x, end.y)), double(0xC000), 40);
}

}  // namespace
