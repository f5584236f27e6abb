/*
 * Composes river screens of 14 by 14 tiles from a shape, a style and a seed. LayOutCorners
 * classifies the tile corners as deep, shallow, bar or land, and ComposeScreen derives the tiles,
 * the marked features and the depth map from that one grid, which keeps them in agreement. The
 * screen edges are forced to a fixed profile so that screens of one land type join. Variation
 * comes from hashes of position and seed, not from a running generator, so a screen's layout does
 * not depend on the screens composed before it.
 */
#include "tools/data/river_screens.h"

#include <algorithm>
#include <cmath>

#include "tools/data/art_canvas.h"
#include "tools/data/river_definitions.h"

namespace rivers {
namespace {

// Corners lie between tiles, so 14 tiles need 15 of them, numbered 0 to 14 with the middle at 7.
constexpr int kCorners = kScreenTiles + 1;
constexpr float kPi = 3.14159265f;

// Feature kinds of the tile records.
enum Feature : uint32_t { kBoulderLie = 2, kWeedBed = 7, kSnag = 10, kUndercut = 11, kDeepLie = 12 };

using CornerGrid = std::array<std::array<uint8_t, kCorners>, kCorners>;  // [y][x]

struct Geometry {
  float distance;  // from the centre line, tiles
  float side;      // signed: > 0 on the inside of a bend, or right of a straight
  float t;         // 0 where the water comes in at the bottom .. 1 where it leaves
};

// Places a corner relative to the river. A bend is a quarter circle of radius 7 about the bottom
// right corner (14, 14): the water enters at (7, 14) with t = 0 and leaves at (14, 7) with t = 1.
// A straight runs from bottom to top, and its sideways wobble is scaled by a sine that vanishes at
// both ends, so it still crosses the edges at 7.
Geometry Locate(Shape shape, float x, float y, float wobble) {
  if (shape == Shape::kBend) {
    const float r = std::hypot(14 - x, 14 - y);
    const float t = std::atan2(14 - y, 14 - x) / (kPi / 2);
    return {std::fabs(r - 7), 7 - r, std::clamp(t, 0.f, 1.f)};
  }
  const float t = 1 - y / 14;
  const float centre = 7 + wobble * std::sin(kPi * t);
  return {std::fabs(x - centre), x - centre, t};
}

CornerGrid LayOutCorners(const VariantDesign& design, float w0, uint32_t seed) {
  CornerGrid grid{};
  // A land screen returns the zero-filled grid at once and skips the edge profile too, which would
  // otherwise let water in at the south.
  if (design.shape == Shape::kLand) return grid;
  const float wobble = (Hash01(int(seed), 1, 77) - 0.5f) * 2.4f;
  const bool barRight = Hash01(int(seed), 2, 77) < 0.5f;
  for (int j = 0; j < kCorners; ++j)
    for (int i = 0; i < kCorners; ++i) {
      const Geometry g = Locate(design.shape, float(i), float(j), wobble);
      // Zero where the river enters and leaves, 1 halfway. Every change of width is scaled by it,
      // so the styles differ only inside the screen: before the jitter, a half width of 3.5
      // becomes 5.4 in the middle of a pool and 2.1 in narrows.
      const float bulge = std::sin(kPi * g.t);
      float w = w0 * (1 + 0.12f * (Hash01(i, j, seed) - 0.5f) * bulge);
      float deep = 0.7f;
      switch (design.style) {
        case Style::kNarrows: w *= 1 - 0.4f * bulge; deep = 0.45f; break;
        case Style::kPool: w *= 1 + 0.55f * bulge; deep = 0.88f; break;
        case Style::kIsland: case Style::kSideChannel: w *= 1 + 0.6f * bulge; break;
        case Style::kRapid: w *= 1 - 0.2f * bulge; deep = 0.3f; break;
        default: break;
      }
      // Distance as a share of the local half width: below deep is deep water, from there to 1
      // shallow, beyond that land.
      const float d = g.distance / w;
      uint8_t corner = d < deep ? kDeepCorner : d < 1 ? kShallowCorner : kLandCorner;
      if (design.style == Style::kIsland || design.style == Style::kSideChannel) {
        // An island in the middle of the screen; beside a side channel it sits off centre.
        const float offset = design.style == Style::kSideChannel ? 0.42f * w : 0;
        // An ellipse 0.3 w to each side and 0.26 of the river's run each way: land at its heart,
        // bar at its rim, and deep water just outside made shallow. Halfway along a side channel
        // the island spans 0.12 w to 0.72 w, leaving a narrow channel of 0.28 w on one side and a
        // main one of 1.12 w on the other.
        const float across = (g.side - offset) / (0.3f * w), along = (g.t - 0.5f) / 0.26f;
        const float inside = across * across + along * along;
        if (inside < 1) corner = inside < 0.55f ? kLandCorner : kBarCorner;
        else if (inside < 1.8f && corner == kDeepCorner) corner = kShallowCorner;
      }
      // A bend carries its bar on the inside; a straight takes the side drawn from the seed, once
      // for the whole screen.
      const bool barSide = design.shape == Shape::kBend ? g.side > 0 : (g.side > 0) == barRight;
      if ((design.style == Style::kGravelBar || design.style == Style::kAccess) && barSide && g.t > 0.2f &&
          g.t < 0.8f) {
        if (d >= 0.72f && d < 1.0f) corner = kShallowCorner;
        else if (d >= 1.0f && d < 1.7f) corner = kBarCorner;
      }
      grid[size_t(j)][size_t(i)] = corner;
    }
  // The edges: the profile where the water crosses, dry land elsewhere.
  const bool crossed[4] = {design.shape == Shape::kStraight, design.shape == Shape::kBend, true, false};  // N E S W
  // This runs last and uses w0 without style or jitter, overwriting whatever the interior gave the
  // edges. With w0 = 3.5, corners 5 to 9 are deep, 4 and 10 shallow and the rest land, on each
  // crossed edge alike. Changing it for a single style would break the join with neighbouring
  // screens.
  for (int k = 0; k < kCorners; ++k) {
    const float d = std::fabs(float(k) - 7) / w0;
    const uint8_t profile = d < 0.7f ? kDeepCorner : d < 1 ? kShallowCorner : kLandCorner, dry = kLandCorner;
    grid[0][size_t(k)] = crossed[kNorth] ? profile : dry;
    grid[size_t(k)][kCorners - 1] = crossed[kEast] ? profile : dry;
    grid[kCorners - 1][size_t(k)] = crossed[kSouth] ? profile : dry;
    grid[size_t(k)][0] = crossed[kWest] ? profile : dry;
  }
  return grid;
}

// The order is top left, top right, bottom left, bottom right. It reads one past column and row,
// so both must stay below kScreenTiles.
std::array<uint8_t, 4> TileCorners(const CornerGrid& grid, int column, int row) {
  return {grid[size_t(row)][size_t(column)], grid[size_t(row)][size_t(column + 1)],
          grid[size_t(row + 1)][size_t(column)], grid[size_t(row + 1)][size_t(column + 1)]};
}

// Bar corners count as dry, just like land.
int WaterCorners(const std::array<uint8_t, 4>& corners) {
  int n = 0;
  for (uint8_t c : corners) n += (c == kShallowCorner || c == kDeepCorner) ? 1 : 0;
  return n;
}

// The table is indexed by land type, so its entries must keep the order of the types.
float TreeShare(int land) {
  static const float kShares[kLandTypeCount] = {0.25f, 0.75f, 0.35f, 0.7f, 0.15f, 0.6f, 0.35f};
  return kShares[land];
}

// Marks up to `count` tiles that pass `fits` with a record made by `mark`.
template <class Fits, class Mark>
void MarkTiles(ComposedScreen& screen, const CornerGrid& grid, uint32_t seed, int count, Fits fits, Mark mark) {
  // Sixty tries bound the loop, so a screen with few fitting tiles ends up with fewer marks than
  // asked for. Candidates come from rows and columns 1 to 12, which leaves the outer ring free.
  // Tiles that already hold a feature or object are passed over, so earlier calls have first
  // choice, and mark must set one of the two to claim its tile.
  for (int attempt = 0, placed = 0; attempt < 60 && placed < count; ++attempt) {
    const int column = 1 + int(Hash01(attempt, 5, seed) * 12), row = 1 + int(Hash01(attempt, 6, seed) * 12);
    TileRecord& record = screen.record.records[size_t(row * kScreenTiles + column)];
    if (record.feature != 0 || record.object != 0 || !fits(TileCorners(grid, column, row))) continue;
    mark(record, attempt);
    ++placed;
  }
}

void PlaceFeatures(ComposedScreen& screen, const CornerGrid& grid, const VariantDesign& design, uint32_t seed) {
  const auto allWater = [](const std::array<uint8_t, 4>& c) { return WaterCorners(c) == 4; };
  const auto allDeep = [](const std::array<uint8_t, 4>& c) {
    return std::all_of(c.begin(), c.end(), [](uint8_t k) { return k == kDeepCorner; });
  };
  // Open water on all four corners with at least one of them shallow.
  const auto nearBank = [](const std::array<uint8_t, 4>& c) { return WaterCorners(c) == 4 &&
      std::any_of(c.begin(), c.end(), [](uint8_t k) { return k == kShallowCorner; }); };
  // Exactly two wet corners, so the water's edge passes through the tile.
  const auto bank = [](const std::array<uint8_t, 4>& c) { return WaterCorners(c) == 2; };
  const auto overlay = [](int picture, uint32_t feature) {
    return [=](TileRecord& r, int attempt) {
      // The attempt number picks among 4 boulder, 3 weed or 2 other pictures, counted from picture
      // + 1: a weed bed placed on attempt 5 gets picture + 3.
      r.overlay = uint16_t(picture + attempt % (feature == kBoulderLie ? 4 : feature == kWeedBed ? 3 : 2) + 1);
      r.feature = feature;
      r.featureActive = 1;
    };
  };
  const auto feature = [](uint32_t kind) {
    return [=](TileRecord& r, int) {
      r.feature = kind;
      r.featureActive = 1;
    };
  };
  const auto boulderObject = [seed](TileRecord& r, int attempt) {
    // Adding as unsigned keeps the index within 0 to 3 even when the sum wraps round.
    r.object = uint16_t(kBoulderObjects[(uint32_t(attempt) + seed) % 4]);
    r.objectX = int16_t(6 + attempt % 9);
    // Both offsets stay within 6 to 14; the factor 5 keeps them from moving in step, so attempt 2
    // gives 8 and 7.
    r.objectY = int16_t(6 + (attempt * 5) % 9);
    r.feature = kBoulderLie;
    r.featureActive = 1;
  };
  switch (design.style) {
    case Style::kRocks:
      MarkTiles(screen, grid, seed, 3, allWater, overlay(kOverlayBoulder, kBoulderLie));
      MarkTiles(screen, grid, seed + 1, 2, allWater, boulderObject);
      break;
    case Style::kRapid:
      MarkTiles(screen, grid, seed, 2, allWater, overlay(kOverlayBoulder, kBoulderLie));
      MarkTiles(screen, grid, seed + 1, 4, allWater, boulderObject);
      break;
    case Style::kWeeds:
      MarkTiles(screen, grid, seed, 4, nearBank, overlay(kOverlayWeed, kWeedBed));
      MarkTiles(screen, grid, seed + 1, 1, nearBank, overlay(kOverlayLog, kSnag));
      break;
    case Style::kPool:
      MarkTiles(screen, grid, seed, 3, allDeep, feature(kDeepLie));
      MarkTiles(screen, grid, seed + 1, 1, nearBank, overlay(kOverlayLog, kSnag));
      break;
    case Style::kGravelBar: case Style::kIsland: case Style::kSideChannel:
      MarkTiles(screen, grid, seed, 2, allDeep, feature(kDeepLie));
      MarkTiles(screen, grid, seed + 1, 1, allWater, overlay(kOverlayBoulder, kBoulderLie));
      break;
    case Style::kPlain: case Style::kNarrows: case Style::kAccess:
      MarkTiles(screen, grid, seed, 1, nearBank, overlay(kOverlayLog, kSnag));
      MarkTiles(screen, grid, seed + 1, 1, allWater, overlay(kOverlayBoulder, kBoulderLie));
      MarkTiles(screen, grid, seed + 2, 1, allDeep, feature(kDeepLie));
      break;
    default:
      break;
  }
  // Undercuts go last, on bank tiles that are still free; the separate seed offsets make each call
  // try its own run of tiles.
  if (design.shape != Shape::kLand) MarkTiles(screen, grid, seed + 3, 2, bank, feature(kUndercut));
}

}  // namespace

// The half width in tiles at the screen edges. It has to stay below 7 so that an edge ends in
// land: even the widest, 5.8, puts the end corner at 7 / 5.8 = 1.2, past the waterline.
float ProfileHalfWidth(int landType) {
  if (landType == kSpringMeadow) return 2.5f;
  if (landType == kGravelValley || landType == kCoastalForest) return 5.8f;
  return 3.5f;
}

ComposedScreen ComposeScreen(int landType, bool flowing, const VariantDesign& design, uint32_t seed, TileAtlas& atlas) {
  ComposedScreen screen;
  const CornerGrid grid = LayOutCorners(design, ProfileHalfWidth(landType), seed);
  WaterStyle style = WaterStyle::kStill;
  if (flowing) style = design.style == Style::kRapid || design.style == Style::kNarrows ? WaterStyle::kRapid : WaterStyle::kFlowing;
  float trees = TreeShare(landType);
  if (design.style == Style::kLandForest) trees = std::min(1.f, trees + 0.45f);
  for (int row = 0; row < kScreenTiles; ++row)
    for (int column = 0; column < kScreenTiles; ++column) {
      TileKey key{uint8_t(landType), style, TileCorners(grid, column, row), 0};
      const int choices = DecorChoices(key);
      const float h = Hash01(column, row, seed * 31 + 7);
      // Tiles with water spread evenly over their choices. Dry ones keep decor 0 unless h falls
      // under a chance that grows with the trees: a share of 0.75 gives 0.35 + 0.45 = 0.8. A
      // second hash then picks among the others, so the choice is not tied to how small h was.
      if (WaterCorners(key.corners) > 0)
        key.decor = uint8_t(int(h * float(choices)) % choices);
      else if (choices > 1 && h < (WaterCorners(key.corners) == 0 ? 0.35f + trees * 0.6f : trees * 0.8f))
        key.decor = uint8_t(1 + int(Hash01(column, row, seed * 31 + 9) * float(choices - 1)) % (choices - 1));
      if (WaterCorners(key.corners) == 0) key.style = WaterStyle::kStill;  // dry tiles are shared by all waters
      screen.record.tiles[size_t(row * kScreenTiles + column)] = uint16_t(atlas.Index(key));
      screen.water |= WaterCorners(key.corners) > 0;
    }
  PlaceFeatures(screen, grid, design, seed);
  for (int y = 0; y < kDepthPixelsPerScreen; ++y)
    for (int x = 0; x < kDepthPixelsPerScreen; ++x) {
      // Each tile has two depth pixels a side, sampled at 0.25 and 0.75 of its width and blended
      // from its four corners. Between deep (13) on the left and shallow (5) on the right they
      // come out as 11 and 7. Bars and land count as 0, so the water thins out towards the bank.
      const float cx = (float(x) + 0.5f) / 2, cy = (float(y) + 0.5f) / 2;
      const int i = std::min(int(cx), kScreenTiles - 1), j = std::min(int(cy), kScreenTiles - 1);
      const float u = cx - float(i), v = cy - float(j);
      const auto factor = [&](int gx, int gy) {
        const uint8_t c = grid[size_t(gy)][size_t(gx)];
        return c == kDeepCorner ? 13.f : c == kShallowCorner ? 5.f : 0.f;
      };
      const float f = (factor(i, j) * (1 - u) + factor(i + 1, j) * u) * (1 - v) +
                      (factor(i, j + 1) * (1 - u) + factor(i + 1, j + 1) * u) * v;
      screen.depth[size_t(y * kDepthPixelsPerScreen + x)] = uint8_t(std::lround(f));
    }
  return screen;
}

std::vector<ComposedScreen> ComposeSharedLibrary(TileAtlas& atlas) {
  std::vector<ComposedScreen> library;
  for (int land = 0; land < kLandTypeCount; ++land)
    for (int flowing = 0; flowing < 2; ++flowing)
      for (int v = 1; v <= kVariants; ++v) {
        // PlaceFeatures also uses the next three seeds, so the screen number is multiplied,
        // wrapping at 32 bits, to keep neighbouring screens from sharing draws.
        const uint32_t seed = uint32_t(SharedScreen(land, flowing != 0, v)) * 2654435761u;
        library.push_back(ComposeScreen(land, flowing != 0, Variant(v), seed, atlas));
        // Taken after the push, so numbers start at 1 and follow the loops: land type, then still
        // before flowing, then variant. Reordering the loops renumbers the library.
        library.back().record.number = uint32_t(library.size());
      }
  return library;
}

std::vector<ComposedScreen> ComposeSpecialScreens(const std::vector<int>& landTypes, int river, TileAtlas& atlas) {
  std::vector<ComposedScreen> specials;
  for (size_t k = 0; k < landTypes.size(); ++k)
    for (bool flowing : {true, false}) {
      const VariantDesign design{Shape::kStraight, Style::kAccess, int(k)};
      // Entry k yields two screens, flowing as number 2k + 1 and still as 2k + 2. The bool adds 1
      // to the seed, so the pair differs: river 3 with k = 1 uses 3003 and 3002.
      specials.push_back(ComposeScreen(landTypes[k], flowing, design, uint32_t(river * 1000 + int(k) * 2 + flowing), atlas));
      specials.back().record.number = uint32_t(specials.size());
    }
  return specials;
}

}  // namespace rivers
