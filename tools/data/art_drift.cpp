// Things drifting on the river: "LEAF.ANM" and "STICK.ANM", one sequence (id 1) each of 16
// frames that turn the thing once round, a sixteenth of a turn a frame, so the game can show one
// turning slowly as the current carries it. Drawn in the game palette; the water around them is
// left transparent (index 0).
#include <cmath>

#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"

namespace {

constexpr int kTurnFrames = 16;
constexpr float kPi = 3.14159265f;

enum Material : uint8_t { kNothing, kPlant, kWood };

struct Drifter {
  const char* anim;
  const char* table;
  int size;  // frames are size x size, the thing turning about the middle
  // Draws the thing turned by the angle into the canvas, centred.
  void (*draw)(Canvas& canvas, float angle);
};

PointF Turn(PointF p, float angle, float centre) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {centre + p.x * c - p.y * s, centre + p.x * s + p.y * c};
}

// Only what covers a pixel at least half is drawn; the rest stays water.
template <class ColorAt>
void Solid(Canvas& c, std::span<const PointF> outline, uint8_t material, ColorAt color) {
  c.ForPolygon(outline, [&](int x, int y, float cover) {
    if (cover >= 0.5f) c.Blend(x, y, color(float(x) + 0.5f, float(y) + 0.5f), 1, material);
  });
}

// A willow leaf gone yellow, with its midrib, lit from the upper left.
void Leaf(Canvas& c, float angle) {
  const float centre = float(c.Width()) / 2;
  constexpr float kHalfLength = 8, kHalfWidth = 3.4f;
  std::vector<PointF> outline;
  for (int i = 0; i <= 24; ++i) {
    const float t = float(i) / 24 * 2 * kPi;
    const float x = std::cos(t) * kHalfLength;
    // Pointed at the tip (+x), rounder at the stem.
    const float w = std::sin(t) * kHalfWidth * (1 - 0.35f * (std::cos(t) + 1) / 2);
    outline.push_back(Turn({x, w}, angle, centre));
  }
  const auto color = [&](float x, float y) {
    const float lx = x - centre, ly = y - centre;
    const float along = lx * std::cos(angle) + ly * std::sin(angle), across = -lx * std::sin(angle) + ly * std::cos(angle);
    const float light = Clamp01(0.55f - 0.06f * (lx + ly));
    Rgb col = Mix(Rgb{150, 136, 50}, Rgb{214, 190, 92}, light);
    col = Mix(col, Rgb{120, 80, 36}, Clamp01((along + 2) / 10) * 0.35f);  // browning toward the tip
    if (std::fabs(across) < 0.55f && along < kHalfLength - 1) col = Mix(col, Rgb{236, 220, 140}, 0.6f);
    return col;
  };
  Solid(c, outline, kPlant, color);
  // A short stem.
  const PointF stem[] = {Turn({-kHalfLength + 0.5f, -0.5f}, angle, centre), Turn({-kHalfLength - 3, -0.4f}, angle, centre),
                         Turn({-kHalfLength - 3, 0.5f}, angle, centre), Turn({-kHalfLength + 0.5f, 0.6f}, angle, centre)};
  Solid(c, stem, kPlant, [](float, float) { return Rgb{104, 78, 40}; });
}

// A barked twig with a side shoot and a pale broken end.
void Stick(Canvas& c, float angle) {
  const float centre = float(c.Width()) / 2;
  constexpr float kHalfLength = 13;
  const auto bark = [&](float x, float y) {
    const float lx = x - centre, ly = y - centre;
    const float along = lx * std::cos(angle) + ly * std::sin(angle), across = -lx * std::sin(angle) + ly * std::cos(angle);
    const float light = Clamp01(0.5f - across * 0.35f);
    Rgb col = Mix(Rgb{52, 38, 28}, Rgb{124, 104, 84}, light);
    if (along > kHalfLength - 1.6f) col = Rgb{206, 186, 140};  // the broken end
    return col;
  };
  const PointF twig[] = {Turn({-kHalfLength, -1.3f}, angle, centre), Turn({kHalfLength, -1.6f}, angle, centre),
                         Turn({kHalfLength, 1.6f}, angle, centre), Turn({-kHalfLength, 1.2f}, angle, centre)};
  Solid(c, twig, kWood, bark);
  const PointF shoot[] = {Turn({-3, -0.8f}, angle, centre), Turn({-9, -6.5f}, angle, centre),
                          Turn({-8, -7.5f}, angle, centre), Turn({-1, -1.2f}, angle, centre)};
  Solid(c, shoot, kWood, bark);
}

const Drifter kDrifters[] = {
    {"LEAF.ANM", "LEAF.tbb", 20, Leaf},
    {"STICK.ANM", "STICK.tbb", 32, Stick},
};

}  // namespace

void AddDriftArt(DataSet& data) {
  const TBPalette palette = FishingPalette();
  using namespace palette_plan;
  std::vector<int> nature = Indices({{kFoliage.first, kFoliage.count}, {kBank.first, kBank.count}});
  CanvasQuantizer quantizer(palette, {{}, nature, nature}, 8);
  for (const Drifter& d : kDrifters) {
    AnimDesign design;
    design.width = design.height = d.size;
    std::vector<BitmapPicture> pictures;
    for (int i = 0; i < kTurnFrames; ++i) {
      Canvas canvas(d.size, d.size);
      d.draw(canvas, 2 * kPi * float(i) / kTurnFrames);
      pictures.push_back(quantizer.Picture(canvas, {0, 0, d.size, d.size}));
      design.frames.push_back(AnimFrame({0, 0, d.size, d.size}).Bitmap(1, i, 0, 0));
    }
    design.sequences = {{0, 1}};
    design.tables = {{1, d.table}};
    std::string tbb, anm, error;
    if (!WriteTbb(pictures, &palette, tbb) || !WriteAnm(design, anm, error)) {
      data.Fail(std::string(d.anim) + ": " + (error.empty() ? std::string("the pictures cannot be written") : error));
      return;
    }
    data.AddResource(d.table, std::move(tbb));
    data.AddResource(d.anim, std::move(anm));
  }
}
