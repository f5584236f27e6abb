#include "tools/data/line_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/data/data_set.h"

namespace {

constexpr double kLength = 400.0 * 64;  // the stored line, 1/64 pixel
constexpr double kSegment = kLength / (kLinePoints - 1);
constexpr double kPi = std::numbers::pi;

LinePoint At(double x, double y) { return {int32_t(std::lround(x)), int32_t(std::lround(y))}; }

struct CastStyle {
  int frames;
  double loop;    // loop radius, 1/64 pixel
  double wave;    // waves of the piled line at landing (0: straight)
  double drift;   // sideways sweep of the rod leg while it unrolls
};

constexpr CastStyle kStyles[6] = {
    {16, 18 * 64, 0, 0.00},  {18, 26 * 64, 0, 0.03}, {14, 14 * 64, 0, -0.03},
    {16, 20 * 64, 3, 0.00},  {18, 24 * 64, 4, 0.02}, {15, 16 * 64, 2.5, -0.02},
};

// Point at arc length s of a line whose rod leg runs a along +x, then a loop of radius r
// turning back above it, the fly leg going back toward the rod.
LinePoint Unrolling(double s, double a, double r, double sweep) {
  if (s <= a) return At(s, sweep * s * (a - s) / kLength);
  if (r > 0 && s <= a + kPi * r) {
    const double theta = (s - a) / r;
    return At(a + r * std::sin(theta), -r + r * std::cos(theta));
  }
  return At(a - (s - a - kPi * r), -2 * r);
}

}  // namespace

LineShape MakeCastShape(int variant) {
  const CastStyle& style = kStyles[std::clamp(variant, 0, 5)];
  LineShape shape;
  shape.frames = style.frames;
  // A piled landing puts the same line into a shorter throw: the waves take up the rest.
  const double reach = style.wave > 0 ? kLength * 0.72 : kLength;
  for (int f = 0; f < style.frames; ++f) {
    const double p = double(f) / (style.frames - 1);
    const double a = kLength * p;
    const double r = std::min(style.loop, (kLength - a) / kPi);
    const double sweep = style.drift * (1 - p);
    for (int i = 0; i < kLinePoints; ++i) {
      const double s = i * kSegment;
      LinePoint point = Unrolling(s, a, r, sweep);
      if (style.wave > 0) {
        // Toward landing the unrolled part settles into waves across the throw.
        const double settle = p * p;
        const double along = std::min(s, a);
        const double amplitude = 0.05 * kLength * settle * std::sin(kPi * along / kLength);
        point.x = int32_t(std::lround(point.x - (kLength - reach) * settle * along / kLength));
        point.y += int32_t(std::lround(amplitude * std::sin(2 * kPi * style.wave * along / kLength)));
      }
      shape.stored.push_back(point);
    }
  }
  // The throw ends exactly on the axis, so the fitted end is the target.
  const size_t last = shape.stored.size() - 1;
  shape.stored[last].y = 0;
  return shape;
}

LineShape MakeMendShape() {
  constexpr int kFrames = 10;
  constexpr double kNear = kLength * 0.12;
  constexpr double kBulge = kLength * 0.22;
  LineShape shape;
  shape.frames = kFrames;
  for (int f = 0; f < kFrames; ++f) {
    const double radius = kBulge * f / (kFrames - 1);
    for (int i = 0; i < kLinePoints; ++i) {
      const double s = i * kSegment;
      if (s <= kNear || radius == 0) {
        shape.stored.push_back(At(s, 0));
      } else if (s <= kNear + kPi * radius) {
        const double phi = (s - kNear) / radius;
        shape.stored.push_back(At(kNear + radius - radius * std::cos(phi), -radius * std::sin(phi)));
      } else {
        shape.stored.push_back(At(kNear + 2 * radius + (s - kNear - kPi * radius), 0));
      }
    }
  }
  return shape;
}

void AddCasterArt(DataSet& data);

void AddCastingContent(DataSet& data) {
  AddCasterArt(data);
  for (int i = 0; i < 6; ++i) data.AddResource("CAST" + std::to_string(i + 1) + ".CST", LineShapeBytes(MakeCastShape(i)));
  data.AddResource("MENDLFT.CST", LineShapeBytes(MakeMendShape()));
}
