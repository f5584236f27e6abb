/*
 * Turns a fish's pose into outlines and maps points between picture and body. Spine places a point
 * on an arc, and At steps sideways from it by a share of HalfDepth; the body and fin outlines are
 * built from At. Locate runs the same geometry backwards, so a change to the arc or the flip must
 * be made in both.
 */
#include "tools/data/art_fish.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kSteps = 48;
}  // namespace

PointF FishBody::Spine(float s) const {
  const float a = pose_.angle, L = pose_.length;
  // The radius below divides by the bend, so a nearly straight spine is treated as a line.
  if (std::fabs(pose_.bend) < 1e-4f) return {pose_.head.x + std::cos(a) * L * s, pose_.head.y + std::sin(a) * L * s};
  // rho keeps the sign of the bend, which decides the side the body curls to. With angle 0, length
  // 100 and bend pi / 2 it is about 63.7, and the tail root lies 63.7 right of and below the
  // snout.
  const float rho = L / pose_.bend, t = Heading(s);
  return {pose_.head.x + rho * (std::sin(t) - std::sin(a)), pose_.head.y + rho * (std::cos(a) - std::cos(t))};
}

float FishBody::HalfDepth(float s) const {
  // A rounded snout, the deepest point a third of the way back, a slim wrist before the tail.
  constexpr float kDeepest = 0.33f, kWrist = 0.2f;
  const float t = Clamp01(s);
  // Both curves reach 1 at kDeepest, so they join without a step. With depth 24 the half depth is
  // 12 there and 2.4 at the tail root; the floor below gives 0.48 at the snout, so Locate has
  // something to divide by.
  const float shape = t < kDeepest ? std::pow(std::sin(kPi * 0.5f * t / kDeepest), 0.7f)
                                   : kWrist + (1 - kWrist) * (0.5f + 0.5f * std::cos(kPi * (t - kDeepest) / (1 - kDeepest)));
  return pose_.depth * 0.5f * std::fmax(shape, 0.04f);
}

PointF FishBody::At(float s, float v) const {
  const PointF p = Spine(s);
  const float t = Heading(s), side = pose_.flipped ? -1.f : 1.f;
  const float e = v * HalfDepth(s) * side;
  return {p.x - std::sin(t) * e, p.y + std::cos(t) * e};
}

bool FishBody::Locate(PointF q, BodyPoint& at) const {
  const float a = pose_.angle, side = pose_.flipped ? -1.f : 1.f;
  float s = 0, e = 0;
  if (std::fabs(pose_.bend) < 1e-4f) {
    const float dx = q.x - pose_.head.x, dy = q.y - pose_.head.y;
    s = (dx * std::cos(a) + dy * std::sin(a)) / pose_.length;
    e = -dx * std::sin(a) + dy * std::cos(a);
  } else {
    const float rho = pose_.length / pose_.bend;
    const PointF c{pose_.head.x - rho * std::sin(a), pose_.head.y + rho * std::cos(a)};
    const float ux = q.x - c.x, uy = q.y - c.y, r = std::hypot(ux, uy);
    const float t = rho > 0 ? std::atan2(ux, -uy) : std::atan2(-ux, uy);
    // The turn from the snout, taken nearest to the middle of the body.
    float turn = t - a - pose_.bend * 0.5f;
    // Removes the whole turns left by atan2. With angle 3, bend 1 and a point at heading 3.5,
    // atan2 gives about -2.78 and turn is -6.28; it becomes 0 here, and s is 0.5.
    turn -= 2 * kPi * std::round(turn / (2 * kPi));
    s = (turn + pose_.bend * 0.5f) / pose_.bend;
    e = rho > 0 ? rho - r : rho + r;
  }
  // A twentieth beyond either end is still accepted. v is not limited, so a caller has to compare
  // it with -1 and 1 itself.
  if (s < -0.05f || s > 1.05f) return false;
  at.s = s;
  at.v = e * side / HalfDepth(s);
  return true;
}

std::vector<PointF> FishBody::Body() const {
  std::vector<PointF> outline;
  for (int i = 0; i <= kSteps; ++i) outline.push_back(At(float(i) / kSteps, -1));
  for (int i = kSteps; i >= 0; --i) outline.push_back(At(float(i) / kSteps, 1));
  return outline;
}

std::vector<PointF> FishBody::Tail() const {
  // A fan from the wrist, forked in the middle, turned a little further than the body.
  const PointF root = Spine(1);
  const float t = Heading(1) + pose_.bend * 0.15f, reach = pose_.length * 0.24f, half = pose_.depth * 0.55f;
  const float cx = std::cos(t), cy = std::sin(t), nx = -std::sin(t), ny = std::cos(t);
  const auto at = [&](float along, float across) { return PointF{root.x + cx * along + nx * across, root.y + cy * along + ny * across}; };
  // The first and last points lie 3% of the length inside the body, so the tail overlaps it and
  // leaves no gap.
  return {at(-pose_.length * 0.03f, -HalfDepth(1)), at(reach, -half), at(reach * 0.97f, -half * 0.55f),
          at(reach * 0.78f, 0), at(reach * 0.97f, half * 0.55f), at(reach, half),
          at(-pose_.length * 0.03f, HalfDepth(1))};
}

std::vector<PointF> FishBody::DorsalFin() const {
  std::vector<PointF> fin = {At(0.36f, -0.9f)};
  fin.push_back(At(0.42f, -1.75f));
  fin.push_back(At(0.52f, -1.55f));
  fin.push_back(At(0.56f, -0.9f));
  return fin;
}

std::vector<PointF> FishBody::VentralFin(float s, float size) const {
  return {At(s, 0.85f), At(s + 0.08f * size, 1.0f + 0.8f * size), At(s + 0.12f * size, 0.85f)};
}
