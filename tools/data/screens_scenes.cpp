/*
 * Paints two full-size pictures pixel by pixel, storing a colour and a material for each pixel.
 * ValleyScene picks a palette by time of day, lays down sky, hills, trees and river in one pass,
 * then paints the meadow, boulders, framing tree and grass over them. The ridges, trees and river
 * course come from functions that take no palette, so day and dusk show the same valley. MapTable
 * paints planks, then a parchment panel, then the drawn map and its compass on the panel.
 */
#include "tools/data/screens_scenes.h"

#include <cmath>
#include <span>
#include <vector>

namespace screens {
namespace {

// The row where land meets sky. Rows grow downward, so ridges and tree tops subtract from it,
// while the river and meadow measure their distance to the viewer as rows below it.
constexpr float kHorizon = 214;

float Noise(float x, float y, int octaves, uint32_t seed) { return PeriodicFractal(x, y, 64, 64, octaves, seed); }

// The colours of a time of day.
struct Light {
  Rgb sky_top, sky_horizon, cloud_lit, cloud_shade;
  Rgb far_hills, near_hills, trees, trees_lit;
  Rgb meadow_dark, meadow_light, gravel;
  Rgb water_deep;
  // The largest share of sky_horizon mixed into distant land: the far hills reach all of it at
  // their foot, the near hills take half, and the meadow loses it toward the viewer.
  float haze;
  // Stands for dusk in general, not just for stars: it also changes the sky's gradient, removes
  // the flowers and dims the boulders and the framing tree's trunk.
  bool stars;
};

// Both lists are positional and follow the field order of Light, so a field added or moved there
// must be added or moved in both. A value other than kDay gets the dusk palette.
Light LightOf(Daylight daylight) {
  if (daylight == Daylight::kDay) {
    return {{52, 104, 186}, {186, 212, 232}, {252, 252, 250}, {150, 164, 190}, {112, 138, 172}, {70, 104, 96},
            {22, 50, 34},   {52, 92, 56},    {58, 96, 34},    {132, 170, 72},  {176, 160, 120}, {26, 70, 92},
            0.35f,          false};
  }
  return {{18, 20, 58},  {246, 150, 96}, {250, 176, 150}, {92, 62, 104}, {96, 64, 112}, {52, 38, 70},
          {14, 12, 22},  {40, 30, 44},   {14, 18, 18},    {46, 48, 36},  {80, 66, 66},  {20, 22, 48},
          0.3f,          true};
}

float FarRidge(float x) {
  // Peaks rising from a long ridge, higher to the left.
  const float peaks = std::fabs(std::sin(x / 97 + 1.3f)) * 26 + std::fabs(std::sin(x / 41 + 0.4f)) * 9;
  // Subtracting raises the crest. The peaks keep their full height at x = 0 and shrink to 0.6 of
  // it at the right edge. They add at most 26 + 9 = 35 rows, so before the noise the crest lies
  // between rows 135 and 170.
  return kHorizon - 44 - peaks * (0.6f + 0.4f * (1 - x / kWidth)) - 12 * Noise(x / 120, 1.5f, 3, 201);
}
float NearRidge(float x) { return kHorizon - 16 - 14 * Noise(x / 90, 4.5f, 3, 203); }

// The top of the conifers standing along the far bank; kHorizon where there are none.
float TreeTops(float x) {
  constexpr float kSpacing = 6;
  float top = kHorizon;
  // One tree may stand in each slot of 6 pixels. Trees outside this window are at least 30 pixels
  // away, while the tallest, about 43 rows with noise up to 1, has sides reaching only some 14
  // pixels.
  const int nearest = int(x / kSpacing);
  for (int i = nearest - 5; i <= nearest + 5; ++i) {
    if (Hash01(i, 0, 211) < 0.18f) continue;  // gaps
    const float tx = float(i) * kSpacing + Hash01(i, 1, 211) * kSpacing;
    const float height = 12 + 26 * Hash01(i, 2, 211) * (0.6f + 0.6f * Noise(tx / 80, 2.5f, 2, 213));
    const float spread = std::fabs(x - tx);
    // The remainder by 5 is a sawtooth along each side of the tree, which cuts the slope into
    // tiers of branches.
    const float tier = std::fmod(height - spread * 3 + Hash01(i, 3, 211) * 5, 5.f);
    // The outline drops 3 rows for each pixel away from the trunk. The smallest row is the highest
    // point, so overlapping trees merge into one skyline, and a tree out of reach leaves top at
    // kHorizon.
    top = std::fmin(top, kHorizon + 2 - height + spread * 3 + tier * 0.6f);
  }
  return top;
}

// The river's course, centre and half width at a row below the horizon.
float RiverCentre(float y) {
  const float d = y - kHorizon;
  // The sine makes the bends and the last term drifts the river left as it comes nearer. At the
  // horizon d is 0 and the centre is near column 327.
  return 300 + 70 * std::sin(d / 80 + 0.4f) - d * 0.2f;
}
// Widens by 0.8 pixels a row for perspective: 14 at the horizon, 94 a hundred rows below it.
float RiverHalfWidth(float y) { return 14 + (y - kHorizon) * 0.8f; }

// WaterColor calls this as well, for the mirrored row, so the river's reflection follows any
// change made to the sky here.
Rgb SkyColor(const Light& light, float x, float y) {
  // The dusk's afterglow reaches higher up the sky than the day's haze.
  Rgb c = Mix(light.sky_top, light.sky_horizon, std::pow(Clamp01(y / kHorizon), light.stars ? 1.1f : 1.6f));
  // Keeps the clouds in a band around row 80. At rows 35 and 125 the exponent is -1 and the
  // density falls to about 0.37 of its value.
  const float band = std::exp(-std::pow((y - 80) / 45, 2));
  const float n = Noise(x / 150, y / 55, 5, 221);
  const float density = SmoothStep(0.5f, 0.7f, n) * band;
  if (density > 0) {
    const float below = Clamp01((Noise(x / 150, (y + 6) / 55, 5, 221) - n) * 7 + 0.5f);
    c = Mix(c, Mix(light.cloud_lit, light.cloud_shade, below), density);
  }
  // With an evenly spread hash about 0.35% of the pixels pass. The weight sinks to 0 at row 120,
  // so the cut-off there leaves no visible edge.
  if (light.stars && y < 120 && Hash01(int(x), int(y), 223) > 0.9965f) {
    c = Mix(c, Rgb{255, 250, 230}, 0.9f * (1 - y / 120));
  }
  return c;
}

// Expects a row at or below the horizon, where near runs from 0 at the far shore to 1 at the
// bottom. The ripples are mixed in last so that they lie over the reflections and the dark edges.
Rgb WaterColor(const Light& light, float x, float y) {
  const float d = y - kHorizon, near = Clamp01(d / (kHeight - kHorizon));
  // With noise from 0 to 1 the reflection shifts sideways by up to 1 pixel at the far shore and up
  // to 9 at the bottom.
  const float wobble = (Noise(x / 40, d / (2 + 8 * near), 3, 231) - 0.5f) * (2 + 16 * near);
  // Each row down the river looks 1.4 rows further up the sky: 50 rows below the horizon reads row
  // 214 - 70 - 4 = 140. From 150 rows on the top row of the sky is used.
  const Rgb sky = SkyColor(light, x + wobble, std::fmax(kHorizon - d * 1.4f - 4, 0.f));
  Rgb c = Mix(sky * 0.85f, light.water_deep, 0.2f + 0.55f * near);
  // The far bank's trees mirrored near the far shore, and the banks darkening the edges.
  const float edge = std::fabs(x - RiverCentre(y)) / RiverHalfWidth(y);
  c = Mix(c, light.trees * 1.2f, Clamp01(1 - d / 18) * 0.6f + SmoothStep(0.75f, 1.0f, edge) * 0.35f);
  // Ripples catching the light, longer toward the viewer.
  const float streak = SmoothStep(0.62f, 0.8f, Noise(x / (16 + 90 * near), d / (1 + 4 * near), 3, 233));
  c = Mix(c, sky * 1.15f + Rgb{20, 20, 20}, streak * 0.55f);
  return c;
}

// The tree tops of every column of pixels.
std::vector<float> TreeTopsOfColumns() {
  // Worked out once per column, since TreeTops tries eleven slots per call and both the first pass
  // and Meadow need the result for many rows.
  std::vector<float> tops(kWidth);
  for (int x = 0; x < kWidth; ++x) tops[size_t(x)] = TreeTops(float(x) + 0.5f);
  return tops;
}

// The first pass marks all ground beside the river as trees, because the tree tops never lie below
// kHorizon. This repaints that ground as meadow and gives it the material kBank.
void Meadow(Canvas& c, const Light& light, const std::vector<float>& tree_tops) {
  for (int y = int(kHorizon) - 2; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      if (fy < tree_tops[size_t(x)] || fy < kHorizon) continue;
      // Pixels from the water's edge, negative in the river. It is the counterpart of the river
      // test in ValleyScene, so changing one without the other would leave tree colour between
      // water and grass or let grass cover water.
      const float from_water = std::fabs(fx - RiverCentre(fy)) - RiverHalfWidth(fy);
      if (from_water < 0) continue;
      const float depth = Clamp01((fy - kHorizon) / (kHeight - kHorizon));
      // Dividing by a scale that grows with depth stretches the pattern toward the viewer, from 3
      // pixels per noise unit at the horizon to 13 at the bottom.
      const float grass = Noise(fx / (3 + 10 * depth), fy / (1.5f + 5 * depth), 3, 241);
      const float patches = Noise(fx / (30 + 90 * depth), fy / (8 + 30 * depth), 4, 245);
      Rgb color = Mix(light.meadow_dark, light.meadow_light, 0.15f + 0.45f * grass + 0.4f * patches);
      // Flowers scattered in the near grass.
      if (!light.stars && depth > 0.3f && Hash01(x, y, 247) > 0.996f) color = Mix(color, Rgb{250, 236, 150}, 0.8f);
      // A strip of gravel at the water, wider toward the viewer.
      const float gravel = 3 + 24 * depth;
      if (from_water < gravel) {
        const float stone = Noise(fx / 3, fy / 2, 2, 243);
        color = Mix(light.gravel * (0.7f + 0.5f * stone), color, SmoothStep(gravel * 0.6f, gravel, from_water));
      }
      // The square makes the haze fade fast: halfway down only a quarter of it is left.
      color = Mix(color, light.sky_horizon, light.haze * (1 - depth) * (1 - depth));
      c.Color(x, y) = color;
      c.Material(x, y) = kBank;
    }
}

// The foam is painted before its stone, so the stone covers the inner part. Foam goes only on
// pixels already marked kRiver, so a boulder standing on the bank gets none.
void Boulders(Canvas& c, const Light& light) {
  struct Stone {
    float x, y, r;
  };
  const Stone stones[] = {{210, 396, 16}, {238, 408, 9}, {420, 352, 11}, {372, 446, 20}, {170, 300, 6}};
  for (const Stone& s : stones) {
    // Broken foam where the current meets its foot, trailing downstream.
    for (int y = int(s.y - s.r * 0.2f); y <= int(s.y + s.r * 1.4f); ++y)
      for (int x = int(s.x - s.r * 1.6f); x <= int(s.x + s.r * 1.6f); ++x) {
        if (!c.Inside(x, y) || c.Material(x, y) != kRiver) continue;
        const float dx = (float(x) + 0.5f - s.x) / (s.r * 1.5f), dy = (float(y) + 0.5f - s.y - s.r * 0.2f) / (s.r * 0.9f);
        // A ring that is strongest at 0.75 of the ellipse's radius and gone a third of a radius to
        // either side, at about 0.42 and 1.08.
        const float ring = Clamp01(1 - std::fabs(std::hypot(dx, dy) - 0.75f) * 3);
        const float broken = SmoothStep(0.45f, 0.7f, Noise(float(x) / 3, float(y) / 1.5f, 2, 253));
        c.Blend(x, y, Mix(light.sky_horizon, Rgb{250, 252, 255}, 0.7f), ring * broken * 0.9f, kRiver);
      }
    for (int y = int(s.y - s.r) - 1; y <= int(s.y + s.r * 0.5f) + 1; ++y)
      for (int x = int(s.x - s.r) - 1; x <= int(s.x + s.r) + 1; ++x) {
        const float dx = (float(x) + 0.5f - s.x) / s.r, dy = (float(y) + 0.5f - s.y) / (s.r * 0.75f);
        const float d = std::hypot(dx, dy);
        // Cutting the ellipse at dy = 0.6 gives the stone a flat foot.
        if (d > 1 || dy > 0.6f) continue;
        // dx + dy is smallest at the upper left, so that side comes out brightest.
        const float lit = Clamp01(0.55f - 0.45f * (dx + dy) + 0.2f * Noise(float(x) / 3, float(y) / 3, 2, 251));
        // (1 - d) * r is roughly the distance to the rim in pixels, so the cover fades out over
        // the last pixel and the edge is smooth.
        c.Blend(x, y, Mix(Rgb{34, 32, 30}, Rgb{170, 164, 150}, lit) * (light.stars ? 0.55f : 1.f),
                Clamp01((1 - d) * s.r), kBank);
      }
  }
}

// A broad tree at the right edge that frames the view: a trunk and a crown of leafy clumps lit
// from the upper left.
void FramingTree(Canvas& c, const Light& light) {
  const PointF trunk[] = {{592, 482}, {600, 300}, {596, 230}, {612, 230}, {620, 300}, {640, 482}};
  c.ForPolygon(trunk, [&](int x, int y, float cover) {
    const float bark = Noise(float(x) / 3, float(y) / 12, 3, 291);
    c.Blend(x, y, Mix(Rgb{30, 22, 16}, Rgb{96, 78, 60}, bark * Clamp01((float(x) - 592) / 40)) * (light.stars ? 0.5f : 1.f),
            cover, kTrees);
  });
  for (int k = 0; k < 26; ++k) {
    const float cx = 560 + Hash01(k, 1, 293) * 110, cy = 40 + Hash01(k, 2, 293) * 220;
    const float r = 22 + 26 * Hash01(k, 3, 293);
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        // Clump centres reach x = 670, so part of the crown can fall outside the canvas and has to
        // be skipped.
        if (!c.Inside(x, y)) continue;
        const float dx = (float(x) - cx) / r, dy = (float(y) - cy) / r;
        const float edge = Noise(float(x) / 5, float(y) / 5, 3, 295) * 0.45f;
        // Noise added to the distance eats into the circle unevenly, which gives the clump a
        // ragged, leafy rim.
        const float d = std::hypot(dx, dy) + edge;
        if (d > 1) continue;
        const float lit = Clamp01(0.6f - 0.5f * (dx + dy) + 0.5f * Noise(float(x) / 4, float(y) / 4, 2, 297) - 0.3f);
        c.Blend(x, y, Mix(light.trees * 0.8f, light.trees_lit * 1.6f, lit), Clamp01((1 - d) * 6), kTrees);
      }
  }
}

void GrassTufts(Canvas& c, const Light& light) {
  // Blades along the bottom corners, dark against the meadow.
  for (int i = 0; i < 70; ++i) {
    // Even blades go to the left corner and odd ones to the right, 35 each.
    const bool left = i % 2 == 0;
    const float bx = left ? Hash01(i, 1, 261) * 140 : kWidth - Hash01(i, 1, 261) * 150;
    // Rooted two rows below the picture, so the blades' flat bases stay out of sight.
    const float by = kHeight + 2;
    const float height = 26 + 50 * Hash01(i, 2, 261);
    const float lean = (Hash01(i, 3, 261) - 0.5f) * 30;
    const PointF blade[] = {{bx - 1.6f, by}, {bx + lean, by - height}, {bx + 1.6f, by}};
    c.FillPolygon(blade, Mix(light.meadow_dark * 0.6f, light.meadow_light, 0.4f * Hash01(i, 4, 261)), 1, kReeds);
  }
}

// The river on the map: a winding band with its tributaries, in the shape of a line drawn.
float MapRiverDistance(float x, float y) {
  const float centre = 190 + 60 * std::sin(y / 70) + 20 * std::sin(y / 23 + 1);
  // Signed and measured along the row: negative inside the river, positive outside. The half width
  // starts at 2 and gains a pixel every 120 rows.
  float d = std::fabs(x - centre) - (2 + y / 120);
  // The tributary starts at x = 90 on row 140 and heads right by 0.9 pixels a row, with a sine
  // bend added below.
  const float branch = 90 + (y - 140) * 0.9f;
  const float branch_x = branch - 40 * std::sin((y - 140) / 40);
  // The tributary comes in from the left and ends where it meets the river.
  if (y > 140 && branch_x < centre) d = std::fmin(d, std::fabs(x - branch_x) - 1.5f);
  return d;
}

}  // namespace

Canvas ValleyScene(Daylight daylight) {
  const Light light = LightOf(daylight);
  const std::vector<float> tree_tops = TreeTopsOfColumns();
  Canvas c(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      Rgb color;
      uint8_t material = kSky;
      // The branches run from front to back, water, trees, near hills, far hills, sky, and the
      // first match hides what lies behind it. Reordering them would let a ridge cover the trees.
      if (fy >= kHorizon && std::fabs(fx - RiverCentre(fy)) < RiverHalfWidth(fy)) {
        color = WaterColor(light, fx, fy);
        material = kRiver;
      } else if (fy >= tree_tops[size_t(x)]) {
        const float lit = Clamp01(Noise(fx / 4, fy / 6, 2, 271) * 1.4f - 0.3f);
        color = Mix(light.trees, light.trees_lit, lit * 0.7f);
        material = kTrees;
      } else if (fy >= NearRidge(fx)) {
        color = Mix(light.near_hills, light.sky_horizon, light.haze * 0.5f);
        color = Mix(color, light.trees, Noise(fx / 9, fy / 5, 3, 273) * 0.35f);
        material = kHills;
      } else if (fy >= FarRidge(fx)) {
        // Counts down from the crest: 0 at the top, 1 thirty rows lower, where the haze is full.
        // Snow ends at 0.25, which is 7.5 rows below the crest.
        const float height = (fy - FarRidge(fx)) / 30;
        color = Mix(light.far_hills, light.sky_horizon, light.haze * Clamp01(height));
        // Snow on the highest tops.
        if (FarRidge(fx) < kHorizon - 70 && height < 0.25f) {
          color = Mix(color, Mix(Rgb{244, 246, 250}, light.cloud_lit, 0.5f), 0.7f * (1 - height * 4));
        }
        material = kHills;
      } else {
        color = SkyColor(light, fx, fy);
      }
      c.Color(x, y) = color;
      c.Material(x, y) = material;
    }
  // Meadow chooses its pixels by position, not by material, so it has to come before Boulders or
  // it would paint over the stones on the bank. The tree and the grass stand nearest the viewer
  // and go on last.
  Meadow(c, light, tree_tops);
  Boulders(c, light);
  FramingTree(c, light);
  GrassTufts(c, light);
  return c;
}

Canvas MapTable() {
  Canvas c(kWidth, kHeight);
  // Dark planks running across.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int board = y / 48;
      // The step of 7 per board moves each plank to a separate stretch of noise, as one plank
      // spans less than 5 units, so the grain breaks at the joints.
      const float grain = Noise(float(x) / 90, float(y % 48) / 10 + float(board) * 7, 3, 281);
      Rgb wood = Mix(Rgb{36, 20, 10}, Rgb{104, 64, 32}, 0.35f + 0.45f * grain);
      if (y % 48 == 0) wood = {12, 8, 4};
      c.Color(x, y) = wood;
      c.Material(x, y) = kWood;
    }
  // The map: parchment with a drawn river, its banks' forests and a compass.
  const TBRect map{24, 64, 348, 346};
  DrawPanel(c, map);
  for (int y = map.y; y < map.Bottom(); ++y)
    for (int x = map.x; x < map.Right(); ++x) {
      const float fx = float(x - map.x) + 0.5f, fy = float(y - map.y) + 0.5f;
      const float d = MapRiverDistance(fx, fy);
      if (d < 1.5f) {
        // Below 0 is water, in blue and marked kRiver. From 0 to 1.5 is a darker bank line that
        // fades out and stays kPaper.
        const Rgb ink = d < 0 ? Rgb{60, 110, 150} : Rgb{40, 60, 80};
        c.Blend(x, y, ink, Clamp01(1.5f - d), d < 0 ? kRiver : kPaper);
      } else if (d > 10 && d < 60 && Hash01(x / 9, y / 9, 283) > 0.82f && (x % 9) == 4 && (y % 9) == 6) {
        // A small tree sign.
        const float tx = float(x), ty = float(y);
        // The two remainder tests pick a single pixel in each 9 by 9 cell, so a sign is drawn once
        // per cell and not once for each of its pixels.
        const PointF tree[] = {{tx - 3, ty + 4}, {tx, ty - 4}, {tx + 3, ty + 4}};
        c.FillPolygon(tree, {58, 84, 52}, 0.9f, kPaper);
      }
    }
  // The compass rose.
  const float cx = float(map.Right()) - 40, cy = float(map.y) + 44;
  for (int k = 0; k < 4; ++k) {
    const float a = float(k) * 3.14159265f / 2;
    const PointF point[] = {{cx + std::cos(a) * 22, cy + std::sin(a) * 22},
                            {cx + std::cos(a + 0.6f) * 6, cy + std::sin(a + 0.6f) * 6},
                            {cx, cy},
                            {cx + std::cos(a - 0.6f) * 6, cy + std::sin(a - 0.6f) * 6}};
    // At k = 3 the angle is three quarters of a turn and its sine is -1, which points up the
    // picture, so the red point is the upper one.
    c.FillPolygon(point, k == 3 ? Rgb{150, 40, 30} : Rgb{60, 44, 30}, 0.9f, kPaper);
  }
  return c;
}

}  // namespace screens
