/*
 * Turns points by quarter turns between view and world; both directions share RotationOffset, so a
 * changed offset keeps them inverse.
 */
#include "world/fishing_view_transforms.h"

namespace {

constexpr int32_t kTurn = 840;

// The offsets keep the angler's view point (420, 839) in nearly the same world place under every
// turn: within one unit of origin + (420, 840).
TBPoint RotationOffset(int r) {
  switch (r & 12) {
    case 4: return {420, 420};
    case 8: return {0, 839};
    case 12: return {-420, 420};
    default: return {0, 0};
  }
}

}  // namespace

TBPoint ViewToWorld(TBPoint v, TBPoint origin, int r) {
  TBPoint p = v;
  switch (r & 12) {
    case 4: p = {kTurn - v.y, v.x}; break;
    case 8: p = {kTurn - v.x, kTurn - v.y}; break;
    case 12: p = {v.y, kTurn - v.x}; break;
    default: break;
  }
  const TBPoint offset = RotationOffset(r);
  return {p.x + offset.x + origin.x, p.y + offset.y + origin.y};
}

TBPoint WorldToView(TBPoint w, TBPoint origin, int r) {
  const TBPoint offset = RotationOffset(r);
  const TBPoint p = {w.x - origin.x - offset.x, w.y - origin.y - offset.y};
  switch (r & 12) {
    case 4: return {p.y, kTurn - p.x};
    case 8: return {kTurn - p.x, kTurn - p.y};
    case 12: return {kTurn - p.y, p.x};
    default: return p;
  }
}
