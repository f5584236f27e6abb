// The maker's logo: "VANTOR.BMP" with its palette "vantor.pal", and "VANTOR.ANM", a light that
// sweeps over the emblem and the name and ends in a glint on the ring.
#include <cmath>

#include "tools/data/anim_writer.h"
#include "tools/data/art_fish.h"
#include "tools/data/art_frames.h"
#include "tools/data/art_text.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kCx = 320, kCy = 178, kRadius = 86;
constexpr int kSweepFrames = 22, kGlintFrames = 8;

enum Material : uint8_t { kNothing, kBackground, kNight, kRiver, kGilt, kSilver };

struct Light {
  float sweep = -1;  // 0 to 1 across the picture; outside that no light
  float glint = 0;   // size of the glint on the ring, 0 to 1
};

// How much the sweeping band lights the point: a slanted band of soft edges.
float SweepAt(const Light& light, float x, float y) {
  if (light.sweep < -0.5f) return 0;
  const float centre = -120 + light.sweep * (kWidth + 240);
  const float d = (x + (y - 240) * 0.42f - centre) / 34.f;
  return std::exp(-d * d);
}

void Background(Canvas& c) {
  // Midnight blue behind the emblem, darkening to the black of the play window at the corners.
  const Rgb centre{20, 34, 70};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float d = std::hypot((float(x) - kCx) / 330, (float(y) - kCy - 40) / 262);
      const float light = 1 - SmoothStep(0.25f, 0.95f, d);
      const float grain = (PeriodicFractal(float(x) / 40, float(y) / 40, 16, 12, 3, 7) - 0.5f) * 6 * light;
      c.Color(x, y) = centre * light + Rgb{grain, grain, grain * 1.4f};
      c.Material(x, y) = kBackground;
    }
  c.Disc(kCx, kCy, kRadius * 1.9f, kRadius * 1.1f, {50, 84, 140}, 0.35f, kBackground);
}

// The night sky and the river inside the ring, and a low golden moon.
void Emblem(Canvas& c) {
  const float inner = kRadius - 7;
  for (int y = int(kCy - kRadius); y <= int(kCy + kRadius); ++y)
    for (int x = int(kCx - kRadius); x <= int(kCx + kRadius); ++x) {
      const float px = float(x) + 0.5f - kCx, py = float(y) + 0.5f - kCy;
      const float d = std::hypot(px, py), cover = Clamp01(inner - d + 0.5f);
      if (cover <= 0) continue;
      // Three bands of water with curved crests below a deep sky.
      const float crest1 = 12 + 5 * std::sin(px * 0.045f + 0.6f), crest2 = 34 + 6 * std::sin(px * 0.038f + 2.1f),
                  crest3 = 56 + 5 * std::sin(px * 0.05f + 4.0f);
      Rgb color = Mix(Rgb{8, 16, 42}, Rgb{34, 58, 104}, Clamp01((py + inner) / (inner + 12)));
      uint8_t what = kNight;
      if (py > crest1) {
        const int band = py > crest3 ? 2 : py > crest2 ? 1 : 0;
        const Rgb bands[] = {{28, 92, 136}, {20, 70, 112}, {12, 46, 82}};
        const float foam = Clamp01(1 - (py - (band == 0 ? crest1 : band == 1 ? crest2 : crest3)) / 3.f);
        color = Mix(bands[band], Rgb{150, 200, 220}, foam * 0.8f);
        // The moon's path on the water.
        const float path = std::exp(-std::pow((px + 34) / 14.f, 2)) * (0.5f + 0.5f * std::sin(py * 0.9f));
        color = Mix(color, Rgb{236, 196, 110}, path * 0.55f);
        what = kRiver;
      }
      c.Blend(x, y, color, cover, what);
    }
  // The moon, with its halo.
  c.Disc(kCx - 34, kCy - 30, 40, 34, {120, 110, 90}, 0.35f, kNight);
  c.Disc(kCx - 34, kCy - 30, 17, 1.2f, {246, 214, 130}, 1, kGilt);
}

// The fish leaps out over the ring.
void LeapingFish(Canvas& c, const Light& light) {
  FishPose pose;
  // Leaping up and to the right, the head breaking out of the ring.
  pose.head = {kCx + 46, kCy - 76};
  pose.angle = 2.05f;
  pose.length = 118;
  pose.depth = 29;
  pose.bend = -1.25f;
  pose.flipped = true;
  const FishBody fish(pose);
  const auto paint = [&](int x, int y, float cover) {
    BodyPoint at;
    if (!fish.Locate({float(x) + 0.5f, float(y) + 0.5f}, at)) at = {1, 0};
    // Gold, light along the back, darker toward the belly.
    Rgb color = Gradient(std::initializer_list<Rgb>{{255, 236, 160}, {226, 170, 60}, {150, 96, 26}},
                         Clamp01((at.v + 1) * 0.5f));
    color = Mix(color, Rgb{255, 250, 230}, SweepAt(light, float(x), float(y)) * 0.8f);
    c.Blend(x, y, color, cover, kGilt);
  };
  for (const auto& part : {fish.Tail(), fish.DorsalFin(), fish.Body()}) c.ForPolygon(part, paint);
  const PointF eye = fish.At(0.09f, -0.2f);
  c.Disc(eye.x, eye.y, 2.2f, 1, {40, 24, 8}, 1, kGilt);
}

void Ring(Canvas& c, const Light& light) {
  for (int y = int(kCy - kRadius - 2); y <= int(kCy + kRadius + 2); ++y)
    for (int x = int(kCx - kRadius - 2); x <= int(kCx + kRadius + 2); ++x) {
      const float px = float(x) + 0.5f - kCx, py = float(y) + 0.5f - kCy, d = std::hypot(px, py);
      const float cover = Clamp01(std::fmin(kRadius + 0.5f - d, d - (kRadius - 7) + 0.5f));
      if (cover <= 0) continue;
      // Brushed metal lit from the upper left, with a bevel.
      const float facing = 0.5f + 0.5f * std::cos(std::atan2(py, px) + 2.36f);
      const float bevel = 1 - std::fabs((d - (kRadius - 3.5f)) / 3.5f);
      const float lit = Clamp01(0.25f + 0.55f * facing + 0.3f * bevel + SweepAt(light, float(x), float(y)) * 0.7f);
      c.Blend(x, y, Gradient(std::initializer_list<Rgb>{{52, 62, 84}, {150, 162, 186}, {250, 252, 255}}, lit), cover,
              kSilver);
    }
}

// A four-pointed star of light on the ring.
void Glint(Canvas& c, float size) {
  if (size <= 0) return;
  const float gx = kCx - kRadius * 0.71f, gy = kCy - kRadius * 0.71f, reach = 26 * size;
  for (int y = int(gy - reach); y <= int(gy + reach); ++y)
    for (int x = int(gx - reach); x <= int(gx + reach); ++x) {
      const float dx = std::fabs(float(x) + 0.5f - gx), dy = std::fabs(float(y) + 0.5f - gy);
      const float ray = std::fmax(Clamp01(1 - dx / reach) * Clamp01(1 - dy / 1.6f),
                                  Clamp01(1 - dy / reach) * Clamp01(1 - dx / 1.6f));
      const float core = Clamp01(1 - std::hypot(dx, dy) / (5 * size));
      const float a = std::fmax(ray, core);
      if (a > 0.02f) c.Blend(x, y, {255, 255, 250}, a, kSilver);
    }
}

void Lettering(Canvas& c, const TextMask& name, const Light& light) {
  const int ox = int(kCx) - name.width / 2, oy = 292;
  for (int y = 0; y < name.height; ++y)
    for (int x = 0; x < name.width; ++x) {
      // A soft shadow below and to the right.
      float shadow = 0;
      for (int k = 1; k <= 3; ++k) shadow = std::fmax(shadow, name.At(x - k, y - k) * (1 - 0.25f * float(k)));
      c.Blend(ox + x, oy + y, {0, 0, 6}, shadow * 0.8f, kBackground);
    }
  const float top = float(name.baseline) - 54, bottom = float(name.baseline);
  for (int y = 0; y < name.height; ++y)
    for (int x = 0; x < name.width; ++x) {
      const float cover = name.At(x, y);
      if (cover <= 0) continue;
      const float t = Clamp01((float(y) - top) / (bottom - top));
      Rgb color = Gradient(std::initializer_list<Rgb>{{252, 252, 255}, {196, 204, 222}, {132, 142, 166}, {200, 208, 226}}, t);
      color = Mix(color, Rgb{255, 255, 255}, SweepAt(light, float(ox + x), float(oy + y)));
      c.Blend(ox + x, oy + y, color, cover, kSilver);
    }
  // A gold rule with a diamond under the name.
  const float ry = float(oy + name.baseline) + 24;
  for (int x = int(kCx) - 150; x <= int(kCx) + 150; ++x) {
    const float fade = Clamp01((150 - std::fabs(float(x) - kCx)) / 60);
    if (std::fabs(float(x) - kCx) > 9) c.Blend(x, int(ry), {214, 168, 70}, fade, kGilt);
  }
  const PointF diamond[] = {{kCx, ry - 5}, {kCx + 5, ry + 0.5f}, {kCx, ry + 6}, {kCx - 5, ry + 0.5f}};
  c.FillPolygon(diamond, {240, 200, 100}, 1, kGilt);
}

Canvas Render(const Canvas& background, const TextMask& name, const Light& light) {
  Canvas c = background;
  Emblem(c);
  Ring(c, light);
  LeapingFish(c, light);
  Glint(c, light.glint);
  Lettering(c, name, light);
  return c;
}

std::vector<Light> Timeline() {
  std::vector<Light> lights;
  for (int i = 0; i < kSweepFrames; ++i) lights.push_back({float(i) / (kSweepFrames - 1), 0});
  for (int i = 0; i < kGlintFrames; ++i) lights.push_back({-1, std::sin(3.14159f * float(i + 1) / (kGlintFrames + 1))});
  lights.push_back({});
  return lights;
}

}  // namespace

void AddLogoArt(DataSet& data) {
  TextMask name;
  if (!RenderTextMask("Garamond", 700, 86, "VANTOR", 16, 6, name)) {
    data.Fail("VANTOR.BMP: no serif face for the lettering (is fonts-ebgaramond installed?)");
    return;
  }
  Canvas background(kWidth, kHeight);
  Background(background);
  RenderedFrames rendered;
  rendered.base = Render(background, name, {});
  for (const Light& light : Timeline()) rendered.Add(Render(background, name, light));

  // The palette: the game's reserved and interface colours, the rest fitted to the picture.
  TBPalette palette = FishingPalette();
  const auto fit = [&](std::initializer_list<uint8_t> materials, const std::vector<int>& indices) {
    rendered.FitColors(materials, palette, indices);
  };
  using namespace palette_plan;
  const std::vector<int> dark = Indices({{kSky.first, kSky.count}, {kBank.first, kBank.count}});
  const std::vector<int> water = Indices({{kDeepWater.first, 16}, {kWater.first, kWater.count}});
  const std::vector<int> silver = Indices({{kFoliage.first, kFoliage.count}});
  const std::vector<int> gold = Indices({{kSkin.first, 16}, {kFish.first, kFish.count}});
  fit({kBackground, kNight}, dark);
  const TBPaletteEntry black{0, 0, 0, 0};
  palette.SetEntries(&black, dark.front(), 1);  // the darkest is the play window's black
  fit({kRiver}, water);
  fit({kSilver}, silver);
  fit({kGilt}, gold);

  CanvasQuantizer quantizer(palette, {{}, dark, dark, water, gold, silver}, 10);
  // The picture is table 1 of the animation; its frames' patches are table 2.
  PatchedAnimation anim(quantizer.Picture(rendered.base, {0, 0, kWidth, kHeight}), 1, 0, 2, 0);
  for (const auto& parts : rendered.frames) anim.AddFrame(parts, quantizer);

  AnimDesign design;
  design.width = kWidth;
  design.height = kHeight;
  design.frames = std::move(anim.Frames());
  design.sequences = {{0, 1}};
  design.tables = {{1, "VANTOR.BMP"}, {2, "vantor.tbb"}};
  std::string bmp, tbb, anm, error;
  if (!WriteBmp(anim.Base(), &palette, bmp) || !WriteTbb(anim.Patches(), &palette, tbb) || !WriteAnm(design, anm, error)) {
    data.Fail("VANTOR.ANM: " + (error.empty() ? std::string("the pictures cannot be written") : error));
    return;
  }
  data.AddResource("VANTOR.BMP", std::move(bmp));
  data.AddResource("vantor.tbb", std::move(tbb));
  data.AddResource("VANTOR.ANM", std::move(anm));
  data.AddResource("vantor.pal", WriteRiffPalette(palette));
}
