#include "tools/data/whitecaps.h"

#include <cmath>
#include <vector>

#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"
#include "world/whitecaps.h"

namespace rivers {
namespace {

enum Material : uint8_t { kNothing, kWaterMaterial, kFoamMaterial };

constexpr float kPi = 3.14159265f;
constexpr int kSize = kWhitecapFrameSize;

// How bright the foam is under each sky (clear, partly cloudy, overcast).
constexpr float kSkyLight[3] = {1.0f, 0.85f, 0.65f};

// The frame's life: the crest rises, breaks white, then falls apart into specks.
float Rise(int frame) { return std::fmin(1.f, float(frame + 1) / 3.f); }
float Fade(int frame) { return frame < 3 ? 1.f : 1.f - float(frame - 2) / 4.f; }

// A crest across the wind: a dark trough on the windward side and a band of foam on the lee side,
// longer and thicker in a stronger wind.
Canvas CrestFrame(int sky, int strength, int direction, int frame) {
  Canvas c(kSize, kSize);
  const float angle = float(direction) * kPi / 4;
  const float ux = std::cos(angle), uy = std::sin(angle);  // downwind
  const float half = 5.f + 3.f * float(strength), thick = 1.5f + 0.7f * float(strength);
  const float light = kSkyLight[sky], rise = Rise(frame), fade = Fade(frame);
  const uint32_t seed = uint32_t(sky * 100 + strength * 10 + direction);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = float(x) + 0.5f - kSize / 2.f, dy = float(y) + 0.5f - kSize / 2.f;
      const float along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
      const float bend = along + 0.04f * across * across;  // the crest's ends trail upwind
      const float reach = half * rise;
      if (std::fabs(across) > reach) continue;
      const float grain = PeriodicFractal(float(x) / 2, float(y) / 2 + float(frame) * 2.f, 12, 12, 2, seed);
      const float taper = 1.f - std::fabs(across) / (reach + 0.01f);
      if (bend < 0 && bend > -thick - 1) {
        c.Color(x, y) = Mix(Rgb{24, 62, 76}, Rgb{50, 96, 108}, grain);
        c.Material(x, y) = kWaterMaterial;
      } else if (bend >= 0 && bend < thick * taper + 0.5f && grain * fade > 0.35f) {
        c.Color(x, y) = Mix(Rgb{150, 184, 192}, Rgb{250, 252, 255}, std::fmin(1.f, light * (0.5f + grain) * fade));
        c.Material(x, y) = kFoamMaterial;
      }
    }
  return c;
}

// A ring spreading where a drop struck, fading as it grows.
Canvas RaindropFrame(int frame) {
  Canvas c(kSize, kSize);
  const float radius = 1.f + 1.6f * float(frame);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(float(x) + 0.5f - kSize / 2.f, float(y) + 0.5f - kSize / 2.f);
      if (std::fabs(d - radius) > 0.6f) continue;
      const float light = 1.f - float(frame) / kWhitecapFrames;
      c.Color(x, y) = Mix(Rgb{60, 110, 122}, Rgb{190, 214, 220}, light);
      c.Material(x, y) = light > 0.5f ? kFoamMaterial : kWaterMaterial;
    }
  return c;
}

}  // namespace

bool AddWhitecaps(DataSet& data) {
  using namespace palette_plan;
  const TBPalette palette = FishingPalette();
  CanvasQuantizer quantizer(palette,
                            {{},
                             Indices({{kDeepWater.first, kDeepWater.count}, {kWater.first, kWater.count}}),
                             Indices({{kGlint.first, kGlint.count}})},
                            0);
  AnimDesign design;
  design.width = design.height = kSize;
  design.tables = {{1, kWhitecapTable}};
  std::vector<BitmapPicture> table;
  for (int s = 0; s < kWhitecapSequences; ++s) {
    design.sequences.push_back({int(design.frames.size()), s + 1});
    for (int f = 0; f < kWhitecapFrames; ++f) {
      const Canvas frame = s == kRaindropSequence ? RaindropFrame(f) : CrestFrame(s / 24, (s / 8) % 3, s % 8, f);
      design.frames.push_back(AnimFrame({0, 0, kSize, kSize}).Bitmap(1, int(table.size()), 0, 0));
      table.push_back(quantizer.Picture(frame, {0, 0, kSize, kSize}));
    }
  }
  std::string anm, error, tableBytes;
  if (!WriteAnm(design, anm, error)) {
    data.Fail(std::string(kWhitecapAnimation) + ": " + error);
    return false;
  }
  if (!WriteTbb(table, &palette, tableBytes)) {
    data.Fail("the whitecaps' pictures cannot be written");
    return false;
  }
  data.AddResource(kWhitecapAnimation, std::move(anm));
  data.AddResource(kWhitecapTable, std::move(tableBytes));
  return true;
}

}  // namespace rivers
