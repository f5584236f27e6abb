#include "tools/data/river_tiles.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "tools/data/art_canvas.h"
#include "tools/data/palette_plan.h"
#include "tools/data/river_definitions.h"

namespace rivers {
namespace {

enum Material : uint8_t { kNothing, kWaterMaterial, kFoamMaterial, kGroundMaterial, kPlantMaterial };

constexpr float kPi = 3.14159265f;

// The look of a land type.
struct LandLook {
  Rgb groundDark, groundLight;  // the ground away from the water
  uint8_t groundMaterial;
  Rgb shore;                    // the strip along the water: gravel, sand or mud
  Rgb bar;                      // dry bars
  Rgb crownDark, crownLight;
  bool conifers;
  float trees;  // 0 .. 1: how wooded the land is
  float rocks;  // 0 .. 1: how many boulders lie about
  Rgb shallowBed;  // what shows through shallow water
};

LandLook LookOf(int land) {
  switch (land) {
    case kCanyon:
      return {{88, 84, 78}, {168, 162, 150}, kGroundMaterial, {150, 140, 120}, {188, 180, 160}, {20, 46, 30},
              {70, 110, 70}, true, 0.25f, 0.8f, {86, 126, 122}};
    case kConiferForest:
      return {{34, 46, 22}, {92, 98, 50}, kPlantMaterial, {138, 124, 96}, {180, 168, 136}, {14, 38, 26},
              {58, 104, 66}, true, 0.8f, 0.25f, {82, 122, 110}};
    case kGravelValley:
      return {{70, 96, 40}, {150, 164, 86}, kPlantMaterial, {168, 156, 128}, {206, 196, 170}, {40, 70, 28},
              {130, 168, 74}, false, 0.35f, 0.15f, {96, 134, 124}};
    case kCoastalForest:
      return {{30, 58, 26}, {96, 136, 62}, kPlantMaterial, {152, 140, 116}, {196, 184, 154}, {22, 56, 30},
              {96, 150, 72}, false, 0.75f, 0.2f, {80, 120, 108}};
    case kSpringMeadow:
      return {{58, 104, 30}, {142, 186, 74}, kPlantMaterial, {70, 60, 34}, {150, 136, 100}, {46, 84, 30},
              {120, 166, 70}, false, 0.12f, 0.02f, {92, 130, 90}};
    case kBorealForest:
      return {{38, 50, 32}, {98, 110, 80}, kPlantMaterial, {128, 122, 104}, {176, 170, 150}, {12, 32, 22},
              {46, 86, 56}, true, 0.6f, 0.5f, {78, 112, 100}};
    default:
      return {{76, 110, 36}, {160, 178, 84}, kPlantMaterial, {104, 82, 56}, {156, 136, 100}, {44, 76, 30},
              {126, 160, 72}, false, 0.3f, 0.05f, {96, 120, 96}};
  }
}

float CanopyCoverage(int land) {
  static const float kCoverage[kLandTypeCount] = {0.2f, 0.85f, 0.38f, 0.8f, 0.04f, 0.62f, 0.3f};
  return land >= 0 && land < kLandTypeCount ? kCoverage[land] : 0;
}

struct Decoration {
  float x, y, radius;
  bool tree;  // else a boulder
};

uint32_t KeySeed(const TileKey& key) {
  uint32_t h = uint32_t(key.land) * 131 + uint32_t(key.style) * 17 + key.decor * 7919;
  for (uint8_t c : key.corners) h = h * 5 + c;
  return h * 2654435761u;
}

float Bilinear(const std::array<float, 4>& c, float u, float v) {
  return (c[0] * (1 - u) + c[1] * u) * (1 - v) + (c[2] * (1 - u) + c[3] * u) * v;
}

bool IsWaterCorner(uint8_t c) { return c == kShallowCorner || c == kDeepCorner; }

// The wetness field of the tile: 0.5 is the shore; its wobble is 0 along the edges.
struct TileField {
  std::array<float, 4> water{}, depth{}, bar{};
  uint32_t landSeed, variantSeed;
  uint8_t decor;
  explicit TileField(const TileKey& key)
      : landSeed(uint32_t(key.land) * 977 + 11), variantSeed(landSeed + 1 + uint32_t(key.decor) * 53), decor(key.decor) {
    for (int i = 0; i < 4; ++i) {
      water[i] = IsWaterCorner(key.corners[i]) ? 1.f : 0.f;
      depth[i] = key.corners[i] == kDeepCorner ? 1.f : key.corners[i] == kShallowCorner ? 0.4f : 0.f;
      bar[i] = key.corners[i] == kBarCorner ? 1.f : 0.f;
    }
  }
  float Window(float u, float v) const { return std::sin(kPi * u) * std::sin(kPi * v); }
  float Water(float x, float y) const {
    const float u = x / kTilePixels, v = y / kTilePixels;
    // The wobble is the same under every quarter turn of the tile, so turned screens meet exactly;
    // part of it reaches the edges, which keeps the shore from pinching in at every tile seam.
    constexpr float n = kTilePixels;
    const auto at = [&](float px, float py) { return PeriodicFractal(px / 15, py / 15, 4, 4, 3, landSeed); };
    const float wobble = (at(x, y) + at(n - y, x) + at(n - x, n - y) + at(y, n - x)) / 4 - 0.5f;
    const float own = PeriodicFractal(x / 12, y / 12, 5, 5, 2, variantSeed) - 0.5f;
    return Bilinear(water, u, v) + 0.6f * wobble + 0.7f * own * Window(u, v);
  }
  // How near the water is by the corners alone: 0 in a dry tile, so no shore shows there.
  float Near(float x, float y) const { return Bilinear(water, x / kTilePixels, y / kTilePixels); }
  float Bar(float x, float y) const {
    const float u = x / kTilePixels, v = y / kTilePixels;
    return Bilinear(bar, u, v) + 0.4f * (PeriodicFractal(x / 12, y / 12, 5, 5, 2, landSeed + 3) - 0.5f) * Window(u, v);
  }
  float Depth(float x, float y) const { return Bilinear(depth, x / kTilePixels, y / kTilePixels); }
  // Noise shared by every tile of the land type along the edges and the tile's own inside, so
  // neighbours meet and yet no two variants repeat the same pattern.
  float Varied(float x, float y, float scale, int period, uint32_t salt) const {
    const float shared = PeriodicFractal(x / scale, y / scale, period, period, 2, landSeed + salt);
    const float own = PeriodicFractal(x / scale, y / scale, period, period, 2, variantSeed + salt);
    const float w = Window(Clamp01(x / kTilePixels), Clamp01(y / kTilePixels));
    return shared + (own - shared) * w;
  }
  // Forest canopy (0 .. 1 cover) away from the water, in groves where the land type has them.
  float Canopy(float x, float y, float coverage) const {
    if (coverage <= 0) return 0;
    return CanopyOver(x, y, coverage, Near(x, y) > 0 ? Water(x, y) : 0.f);
  }
  // The canopy where the wetness Water(x, y) is known already (it counts only near the water).
  float CanopyOver(float x, float y, float coverage, float wetness) const {
    if (coverage <= 0) return 0;
    const float wet = Near(x, y) > 0 ? SmoothStep(0.08f, 0.22f, wetness) : 0.f;
    const float dry = (1 - wet) * SmoothStep(0.5f, 0.2f, Bar(x, y));
    if (coverage < 0.6f) {
      // Open country: thickets inside some tiles, each variant its own, none across an edge.
      if (decor % 2 == 0) return 0;
      // A round clump somewhere inside the tile, ragged at its rim.
      const float cx = 22 + 16 * Hash01(int(decor), 1, landSeed), cy = 22 + 16 * Hash01(int(decor), 2, landSeed);
      const float radius = 10 + 8 * Hash01(int(decor), 3, landSeed);
      const float own = PeriodicFractal(x / 6, y / 6, 10, 10, 2, variantSeed + 101);
      const float inside = 1 - std::hypot(x - cx, y - cy) / radius;
      return SmoothStep(0.f, 0.12f, inside + 0.35f * (own - 0.5f)) * dry;
    }
    const float grove = Varied(x, y, 20, 3, 101);
    return SmoothStep(1.02f - coverage, 1.1f - coverage, grove + 0.1f) * dry;
  }
};

// The canopy's colour: crowns lit from the upper left, dark gaps between them; each tile variant
// has crowns of its own inside, the same ones along the edges.
Rgb CanopyColor(const LandLook& look, const TileField& field, float x, float y) {
  const float crowns = field.Varied(x, y, 10, 6, 21);
  const float slope = field.Varied(x + 2, y + 2, 10, 6, 21) - crowns;
  const float leaves = field.Varied(x, y, 3, 20, 23);
  return Mix(look.crownDark * 0.65f, look.crownLight, Clamp01(0.1f + 0.8f * crowns + 0.3f * leaves - 5 * slope));
}

std::vector<Decoration> Decorations(const TileKey& key, const TileField& field, const LandLook& look) {
  std::vector<Decoration> list;
  if (key.decor == 0) return list;
  const uint32_t seed = KeySeed(key);
  const bool allLand = !IsWaterCorner(key.corners[0]) && !IsWaterCorner(key.corners[1]) &&
                       !IsWaterCorner(key.corners[2]) && !IsWaterCorner(key.corners[3]);
  const int tries = allLand ? 1 + int(key.decor) / 2 : 3;
  for (int i = 0; i < tries; ++i) {
    if (!allLand && Hash01(i, 7, seed) > look.trees + look.rocks * 0.3f) continue;
    const bool tree = Hash01(i, 1, seed) < (look.trees + 0.05f) / (look.trees + 0.5f * look.rocks + 0.1f);
    const float radius = tree ? 9 + 7 * Hash01(i, 2, seed) : 3 + 5 * Hash01(i, 2, seed);
    const float lo = radius + 2, hi = kTilePixels - radius - 8;
    const float x = lo + (hi - lo) * Hash01(i, 3, seed), y = lo + (hi - lo) * Hash01(i, 4, seed);
    const float w = field.Water(x, y);
    // Trees stand on land, near enough to the shore to shade the water; boulders may lie in it.
    if (field.Canopy(x, y, CanopyCoverage(key.land)) > 0.2f) continue;
    if (tree && (w > 0.3f || field.Bar(x, y) > 0.5f)) continue;
    if (!tree && w > 0.85f) continue;
    bool crowded = false;
    for (const Decoration& d : list) crowded |= std::hypot(d.x - x, d.y - y) < (d.radius + radius) * 0.7f;
    if (!crowded) list.push_back({x, y, radius, tree});
  }
  return list;
}

// A drawn tile before the sky's light: colours, materials and how much shadow lies on each pixel.
struct TileImage {
  Canvas canvas{kTilePixels, kTilePixels};
  std::vector<float> shadow = std::vector<float>(size_t(kTilePixels) * kTilePixels, 0.f);
  std::vector<float> sheen = std::vector<float>(size_t(kTilePixels) * kTilePixels, 0.f);  // open water
};

Rgb WaterColor(const LandLook& look, const TileField& field, float depth, float x, float y, WaterStyle style,
               uint32_t seed, uint8_t& material, float& sheen) {
  const Rgb stops[] = {look.shallowBed, {76, 126, 124}, {42, 94, 108}, {24, 64, 84}};
  Rgb c = Gradient(stops, Clamp01(depth));
  const float ripple = PeriodicFractal(x / 6, y / 6, 10, 10, 2, seed + 41) - 0.5f;
  c = c * (1 + 0.12f * ripple);
  material = kWaterMaterial;
  sheen = 0.5f + ripple;
  // Streaks drawn out along the current (canonical screens run bottom to top); faint on still water,
  // so a pool and the run below it meet softly.
  const float streak = PeriodicFractal(x / 3, y / 20, 20, 3, 2, seed + 43);
  const float strength = style == WaterStyle::kFlowing ? 0.25f : 0.1f;
  c = c * (1 - strength * 0.4f + strength * streak);
  if (style != WaterStyle::kStill) sheen = streak;
  if (style == WaterStyle::kRapid) {
    // Broken water: clumps of foam on wavy standing waves across the current, thinner where deep.
    const float bend = PeriodicFractal(x / 12, y / 12, 5, 5, 2, seed + 45);
    const float waves = 0.5f + 0.5f * std::sin(y * 0.42f + 7 * bend);
    const float clumps = field.Varied(x, y, 12, 5, 47);
    const float fine = PeriodicFractal(x / 3, y / 3, 20, 20, 2, seed + 49);
    const float foam = (0.55f * clumps + 0.3f * waves + 0.15f * fine) * (1.15f - 0.35f * depth);
    if (foam > 0.58f) {
      material = kFoamMaterial;
      c = Mix(Rgb{150, 190, 198}, Rgb{238, 245, 248}, Clamp01((foam - 0.58f) * 5));
    } else if (foam > 0.5f) {
      c = Mix(c, Rgb{120, 168, 176}, (foam - 0.5f) * 8);
    }
  }
  return c;
}

TileImage DrawTile(const TileKey& key) {
  TileImage image;
  const LandLook look = LookOf(key.land);
  const TileField field(key);
  const uint32_t seed = uint32_t(key.land) * 613 + 5;
  const std::vector<Decoration> decorations = Decorations(key, field, look);
  // The wetness at every pixel's centre, once: the canopy and its shadow ask for it again.
  std::vector<float> water(size_t(kTilePixels) * kTilePixels);
  for (int py = 0; py < kTilePixels; ++py)
    for (int px = 0; px < kTilePixels; ++px)
      water[size_t(py) * kTilePixels + size_t(px)] = field.Water(float(px) + 0.5f, float(py) + 0.5f);
  for (int py = 0; py < kTilePixels; ++py)
    for (int px = 0; px < kTilePixels; ++px) {
      const float x = float(px) + 0.5f, y = float(py) + 0.5f;
      const size_t at = size_t(py) * kTilePixels + size_t(px);
      const float w = water[at];
      uint8_t material;
      Rgb c;
      if (w > 0.5f) {
        const float shore = SmoothStep(0.5f, 0.8f, w);
        c = WaterColor(look, field, field.Depth(x, y) * shore, x, y, key.style, seed, material, image.sheen[at]);
        // A bright line of slack water or foam where the current meets the bank.
        if (w < 0.52f && key.style != WaterStyle::kStill) c = Mix(c, Rgb{150, 180, 176}, 0.25f);
      } else {
        const float grain = PeriodicFractal(x / 3, y / 3, 20, 20, 2, seed + 7);
        const float patch = field.Varied(x, y, 15, 4, 9);
        c = Mix(look.groundDark, look.groundLight, Clamp01(0.3f + 0.3f * grain + 0.6f * (patch - 0.5f)));
        material = look.groundMaterial;
        if (field.Bar(x, y) > 0.5f) {
          const float pebble = PeriodicFractal(x / 2.5f, y / 2.5f, 24, 24, 2, seed + 13);
          c = look.bar * (0.8f + 0.35f * pebble);
          material = kGroundMaterial;
        } else if (w > 0.36f && field.Near(x, y) > 0.1f) {
          // The shore strip: wet near the water, drier above it.
          const float pebble = PeriodicFractal(x / 2.5f, y / 2.5f, 24, 24, 2, seed + 15);
          c = Mix(look.shore * (0.85f + 0.3f * pebble), look.shore * 0.62f, SmoothStep(0.42f, 0.5f, w));
          material = kGroundMaterial;
        }
      }
      const float canopy = w > 0.5f ? 0 : field.CanopyOver(x, y, CanopyCoverage(key.land), w);
      if (canopy > 0.5f) {
        c = CanopyColor(look, field, x, y);
        material = kPlantMaterial;
      } else {
        // The forest's shade falls down and to the right, on the ground and on the water.
        const float shade = px >= 6 && py >= 7
                                ? field.CanopyOver(x - 6, y - 7, CanopyCoverage(key.land), water[at - 7 * kTilePixels - 6])
                                : field.Canopy(x - 6, y - 7, CanopyCoverage(key.land));
        image.shadow[at] = std::fmax(image.shadow[at], Clamp01(shade * 1.6f - 0.3f));
      }
      image.canvas.Color(px, py) = c;
      image.canvas.Material(px, py) = material;
    }
  // Shadows first (sun from the upper left), then boulders and crowns over them.
  for (const Decoration& d : decorations) {
    const float sx = d.x + d.radius * 0.5f + 2, sy = d.y + d.radius * 0.6f + 2;
    for (int py = 0; py < kTilePixels; ++py)
      for (int px = 0; px < kTilePixels; ++px) {
        const float dist = std::hypot(float(px) + 0.5f - sx, (float(py) + 0.5f - sy) * 1.15f);
        const float s = Clamp01((d.radius * (d.tree ? 1.05f : 1.1f) - dist) / 3);
        float& shadow = image.shadow[size_t(py) * kTilePixels + size_t(px)];
        shadow = std::fmax(shadow, s);
      }
  }
  for (const Decoration& d : decorations) {
    const uint32_t dseed = uint32_t(d.x * 13 + d.y * 7) + KeySeed(key);
    for (int py = 0; py < kTilePixels; ++py)
      for (int px = 0; px < kTilePixels; ++px) {
        const float dx = float(px) + 0.5f - d.x, dy = float(py) + 0.5f - d.y;
        const float dist = std::hypot(dx, dy);
        float edge = d.radius;
        if (d.tree && look.conifers) {
          // A star of drooping branches seen from above.
          const float angle = std::atan2(dy, dx);
          edge *= 0.78f + 0.22f * std::fabs(std::sin(angle * 4 + float(dseed % 7)));
        } else if (d.tree) {
          edge *= 0.85f + 0.3f * (PeriodicFractal(dx / 4 + 20, dy / 4 + 20, 40, 40, 2, dseed) - 0.5f);
        }
        if (dist > edge) continue;
        // Light from the upper left: brighter on that side and toward the top of the crown.
        const float lit = Clamp01(0.55f - (dx + dy) / (2.2f * d.radius) + 0.25f * (1 - dist / edge));
        Rgb c;
        uint8_t material;
        if (d.tree) {
          const float leaf = PeriodicFractal(float(px) / 2, float(py) / 2, 30, 30, 2, dseed + 3);
          c = Mix(look.crownDark, look.crownLight, Clamp01(lit * 0.9f + 0.3f * (leaf - 0.5f)));
          material = kPlantMaterial;
        } else {
          const float grain = PeriodicFractal(float(px) / 2, float(py) / 2, 30, 30, 2, dseed + 5);
          c = Mix(Rgb{66, 64, 62}, Rgb{196, 190, 178}, Clamp01(lit + 0.2f * (grain - 0.5f)));
          material = kGroundMaterial;
        }
        image.canvas.Color(px, py) = c;
        image.canvas.Material(px, py) = material;
        image.shadow[size_t(py) * kTilePixels + size_t(px)] = 0;
      }
  }
  return image;
}

// The light of a sky: how bright, how grey, how dark the shadows, how much the water shines.
struct SkyLight {
  float brightness, grey, shadow, sheen;
};
constexpr SkyLight kSkies[kSkyKinds] = {{1.06f, 0.f, 0.5f, 0.16f}, {0.96f, 0.12f, 0.28f, 0.08f},
                                        {0.84f, 0.3f, 0.1f, 0.f}};

Canvas UnderSky(const TileImage& image, const SkyLight& sky) {
  Canvas lit = image.canvas;
  for (int y = 0; y < kTilePixels; ++y)
    for (int x = 0; x < kTilePixels; ++x) {
      const size_t at = size_t(y) * kTilePixels + size_t(x);
      Rgb c = lit.Color(x, y) * (sky.brightness * (1 - sky.shadow * image.shadow[at]));
      const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      c = Mix(c, Rgb{luma, luma, luma * 1.04f}, sky.grey);
      if (lit.Material(x, y) == kWaterMaterial) c = Mix(c, Rgb{170, 200, 214}, sky.sheen * image.sheen[at] * (1 - image.shadow[at]));
      lit.Color(x, y) = c;
    }
  return lit;
}

CanvasQuantizer RiverQuantizer(const TBPalette& palette) {
  using namespace palette_plan;
  return CanvasQuantizer(palette,
                         {{},
                          Indices({{kDeepWater.first, kDeepWater.count}, {kWater.first, kWater.count}}),
                          Indices({{kGlint.first, kGlint.count}}),
                          Indices({{kBank.first, kBank.count}}),
                          Indices({{kFoliage.first, kFoliage.count}})},
                         6);
}

}  // namespace

TileAtlas::TileAtlas() { Index(TileKey{}); }

int TileAtlas::Index(const TileKey& key) {
  const auto [it, added] = indices_.emplace(key, int(keys_.size()));
  if (added) keys_.push_back(key);
  return it->second;
}

int DecorChoices(const TileKey& key) {
  int water = 0;
  for (uint8_t c : key.corners) water += IsWaterCorner(c) ? 1 : 0;
  if (water == 4) return key.style == WaterStyle::kRapid ? 4 : 1;
  return water == 0 ? 6 : 3;
}

std::array<std::vector<BitmapPicture>, kSkyKinds> RenderTiles(const std::vector<TileKey>& keys,
                                                              const TBPalette& palette) {
  std::array<std::vector<BitmapPicture>, kSkyKinds> sets;
  for (auto& set : sets) set.resize(keys.size());
  // Every tile stands alone, so threads take every n-th one; the pictures are the same whatever
  // the number of threads.
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 6);
  std::vector<std::thread> workers;
  for (size_t t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      CanvasQuantizer quantizer = RiverQuantizer(palette);
      for (size_t i = t; i < keys.size(); i += threads) {
        const TileImage image = DrawTile(keys[i]);
        for (int sky = 0; sky < kSkyKinds; ++sky)
          sets[size_t(sky)][i] = quantizer.Picture(UnderSky(image, kSkies[sky]), {0, 0, kTilePixels, kTilePixels});
      }
    });
  for (std::thread& w : workers) w.join();
  return sets;
}

std::vector<BitmapPicture> RenderOverlays(const TBPalette& palette) {
  std::vector<BitmapPicture> pictures;
  CanvasQuantizer quantizer = RiverQuantizer(palette);
  for (int i = 0; i < kOverlayCount; ++i) {
    Canvas c(kTilePixels, kTilePixels);
    const uint32_t seed = uint32_t(i) * 97 + 3;
    if (i < kOverlayWeed) {
      // A boulder breaking the surface, a ring of broken water round it and its wake downstream (up).
      const float cx = 30 + 6 * (Hash01(i, 0, seed) - 0.5f), cy = 34, r = 8 + 3 * Hash01(i, 1, seed);
      for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x) {
          const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
          const float ang = std::atan2(dy, dx);
          const float edge = r * (0.85f + 0.2f * PeriodicFractal(ang * 1.6f + 10, 1, 10, 10, 2, seed));
          const float d = std::hypot(dx, dy);
          if (d < edge) {
            const float lit = Clamp01(0.6f - (dx + dy) / (2 * r));
            c.Color(x, y) = Mix(Rgb{58, 58, 56}, Rgb{190, 184, 170}, lit);
            c.Material(x, y) = kGroundMaterial;
          } else if (d < edge + 3 || (dy < 0 && std::fabs(dx) < r * 0.7f * (1 + dy / 40) && dy > -22)) {
            const float foam = PeriodicFractal(float(x) / 3, float(y) / 3, 20, 20, 2, seed + 1);
            c.Color(x, y) = Mix(Rgb{90, 140, 150}, Rgb{236, 244, 248}, Clamp01(foam * 1.4f - 0.2f));
            c.Material(x, y) = foam > 0.5f ? kFoamMaterial : kWaterMaterial;
          }
        }
    } else if (i < kOverlayLog) {
      // Weed streaming with the current: long strands in the green of shallow water.
      for (int y = 4; y < kTilePixels - 4; ++y)
        for (int x = 6; x < kTilePixels - 6; ++x) {
          const float bed = PeriodicFractal(float(x) / 12, float(y) / 12, 5, 5, 2, seed) *
                            std::sin(kPi * float(x - 6) / 48) * std::sin(kPi * float(y - 4) / 52);
          const float strand = PeriodicFractal(float(x) / 1.5f, float(y) / 10, 40, 6, 2, seed + 2);
          if (bed > 0.22f && strand > 0.45f) {
            c.Color(x, y) = Mix(Rgb{40, 72, 52}, Rgb{132, 160, 120}, Clamp01((strand - 0.45f) * 3));
            c.Material(x, y) = kWaterMaterial;
          }
        }
    } else {
      // A sunken log lying across the current, one end above the water.
      const float angle = i == kOverlayLog ? 0.5f : -0.7f;
      const float ca = std::cos(angle), sa = std::sin(angle);
      for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x) {
          const float dx = float(x) + 0.5f - 30, dy = float(y) + 0.5f - 30;
          const float along = dx * ca + dy * sa, across = -dx * sa + dy * ca;
          if (std::fabs(along) > 24 || std::fabs(across) > 3.5f) continue;
          const float bark = PeriodicFractal(along / 2 + 30, across, 40, 8, 2, seed);
          if (along > 4) {
            c.Color(x, y) = Mix(Rgb{40, 30, 22}, Rgb{130, 112, 92}, Clamp01(0.5f - across / 7 + 0.3f * (bark - 0.5f)));
            c.Material(x, y) = kPlantMaterial;
          } else {
            c.Color(x, y) = Mix(Rgb{14, 40, 50}, Rgb{40, 72, 60}, bark);
            c.Material(x, y) = kWaterMaterial;
          }
        }
    }
    pictures.push_back(quantizer.Picture(c, {0, 0, kTilePixels, kTilePixels}));
  }
  return pictures;
}

}  // namespace rivers
