// A fish for drawn pictures: the body follows a bent spine (an arc), so a fish can curl as it
// leaps, and every pixel can be told where on the body it lies, for shading and markings.
#pragma once

#include <vector>

#include "tools/data/art_canvas.h"

struct FishPose {
  PointF head;          // the tip of the snout
  float angle = 0;      // heading at the snout, radians, y down
  float length = 100;   // snout to the root of the tail
  float depth = 24;     // the body at its deepest
  float bend = 0;       // how far the spine turns from snout to tail, radians
  bool flipped = false;  // seen from its other side: a fish heading right has its back down
};

// Where a point lies on the body: s from the snout (0) to the tail root (1), v across the body
// from the back (-1) to the belly (1); false outside the spine's reach.
struct BodyPoint {
  float s = 0;
  float v = 0;
};

class FishBody {
 public:
  explicit FishBody(const FishPose& pose) : pose_(pose) {}

  PointF Spine(float s) const;
  float Heading(float s) const { return pose_.angle + pose_.bend * s; }
  // Half the body's depth at s.
  float HalfDepth(float s) const;
  bool Locate(PointF p, BodyPoint& at) const;

  // Outlines: the body, the forked tail, and the fins on the back and the belly.
  std::vector<PointF> Body() const;
  std::vector<PointF> Tail() const;
  std::vector<PointF> DorsalFin() const;
  std::vector<PointF> VentralFin(float s, float size) const;
  // The point across the body at s, v (as Locate gives them).
  PointF At(float s, float v) const;

 private:
  FishPose pose_;
};
