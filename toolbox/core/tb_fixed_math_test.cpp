/*
 * Checks the integer maths against exact values where the table has them and within small
 * tolerances elsewhere. Roots are tested by their defining inequality, and angles by turning a
 * cosine and sine pair back into the angle they came from.
 */
#include "toolbox/core/tb_fixed_math.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FixedMath, CosTableEndsAndQuadrants) {
  EXPECT_EQ(TBCosTableEntry(0), 16384);
  EXPECT_EQ(TBCosTableEntry(1024), 0);
  EXPECT_EQ(TBCosTableEntry(2048), -16384);
  EXPECT_EQ(TBCosTableEntry(1), static_cast<int32_t>(std::floor(16384 * std::cos(std::acos(-1.0) / 2048))));
  struct Case { int32_t angle, cos, sin; };
  // The angles 65536 and -16384 check that just the low 16 bits count.
  for (const Case& c : {Case{0, 16384, 0}, Case{16384, 0, 16384}, Case{32768, -16384, 0},
                        Case{49152, 0, -16384}, Case{65536, 16384, 0}, Case{-16384, 0, -16384}}) {
    EXPECT_EQ(TBCos(c.angle), c.cos) << c.angle;
    EXPECT_EQ(TBSin(c.angle), c.sin) << c.angle;
  }
  // 45 degrees: both near 16384 / sqrt(2) = 11585.
  EXPECT_NEAR(TBCos(8192), 11585, 1);
  EXPECT_NEAR(TBSin(8192), 11585, 1);
}

TEST(FixedMath, SquareRootAndLength) {
  // Includes values beside perfect squares, such as 15, 16 and 17, where a root off by one would
  // show.
  for (uint64_t v : {0ull, 1ull, 2ull, 3ull, 4ull, 15ull, 16ull, 17ull, 99999999ull, 0xFFFFFFFFull,
                     0xFFFFFFFFFFFFull}) {
    const uint64_t r = TBSqrt(v);
    EXPECT_LE(r * r, v);
    EXPECT_GT((r + 1) * (r + 1), v);
  }
  EXPECT_EQ(TBVectorLength(3, -4), 5u);
  // The magnitude of INT32_MIN does not fit in int32_t, so this covers the unsigned negation.
  EXPECT_EQ(TBVectorLength(INT32_MIN, 0), 2147483648u);
}

TEST(FixedMath, VectorAngleByDirection) {
  struct Case { int32_t dx, dy; int angle; };
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 16384}, Case{-1, 0, 32768}, Case{0, -1, 49152},
                        Case{5, 5, 8192}, Case{-5, 5, 24576}, Case{-5, -5, 40960}, Case{5, -5, 57344},
                        Case{0, 0, 0}}) {
    EXPECT_NEAR(TBVectorAngle(c.dx, c.dy), c.angle, 2) << c.dx << "," << c.dy;
  }
  // Angle and cosine agree round the turn.
  for (int a = 0; a < 65536; a += 1000) {
    const int got = TBVectorAngle(TBCos(a), TBSin(a));
    // Wraps the difference into -32768..32767, so 65535 found for angle 0 counts as -1.
    const int diff = ((got - a) % 65536 + 65536 + 32768) % 65536 - 32768;
    EXPECT_LE(std::abs(diff), 8) << a;
  }
}

TEST(FixedMath, OctagonalDistance) {
  EXPECT_EQ(TBOctagonalDistance(100, 0), 100u);
  EXPECT_EQ(TBOctagonalDistance(-80, 100), 100u + 20u + 10u);
  // The shifts round separately: 7 / 4 gives 1 and 7 / 8 gives 0.
  EXPECT_EQ(TBOctagonalDistance(7, 7), 7u + 1u + 0u);
}
