/*
 * Makes pictures by calculation: gradients, repeating noise and soft discs paint true colours and
 * a material number on a canvas, and CanvasQuantizer turns those into palette indices. Each
 * material has its own list of permitted indices, and an ordered dither hides the steps between
 * them. FitPaletteColors works the other way, choosing palette colours from samples by clustering.
 * Both judge closeness with the same weighted Distance. The noise depends only on position and
 * seed, so equal input gives equal pictures.
 */
#include "tools/data/art_canvas.h"

#include <limits>

#include "toolbox/core/tb_random.h"

namespace {

// Colour differences weighed roughly as the eye weighs them; blue counts more than usual
// because the gradients of sky and water are where banding shows first.
float Distance(Rgb a, Rgb b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Left squared: callers only compare distances, so the root is not needed.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}


// The remainder takes the sign of v, hence the second step: for -1 and period 8, -1 + 8 gives 7.
// The period must be positive.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Hash01 in two halves, so that noise can share the half of a lattice row.
uint32_t HashRow(int y, uint32_t seed) { return TBMix32(uint32_t(y) + seed * 0x85EBCA77U); }
// The top 24 bits are kept because a float holds them exactly; the result is at least 0 and stays
// below 1.
float HashColumn(int x, uint32_t row) { return float(TBMix32(uint32_t(x) * 0x9E3779B1U ^ row) >> 8) / float(1 << 24); }

// The 8 x 8 ordered-dither thresholds.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

}  // namespace

Rgb Gradient(std::span<const Rgb> stops, float t) {
  // There must be at least one stop. A single one is handled here because size() - 2 below would
  // wrap round.
  if (stops.size() == 1) return stops[0];
  const float p = Clamp01(t) * float(stops.size() - 1);
  // Held to the last pair so that t = 1 has a right-hand stop: with three stops p is 2, i is 1 and
  // the fraction 1 gives the last colour.
  const size_t i = std::min(size_t(p), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], p - float(i));
}

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The edges must differ. With edge0 above edge1 the ramp falls instead of rising.
float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float Hash01(int x, int y, uint32_t seed) { return HashColumn(x, HashRow(y, seed)); }

// Blends the hashed values of the four surrounding lattice points. The lattice is wrapped, so the
// pattern joins at its edges: with periodX 4, the cell from 3 to 4 blends columns 3 and 0.
float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  // Floor, not a plain cast, which would round towards zero: -0.25 belongs to cell -1 with a
  // fraction of 0.75.
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const float fx = x - float(xi), fy = y - float(yi);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  // The four corners are Hash01 of the wrapped lattice points; each row's part of the hash once.
  const int x0 = Wrap(xi, periodX), x1 = Wrap(xi + 1, periodX);
  const uint32_t row0 = HashRow(Wrap(yi, periodY), seed), row1 = HashRow(Wrap(yi + 1, periodY), seed);
  const float topLeft = HashColumn(x0, row0), bottomLeft = HashColumn(x0, row1);
  const float top = topLeft + (HashColumn(x1, row0) - topLeft) * sx;
  const float bottom = bottomLeft + (HashColumn(x1, row1) - bottomLeft) * sx;
  return top + (bottom - top) * sy;
}

float PeriodicFractal(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    // A seed of its own for each octave keeps the layers from repeating one pattern at different
    // sizes.
    sum += PeriodicNoise(x, y, periodX, periodY, seed + uint32_t(o) * 101) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    x *= 2;
    y *= 2;
    // The periods double along with the coordinates, so each finer layer still repeats over the
    // same distance as the first.
    periodX *= 2;
    periodY *= 2;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves, brings the result back to the range
  // of one layer. At least one octave is needed, or this is 0 / 0.
  return sum / weight;
}

void Canvas::Disc(float cx, float cy, float radius, float feather, Rgb c, float alpha, uint8_t material) {
  const int x0 = int(std::floor(cx - radius)), x1 = int(std::ceil(cx + radius));
  const int y0 = int(std::floor(cy - radius)), y1 = int(std::ceil(cy + radius));
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      // Measured from the pixel's centre, hence the halves.
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      // The soft edge lies inside the radius: with radius 10 and feather 4, cover is full up to
      // distance 6, a half at 8 and zero at 10.
      const float cover = feather > 0 ? Clamp01((radius - d) / feather) : (d <= radius ? 1.f : 0.f);
      Blend(x, y, c, cover * alpha, material);
    }
}

CanvasQuantizer::CanvasQuantizer(const TBPalette& palette, std::vector<std::vector<int>> candidates, float dither)
    : palette_(palette), candidates_(std::move(candidates)), dither_(dither), cache_(candidates_.size()) {}

uint8_t CanvasQuantizer::Index(int x, int y, Rgb c, uint8_t material) {
  if (material >= candidates_.size() || candidates_[material].empty()) return 0;
  // Runs from about -0.49 to 0.49 and averages zero over a tile, so dithering does not shift the
  // overall brightness.
  const float t = (float(kBayer[y & 7][x & 7]) + 0.5f) / 64.f - 0.5f;
  const auto channel = [&](float v) { return int(Clamp01((v + t * dither_) / 255.f) * 63.f + 0.5f); };
  const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
  std::vector<uint16_t>& cache = cache_[material];
  // One slot for each colour of 6 bits a channel, 64 x 64 x 64, set aside when a material is first
  // used.
  if (cache.empty()) cache.assign(size_t(1) << 18, 0);
  uint16_t& slot = cache[size_t(r) << 12 | size_t(g) << 6 | size_t(b)];
  // Zero means not worked out yet, so indices are stored plus one. Index 255 becomes 256, which is
  // why the slots have 16 bits.
  if (slot == 0) {
    // Matches the reduced colour, not c itself; otherwise the cached answer would depend on which
    // pixel came first.
    const Rgb want{float(r) * 255.f / 63.f, float(g) * 255.f / 63.f, float(b) * 255.f / 63.f};
    float best = std::numeric_limits<float>::max();
    int chosen = candidates_[material][0];
    for (int i : candidates_[material]) {
      const TBPaletteEntry& e = palette_.Entry(i);
      const float d = Distance(want, {float(e.red), float(e.green), float(e.blue)});
      if (d < best) {
        best = d;
        chosen = i;
      }
    }
    slot = uint16_t(chosen + 1);
  }
  return uint8_t(slot - 1);
}

// The origin shifts only the dither pattern, so pictures cut separately can continue it without a
// seam. Pixels of the area outside the canvas become 0.
BitmapPicture CanvasQuantizer::Picture(const Canvas& canvas, const TBRect& area, TBPoint origin) {
  BitmapPicture picture(area.w, area.h, 1);
  for (int y = 0; y < area.h; ++y) {
    uint8_t* row = picture.Row(y);
    for (int x = 0; x < area.w; ++x) {
      const int cx = area.x + x, cy = area.y + y;
      row[x] = canvas.Inside(cx, cy)
                   ? Index(origin.x + cx, origin.y + cy, canvas.Color(cx, cy), canvas.Material(cx, cy))
                   : 0;
    }
  }
  return picture;
}

void FitPaletteColors(std::span<const Rgb> samples, TBPalette& palette, std::span<const int> indices) {
  const int count = int(indices.size());
  if (count <= 0) return;
  // At most this many samples take part, evenly picked.
  constexpr size_t kMaxSamples = 20000;
  std::vector<Rgb> points;
  const size_t step = std::max<size_t>(1, samples.size() / kMaxSamples);
  for (size_t i = 0; i < samples.size(); i += step) points.push_back(samples[i]);
  // Without samples one default colour stands in, so the mean and the farthest-point search still
  // have a point to work on.
  if (points.empty()) points.push_back({});

  // Seeds: the mean, then each time the point farthest from every seed so far.
  std::vector<Rgb> centres;
  Rgb mean;
  for (const Rgb& p : points) mean = mean + p * (1.f / float(points.size()));
  centres.push_back(mean);
  std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
  while (int(centres.size()) < count) {
    size_t far = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      // Only the newest seed needs comparing, since nearest already holds the distance to the
      // closest of the earlier ones.
      nearest[i] = std::fmin(nearest[i], Distance(points[i], centres.back()));
      if (nearest[i] > nearest[far]) far = i;
    }
    // When all points coincide this adds the same colour again, so the list still reaches the
    // count asked for.
    centres.push_back(points[far]);
  }

  std::vector<int> owner(points.size());
  for (int round = 0; round < 12; ++round) {
    for (size_t i = 0; i < points.size(); ++i) {
      float best = std::numeric_limits<float>::max();
      for (size_t c = 0; c < centres.size(); ++c) {
        const float d = Distance(points[i], centres[c]);
        if (d < best) {
          best = d;
          owner[i] = int(c);
        }
      }
    }
    std::vector<Rgb> sums(centres.size());
    std::vector<int> counts(centres.size());
    for (size_t i = 0; i < points.size(); ++i) {
      sums[size_t(owner[i])] = sums[size_t(owner[i])] + points[i];
      ++counts[size_t(owner[i])];
    }
    for (size_t c = 0; c < centres.size(); ++c) {
      // A centre that owns no points stays where it was, which also avoids dividing by zero.
      if (counts[c]) centres[c] = sums[c] * (1.f / float(counts[c]));
    }
  }
  // Dark to light, so ranges read like ramps.
  std::sort(centres.begin(), centres.end(),
            [](Rgb a, Rgb b) { return a.r * 3 + a.g * 6 + a.b < b.r * 3 + b.g * 6 + b.b; });
  for (size_t i = 0; i < centres.size(); ++i) {
    // Clamped before the conversion, since a value outside 0 to 255 would wrap round in a byte.
    const auto byte = [](float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.f), 255.f))); };
    const TBPaletteEntry entry{byte(centres[i].r), byte(centres[i].g), byte(centres[i].b), 0};
    // The darkest colour goes to indices[0]. Entries are set one by one because the indices need
    // not be consecutive.
    palette.SetEntries(&entry, indices[i], 1);
  }
}

// Expands ranges in the order given: {10, 3} and {40, 2} become 10, 11, 12, 40, 41. Overlapping
// ranges give duplicates.
std::vector<int> Indices(std::initializer_list<std::pair<int, int>> firstAndCount) {
  std::vector<int> indices;
  for (const auto& [first, count] : firstAndCount)
    for (int i = 0; i < count; ++i) indices.push_back(first + i);
  return indices;
}
