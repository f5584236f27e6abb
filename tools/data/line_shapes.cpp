#include "tools/data/line_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

// A path from the rod tip along +x to reach, waving across (waves times, fading at both ends),
// walked by arc length: the waves are as high as it takes for the path to be kLength long.
class WavyPath {
 public:
  WavyPath(double reach, double waves) : reach_(reach), waves_(waves) {
    double lo = 0, hi = kLength;
    for (int i = 0; i < 50; ++i) {
      amplitude_ = (lo + hi) / 2;
      (Tabulate() < kLength ? lo : hi) = amplitude_;
    }
  }
  LinePoint At(double s) const {
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), s);
    const size_t i = std::min<size_t>(size_t(it - lengths_.begin()), kSteps);
    return Point(reach_ * double(i) / kSteps);
  }

 private:
  static constexpr int kSteps = 2000;
  LinePoint Point(double x) const {
    const double envelope = std::sin(kPi * x / reach_);
    return ::At(x, amplitude_ * envelope * std::sin(2 * kPi * waves_ * x / reach_));
  }
  double Tabulate() {
    lengths_.assign(1, 0.0);
    LinePoint prev = Point(0);
    for (int i = 1; i <= kSteps; ++i) {
      const LinePoint p = Point(reach_ * i / kSteps);
      lengths_.push_back(lengths_.back() + std::hypot(double(p.x) - prev.x, double(p.y) - prev.y));
      prev = p;
    }
    return lengths_.back();
  }
  double reach_, waves_, amplitude_ = 0;
  std::vector<double> lengths_;
};

// Point at arc length s of a line whose rod leg runs a along the leg path, then a loop of
// radius r turning back above it, the fly leg going back toward the rod.
LinePoint Unrolling(double s, double a, double r, double sweep, const WavyPath* leg) {
  LinePoint start = At(a, 0);
  if (leg) start = leg->At(a);
  if (s <= a) return leg ? leg->At(s) : At(s, sweep * s * (a - s) / kLength);
  if (r > 0 && s <= a + kPi * r) {
    const double theta = (s - a) / r;
    return At(start.x + r * std::sin(theta), start.y - r + r * std::cos(theta));
  }
  return At(start.x - (s - a - kPi * r), start.y - 2 * r);
}

}  // namespace

LineShape MakeCastShape(int variant) {
  const CastStyle& style = kStyles[std::clamp(variant, 0, 5)];
  LineShape shape;
  shape.frames = style.frames;
  for (int f = 0; f < style.frames; ++f) {
    const double p = double(f) / (style.frames - 1);
    const double a = kLength * p;
    const double r = std::min(style.loop, (kLength - a) / kPi);
    const double sweep = style.drift * (1 - p);
    // A weak throw lays the unrolled line down in waves, more of them as it settles.
    std::optional<WavyPath> leg;
    if (style.wave > 0) leg.emplace(kLength * (1 - 0.28 * p * p), style.wave);
    for (int i = 0; i < kLinePoints; ++i) shape.stored.push_back(Unrolling(i * kSegment, a, r, sweep, leg ? &*leg : nullptr));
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
