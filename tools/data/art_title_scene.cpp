#include "tools/data/art_title_scene.h"

#include "tools/data/palette_plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace title_scene {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWaterDepth = kHeight - kHorizon;

float Fractal(float x, float y, int octaves, uint32_t seed) { return PeriodicFractal(x, y, 64, 64, octaves, seed); }

Rgb SkyAt(float x, float y) {
  static const Rgb stops[] = {{20, 22, 66},   {50, 42, 106},  {112, 70, 128}, {196, 104, 118},
                              {238, 146, 104}, {252, 190, 128}, {255, 214, 150}};
  const float t = Clamp01(y / kHorizon);
  Rgb c = Gradient(stops, std::pow(t, 1.35f));
  // The sun's glow, wide and warm, with a bright core.
  const float d = std::hypot(x - kSunX, (y - kSunY) * 1.25f);
  c = Mix(c, Rgb{255, 214, 160}, Clamp01(std::exp(-d / 110) * 0.75f));
  c = Mix(c, Rgb{255, 246, 220}, Clamp01(std::exp(-d / 26) * 0.9f));
  // Long thin clouds, lit from below, brighter toward the sun.
  const float bands = std::exp(-std::pow((y - 78) / 16, 2)) * 0.8f + std::exp(-std::pow((y - 128) / 13, 2)) +
                      std::exp(-std::pow((y - 172) / 9, 2)) * 0.7f;
  const float n = Fractal(x / 96, y / 15, 4, 11);
  const float density = SmoothStep(0.5f, 0.72f, n) * Clamp01(bands);
  if (density > 0) {
    const float lit = Clamp01(0.35f + 0.5f * t + 0.4f * std::exp(-std::fabs(x - kSunX) / 160));
    const float underside = Clamp01((Fractal(x / 96, (y + 3) / 15, 4, 11) - n) * 8 + 0.5f);
    const Rgb shade = Mix(Rgb{74, 52, 96}, Rgb{255, 168, 128}, lit * underside);
    c = Mix(c, shade, density * 0.85f);
  }
  return c;
}

// The far ridge, the nearer ridge and the tree line above it, as the height of the skyline.
float FarRidge(float x) { return kHorizon - 20 - 16 * Fractal(x / 150, 3.5f, 3, 21); }
float NearRidge(float x) {
  const float rise = SmoothStep(620, 80, x);  // higher on the left
  return kHorizon - 4 - (8 + 26 * rise) * Fractal(x / 110, 7.5f, 3, 23);
}
float TreeLine(float x) {
  // Conifers close together along the nearer ridge, in clumps with gaps, thinning to the right.
  constexpr float kSpacing = 4.5f;
  float top = NearRidge(x);
  const int nearest = int(x / kSpacing);
  for (int i = nearest - 6; i <= nearest + 6; ++i) {
    const float clump = Fractal(float(i) * kSpacing / 60, 9.5f, 2, 33);
    if (Hash01(i, 1, 31) > clump * 1.6f - 0.25f - SmoothStep(200, 640, float(i) * kSpacing) * 0.5f) continue;
    const float tx = float(i) * kSpacing + Hash01(i, 2, 31) * kSpacing;
    const float height = (6 + 24 * Hash01(i, 3, 31)) * (0.5f + clump);
    const float spread = std::fabs(x - tx);
    // Tiers of branches give the outline its saw edge.
    const float tier = std::fmod(height - spread * 2.8f + Hash01(i, 4, 31) * 4, 4.f);
    top = std::fmin(top, NearRidge(tx) - height + spread * 2.8f + tier * 0.7f);
  }
  return top;
}

// The two skylines sampled four times a pixel (and a little beyond the picture, where the
// reflections reach), so the water can look them up often.
struct Skylines {
  static constexpr float kFrom = -64, kSteps = 4;
  std::vector<float> trees, far;
  Skylines() {
    for (float x = kFrom; x <= kWidth - kFrom; x += 1 / kSteps) {
      trees.push_back(TreeLine(x));
      far.push_back(FarRidge(x));
    }
  }
  static size_t At(float x, size_t size) {
    return size_t(std::clamp(std::lround((x - kFrom) * kSteps), 0l, long(size) - 1));
  }
};
const Skylines& TheSkylines() {
  static const Skylines skylines;
  return skylines;
}

// The skyline seen from above the water: 0 sky, 1 far ridge, 2 near ridge and trees.
int SkylineAt(float x, float y) {
  const Skylines& s = TheSkylines();
  if (y >= s.trees[Skylines::At(x, s.trees.size())]) return 2;
  if (y >= s.far[Skylines::At(x, s.far.size())]) return 1;
  return 0;
}
float TreeLineAt(float x) { return TheSkylines().trees[Skylines::At(x, TheSkylines().trees.size())]; }
float FarRidgeAt(float x) { return TheSkylines().far[Skylines::At(x, TheSkylines().far.size())]; }

Rgb HillAt(int layer, float x, float y) {
  if (layer == 1) return Mix(Rgb{176, 112, 136}, Rgb{210, 140, 140}, Clamp01((y - FarRidgeAt(x)) / 24));
  return Mix(Rgb{44, 32, 60}, Rgb{84, 54, 80}, Clamp01((y - TreeLineAt(x)) / 40));
}

float Mist(float x, float y) {
  return 0.42f * std::exp(-std::pow((y - kHorizon + 3) / 10, 2)) * (0.6f + 0.6f * Fractal(x / 70, y / 8, 3, 41));
}

void Banks(Canvas& c) {
  // The near bank on the left and stones on the right, dark against the light water.
  const PointF left[] = {{-2, 318}, {40, 322}, {92, 336}, {138, 358}, {168, 392}, {186, 440}, {192, 482}, {-2, 482}};
  const PointF right[] = {{642, 404}, {618, 410}, {596, 432}, {584, 458}, {580, 482}, {642, 482}};
  const PointF stone[] = {{520, 470}, {532, 452}, {556, 446}, {574, 456}, {578, 482}, {516, 482}};
  for (const auto& outline : {std::span<const PointF>(left), std::span<const PointF>(right), std::span<const PointF>(stone)}) {
    c.ForPolygon(outline, [&](int x, int y, float cover) {
      const float grain = Fractal(float(x) / 7, float(y) / 4, 3, 51);
      Rgb color = Mix(Rgb{16, 12, 20}, Rgb{50, 34, 40}, grain * grain);
      // The dawn catches the top edge.
      const float edge = Clamp01(1 - (float(y) - 318 - float(x) * 0.22f) / 10);
      color = Mix(color, Rgb{176, 100, 80}, edge * 0.45f * grain);
      c.Blend(x, y, color, cover, kBank);
    });
  }
}

void Reeds(Canvas& c) {
  // Stalks leaning a little, some with a seed head, lit along one side.
  for (int i = 0; i < 46; ++i) {
    const bool onLeft = i < 34;
    const float bx = onLeft ? 6 + float(i) * 5.2f + Hash01(i, 1, 61) * 6 : 586 + float(i - 34) * 5 + Hash01(i, 1, 61) * 4;
    const float by = onLeft ? 330 + float(i) * 3.2f + Hash01(i, 2, 61) * 20 : 420 + Hash01(i, 2, 61) * 30;
    const float height = (onLeft ? 70 + 90 * Hash01(i, 3, 61) : 50 + 60 * Hash01(i, 3, 61)) * (onLeft ? 1 - float(i) / 60 : 1);
    const float lean = (Hash01(i, 4, 61) - 0.35f) * 26;
    std::vector<PointF> stalk;
    constexpr int kSteps = 12;
    for (int k = 0; k <= kSteps; ++k) {
      const float t = float(k) / kSteps;
      stalk.push_back({bx + lean * t * t + 1.4f * (1 - t), by - height * t});
    }
    for (int k = kSteps; k >= 0; --k) {
      const float t = float(k) / kSteps;
      stalk.push_back({bx + lean * t * t - 1.2f * (1 - t) - 0.3f, by - height * t});
    }
    c.FillPolygon(stalk, {30, 20, 30}, 1, kReeds);
    if (Hash01(i, 5, 61) < 0.45f) {
      const float t = 0.78f;
      const PointF head{bx + lean * t * t, by - height * t};
      for (int k = 0; k < 14; ++k) c.Disc(head.x + lean * 0.02f * float(k), head.y - float(k), 2.6f, 1, {58, 32, 30}, 1, kReeds);
    }
  }
}

}  // namespace

Rgb WaterAt(float x, float y) {
  const float d = y - kHorizon, near = Clamp01(d / kWaterDepth);
  // The sky mirrored, squeezed and broken by the waves; nearer water darker and bluer.
  const float wobble = (Fractal(x / 50, d / (2 + 10 * near), 3, 71) - 0.5f) * (2 + 22 * near);
  const float mirrored = kHorizon - d * (1.25f + 0.9f * near) - 2;
  Rgb sky = SkyAt(x + wobble, std::fmax(mirrored, 0.f));
  const int layer = SkylineAt(x + wobble * 0.5f, kHorizon - d * 1.1f);
  if (layer) sky = Mix(sky, HillAt(layer, x, kHorizon - d * 1.1f) * 0.8f, 0.85f);
  Rgb c = Mix(sky * (0.78f - 0.2f * near), Rgb{10, 20, 44}, 0.15f + 0.45f * near);
  // Long bright streaks where the wave faces catch the sky.
  const float streak = SmoothStep(0.6f, 0.78f, Fractal(x / (30 + 170 * near), d / (1.2f + 5 * near), 3, 73));
  c = Mix(c, sky * 1.05f, streak * 0.6f);
  return c;
}

TBRect GlitterArea() { return {int(kSunX) - 90, int(kHorizon), 180, int(kWaterDepth)}; }

void DrawGlitter(Canvas& c, int phase) {
  // Rows of short glints, taller and longer toward the viewer, each twinkling at its own time
  // in the cycle; the rows are evenly spaced in the square root of the distance below the
  // horizon, which spreads them as perspective does.
  const TBRect area = GlitterArea();
  const float time = 2 * kPi * float(phase) / kShimmerFrames;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const float d = float(y) + 0.5f - kHorizon, near = Clamp01(d / kWaterDepth);
    const float rowAt = 5 * std::sqrt(d + 9);
    const int row = int(rowAt);
    const float across = rowAt - float(row);
    const float rowShape = 1 - std::pow(std::fabs(2 * across - 1), 2.f);
    const float half = 10 + 62 * near, length = 3 + 15 * near;
    for (int x = area.x; x < area.x + area.w; ++x) {
      if (c.Material(x, y) != kRiver) continue;
      const float fromSun = (float(x) - kSunX) / half;
      const float column = std::exp(-fromSun * fromSun * 1.6f);
      if (column < 0.03f) continue;
      const float along = (float(x) + Hash01(row, 0, 81) * length) / length;
      const int glint = int(std::floor(along));
      if (Hash01(glint, row, 83) > 0.25f + 0.7f * column) continue;
      const float shape = (1 - std::pow(std::fabs(2 * (along - float(glint)) - 1), 1.6f)) * rowShape;
      const float twinkle = std::pow(Clamp01(std::cos(time + Hash01(glint, row, 85) * 2 * kPi)), 3.f);
      const float strength = Clamp01(shape * twinkle * (0.5f + 0.8f * column) * 1.6f);
      c.Color(x, y) = Mix(c.Color(x, y), Rgb{255, 238, 200}, strength);
    }
  }
}

Canvas StillScene() {
  Canvas c(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      if (fy < kHorizon) {
        const int layer = SkylineAt(fx, fy);
        c.Color(x, y) = layer ? HillAt(layer, fx, fy) : SkyAt(fx, fy);
        c.Material(x, y) = layer == 2 ? kTrees : layer == 1 ? kHills : kSky;
        // The sun sits behind the far ridge.
        if (!layer) c.Color(x, y) = Mix(c.Color(x, y), Rgb{255, 250, 232}, Clamp01(21 - std::hypot(fx - kSunX, fy - kSunY)));
      } else {
        c.Color(x, y) = WaterAt(fx, fy);
        c.Material(x, y) = kRiver;
      }
      c.Color(x, y) = Mix(c.Color(x, y), Rgb{250, 206, 180}, Mist(fx, fy));
    }
  Banks(c);
  Reeds(c);
  return c;
}

const PaletteEntries& Entries() {
  namespace plan = palette_plan;
  static const PaletteEntries entries{
      Indices({{plan::kSky.first, plan::kSky.count}, {plan::kSkin.first, 16}}),
      Indices({{plan::kDeepWater.first, 16}, {plan::kWater.first, plan::kWater.count}}),
      Indices({{plan::kBank.first, plan::kBank.count}}),
      Indices({{plan::kFoliage.first, 24}}),
      Indices({{plan::kFoliage.first + 24, 20}}),
      Indices({{plan::kFish.first, plan::kFish.count}}),
  };
  return entries;
}

std::vector<std::vector<int>> MaterialCandidates() {
  const auto join = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const PaletteEntries& e = Entries();
  return {{},
          e.sky,
          join(e.land, e.sky),
          join(e.plants, e.land),
          e.water,
          join(e.land, e.plants),
          join(e.plants, e.land),
          join(e.fish, e.gold),
          join(join(e.gold, e.fish), e.sky)};
}

}  // namespace title_scene
