// "tile.tbb": the main window's background, dark wooden planks that join seamlessly on every
// side. It is drawn in interface colours only, which no palette of the game changes, so the
// background looks the same whatever picture the play window shows.
#include <cmath>

#include "tools/data/art_canvas.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"

namespace {

constexpr int kWidth = 256, kHeight = 128;
constexpr int kPlank = 32;  // four planks a tile

Rgb Wood(int x, int y) {
  const int plank = y / kPlank, within = y % kPlank;
  // Each plank its own shade and grain; the grain repeats across the tile so the edges meet.
  const uint32_t seed = uint32_t(plank) * 17 + 3;
  const float shade = 0.8f + 0.35f * Hash01(plank, 0, 5);
  const float fx = float(x) / kWidth * 6, fy = float(within) / kPlank * 2;
  const float warp = PeriodicFractal(fx, fy, 6, 2, 3, seed);
  const float grain = 0.5f + 0.5f * std::sin(float(within) * 0.8f + warp * 7 + PeriodicFractal(fx * 2, fy, 12, 2, 2, seed + 9) * 3);
  const float fine = PeriodicFractal(float(x) / 8, float(within) / 2, kWidth / 8, kPlank / 2, 2, seed + 11);
  float light = shade * (0.3f + 0.16f * grain + 0.16f * fine);
  // A knot on some planks, where the grain darkens.
  if (Hash01(plank, 1, 5) < 0.6f) {
    const float kx = Hash01(plank, 2, 5) * kWidth, ky = 8 + Hash01(plank, 3, 5) * (kPlank - 16);
    float dx = std::fabs(float(x) - kx);
    dx = std::fmin(dx, kWidth - dx);
    const float d = std::hypot(dx / 1.6f, float(within) - ky);
    light *= 1 - 0.45f * std::exp(-d * d / 10) - 0.15f * std::exp(-d / 9) * (0.5f + 0.5f * std::sin(d * 1.8f));
  }
  // The seam at the top of each plank and the butt joints where boards meet.
  const int joint = int(Hash01(plank, 4, 5) * kWidth / 2), second = joint + kWidth / 2 - 20 + int(Hash01(plank, 6, 5) * 40);
  const bool atJoint = x == joint || x == second, afterJoint = x == joint + 1 || x == (second + 1) % kWidth;
  if (within == 0 || atJoint) light = 0.04f;
  else if (within == 1 || afterJoint) light *= 1.3f;
  else if (within == kPlank - 1) light *= 0.7f;
  light = Clamp01(light);
  return Gradient(std::initializer_list<Rgb>{{14, 10, 8}, {46, 28, 14}, {84, 52, 26}, {130, 86, 46}}, light);
}

}  // namespace

void AddTileArt(DataSet& data) {
  const TBPalette palette = FishingPalette();
  Canvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      canvas.Color(x, y) = Wood(x, y);
      canvas.Material(x, y) = 1;
    }
  using namespace palette_plan;
  CanvasQuantizer quantizer(palette, {{}, Indices({{kInterface.first, kInterface.count}})}, 9);
  const BitmapPicture tile = quantizer.Picture(canvas, {0, 0, kWidth, kHeight});
  std::string tbb;
  if (!WriteTbb(std::span(&tile, 1), &palette, tbb)) {
    data.Fail("tile.tbb: the picture cannot be written");
    return;
  }
  data.AddResource("tile.tbb", std::move(tbb));
}
