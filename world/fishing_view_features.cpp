// Fish-holding features: derived from overlays when a screen does not store one, listed per
// view, and the nearest one to a point.
#include <algorithm>
#include <iterator>

#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "world/fishing_view.h"

namespace {

// The four lists must stay in ascending order, since Holds searches them by halving. Their ranges
// do not overlap, so the order in which they are tested does not affect the result.
constexpr uint16_t kRocks[] = {2, 3, 4, 5, 6, 8, 10, 14, 21, 39, 42, 59, 70, 74, 81, 123, 130, 142, 151, 166,
                               195, 218, 221, 237};
constexpr uint16_t kKind9[] = {256, 259, 261, 265, 266, 281, 284, 289, 292, 302, 303, 304, 305, 306, 330, 336,
                               343, 364, 382, 401, 431, 436, 476, 487, 509, 510, 511, 514, 515, 517, 518, 521,
                               524, 526, 531, 543, 556, 571, 579, 590, 602, 619, 636, 655, 684, 701, 724, 743};
constexpr uint16_t kKind8[] = {762, 764, 765, 768, 770, 771, 772, 773, 783, 798, 810, 816, 819, 824,
                               856, 873, 890, 904, 909, 930, 940, 953, 975, 980, 985, 1004};
constexpr uint16_t kKind7[] = {1087, 1133, 1137, 1150, 1162, 1208, 1247, 1277, 1293, 1322, 1357, 1395, 1421,
                               1462, 1522};

template <size_t N>
bool Holds(const uint16_t (&list)[N], uint16_t v) {
  return std::binary_search(std::begin(list), std::end(list), v);
}

}  // namespace

uint32_t FeatureFromOverlay(uint16_t overlay) {
  const uint16_t v = overlay & 0xFFF;
  if (Holds(kRocks, v)) return 1;
  if (Holds(kKind9, v)) return 9;
  if (Holds(kKind8, v)) return 8;
  // Only values that reach this line or the next use up a random number. A value in none of the
  // lists, 0 included, ends at the last draw.
  if (Holds(kKind7, v)) return TBRandom() < 57344 ? 7 : 0;
  return TBRandom() < 4097 ? 3 : 0;
}

// Positions are stored plus one; the largest, 196, still fits in a byte. The list has to be
// rebuilt when the tiles' features change.
void FishingView::RebuildFeatures() {
  features_.clear();
  for (int p = 0; p < kScreenTileCount; ++p) {
    if (tiles_[p].record.feature != 0) features_.push_back(static_cast<uint8_t>(p + 1));
  }
}

int FishingView::NearestFeature(TBPoint& point, uint32_t mask) const {
  int best_kind = 0;
  uint32_t best_distance = UINT32_MAX;
  // Kept apart from point, which stays the reference for all distances until the loop ends; the
  // origin remains if nothing matches.
  TBPoint best = origin_;
  for (const uint8_t entry : features_) {
    const uint32_t kind = tiles_[entry - 1].record.feature;
    // A kind of 32 or more would shift past the width of the mask, so it is rejected before the
    // shift. Bit 0 of the mask has no effect.
    if (kind == 0 || kind >= 32 || ((mask >> kind) & 1) == 0) continue;
    const TBPoint centre = TileCentre(entry - 1);
    const uint32_t distance = TBOctagonalDistance(centre.x - point.x, centre.y - point.y);
    if (distance < best_distance) {
      best_distance = distance;
      best_kind = static_cast<int>(kind);
      best = centre;
    }
  }
  point = best;
  return best_kind;
}

// Points outside read the nearest edge pixel. A bitmap without pixels, or not of one byte per
// pixel, gives 0, which cannot be mistaken for a water colour because both ranges start above it.
int IsWaterPixel(const TBBitmap& bitmap, int32_t x, int32_t y) {
  if (bitmap.pixels == nullptr || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.bytesPerPixel != 1) return 0;
  x = std::clamp(x, 0, bitmap.width - 1);
  y = std::clamp(y, 0, bitmap.height - 1);
  const int v = bitmap.pixels[static_cast<size_t>(y) * bitmap.stride + x];
  return (v >= 96 && v <= 111) || (v >= 226 && v <= 245) ? v : 0;
}
