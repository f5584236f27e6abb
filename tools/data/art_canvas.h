// Pictures drawn in code: a true-colour canvas in which every pixel also records what it shows
// (sky, water, leaf ...), and the step that turns it into palette indices. The material decides
// which palette entries a pixel may take, so water is drawn with water colours only and nothing
// else takes them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_palette.h"
#include "tools/data/bitmap_writer.h"

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r / 255.f, a.g * b.g / 255.f, a.b * b.b / 255.f}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }

struct PointF {
  float x = 0, y = 0;
};
// Colours along evenly spaced stops, t from 0 to 1.
Rgb Gradient(std::span<const Rgb> stops, float t);

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);

// Tileable value noise: period cells across each axis, values 0 to 1; fractal sums of octaves.
float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed);
float PeriodicFractal(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
// A small deterministic hash for scattering details, 0 to 1.
float Hash01(int x, int y, uint32_t seed);

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), color_(size_t(width) * height), what_(color_.size()) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgb& Color(int x, int y) { return color_[size_t(y) * width_ + x]; }
  const Rgb& Color(int x, int y) const { return color_[size_t(y) * width_ + x]; }
  uint8_t& Material(int x, int y) { return what_[size_t(y) * width_ + x]; }
  uint8_t Material(int x, int y) const { return what_[size_t(y) * width_ + x]; }

  // Covers the pixel with the colour by alpha (0 to 1); the pixel shows the material once the
  // cover is at least half.
  void Blend(int x, int y, Rgb c, float alpha, uint8_t material) {
    if (!Inside(x, y) || alpha <= 0) return;
    alpha = alpha > 1 ? 1 : alpha;
    Rgb& p = Color(x, y);
    p = Mix(p, c, alpha);
    if (alpha >= 0.5f) Material(x, y) = material;
  }
  // The cover (0 to 1) of every pixel by a polygon (even-odd rule), 4 rows of samples a pixel
  // row with exact spans along them; calls paint(x, y, cover) for each touched pixel.
  template <class Paint>
  void ForPolygon(std::span<const PointF> points, Paint paint) const;
  void FillPolygon(std::span<const PointF> points, Rgb c, float alpha, uint8_t material) {
    ForPolygon(points, [&](int x, int y, float cover) { Blend(x, y, c, cover * alpha, material); });
  }
  // A soft disc: full inside radius - feather, fading to nothing at radius.
  void Disc(float cx, float cy, float radius, float feather, Rgb c, float alpha, uint8_t material);

 private:
  int width_, height_;
  std::vector<Rgb> color_;
  std::vector<uint8_t> what_;
};

template <class Paint>
void Canvas::ForPolygon(std::span<const PointF> points, Paint paint) const {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const PointF& p : points) {
    top = std::fmin(top, p.y);
    bottom = std::fmax(bottom, p.y);
  }
  const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(height_ - 1, int(std::ceil(bottom)));
  constexpr int kRows = 4;
  std::vector<float> cover(size_t(width_) + 2);
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(cover.begin(), cover.end(), 0.f);
    int lo = width_, hi = -1;
    for (int s = 0; s < kRows; ++s) {
      const float sy = float(y) + (float(s) + 0.5f) / kRows;
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        const PointF& a = points[i];
        const PointF& b = points[(i + 1) % points.size()];
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float l = std::fmax(crossings[i], 0.f), r = std::fmin(crossings[i + 1], float(width_));
        if (r <= l) continue;
        const int xl = int(l), xr = std::min(int(r), width_ - 1);
        lo = std::min(lo, xl);
        hi = std::max(hi, xr);
        for (int x = xl; x <= xr; ++x) {
          const float covered = std::fmin(r, float(x + 1)) - std::fmax(l, float(x));
          if (covered > 0) cover[size_t(x)] += covered / kRows;
        }
      }
    }
    for (int x = lo; x <= hi; ++x) {
      if (cover[size_t(x)] > 0) paint(x, y, std::fmin(cover[size_t(x)], 1.f));
    }
  }
}

// Turns canvases into palette indices: each material may take only its own entries, and an
// ordered dither spreads the error so gradients stay smooth in few colours.
class CanvasQuantizer {
 public:
  // candidates[m] are the entries material m may take; a material with none stays index 0
  // (transparent in sprites).
  CanvasQuantizer(const TBPalette& palette, std::vector<std::vector<int>> candidates, float dither);
  uint8_t Index(int x, int y, Rgb c, uint8_t material);
  // The area of the canvas as a picture; the canvas lies at origin in the whole picture, which
  // is where the dither pattern is taken from.
  BitmapPicture Picture(const Canvas& canvas, const TBRect& area, TBPoint origin = {});

 private:
  const TBPalette& palette_;
  std::vector<std::vector<int>> candidates_;
  float dither_;
  // Nearest entry by material and colour at 6 bits a channel, filled as asked for (0 = not yet).
  std::vector<std::vector<uint16_t>> cache_;
};

// The palette entries at the indices, chosen for the samples: deterministic k-means with seeds
// spread by farthest point, stored dark to light.
void FitPaletteColors(std::span<const Rgb> samples, TBPalette& palette, std::span<const int> indices);

// The indices of ranges of entries, one after the other.
std::vector<int> Indices(std::initializer_list<std::pair<int, int>> firstAndCount);
