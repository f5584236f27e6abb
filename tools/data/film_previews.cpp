#include "tools/data/film_previews.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "tools/data/river_course.h"

namespace film {
namespace {

// The ground of each country seen from the air, and how thickly trees stand on it (0 to 1).
struct Country {
  Rgb ground, trees;
  float woods;
};
constexpr Country kCountries[rivers::kLandTypeCount] = {
    {{156, 128, 98}, {60, 82, 52}, 0.25f},   // canyon
    {{84, 100, 60}, {34, 64, 40}, 0.8f},     // conifer forest
    {{138, 132, 102}, {70, 98, 52}, 0.35f},  // gravel valley
    {{78, 104, 64}, {44, 78, 46}, 0.75f},    // coastal forest
    {{104, 140, 66}, {60, 96, 48}, 0.2f},    // spring meadow
    {{88, 102, 74}, {38, 60, 44}, 0.6f},     // boreal forest
    {{118, 138, 72}, {70, 100, 52}, 0.3f},   // lowland
};

// The section seen from above: water where the course runs, shaded by depth and white where it
// is fast, a shore of gravel, and the country's trees on the land.
class AerialView {
 public:
  static constexpr int kCell = 20;  // pixels per screen

  // The ground is drawn once for the part of the section the flight sees (width x height world
  // pixels from corner on); only the water's ripples move from frame to frame.
  AerialView(const rivers::SectionPlan& plan, TBPoint corner, int width, int height)
      : plan_(plan),
        country_(kCountries[std::clamp(plan.landType, 0, rivers::kLandTypeCount - 1)]),
        corner_(corner),
        ground_(width, height),
        fast_(size_t(width) * height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Ground(x, y, corner.x + x, corner.y + y);
  }

  // The frame whose upper left corner is at origin (world pixels), at time t in seconds.
  void Draw(Canvas& c, TBPoint origin, float t) const {
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        const int wx = origin.x + x, wy = origin.y + y;
        const int gx = std::clamp(wx - corner_.x, 0, ground_.Width() - 1),
                  gy = std::clamp(wy - corner_.y, 0, ground_.Height() - 1);
        Rgb colour = ground_.Color(gx, gy);
        const uint8_t material = ground_.Material(gx, gy);
        if (material == kWater) {
          const float ripple = PeriodicNoise(float(wx) / 4 - t * 3, float(wy) / 4, 1 << 16, 1 << 16, 43);
          colour = Mix(colour, Rgb{160, 200, 196}, Clamp01((ripple - 0.7f) * 3) * 0.5f);
          if (fast_[size_t(gy) * ground_.Width() + gx]) {
            colour = Mix(colour, Rgb{226, 238, 234}, Clamp01(ripple * 1.4f - 0.3f) * 0.8f);
          }
        }
        c.Color(x, y) = colour, c.Material(x, y) = material;
      }
  }

 private:
  // Water (0 to 1) and depth at cell centres, blended between them.
  void Field(float u, float v, float& water, float& depth) const {
    const int c0 = int(std::floor(u)), r0 = int(std::floor(v));
    const float fu = u - float(c0), fv = v - float(r0);
    water = depth = 0;
    for (int k = 0; k < 4; ++k) {
      // Beyond the map's edge the edge goes on, so the river does not stop where the section does.
      const int column = std::clamp(c0 + (k & 1), 0, kSectionColumns - 1),
                row = std::clamp(r0 + (k >> 1), 0, kSectionRows - 1);
      const float weight = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
      const rivers::PlacedScreen& p = plan_.At(column, row);
      if (p.depthSteps == 0) continue;
      water += weight;
      depth += weight * Clamp01(float(p.depthSteps) / 8);
    }
  }

  void Ground(int x, int y, int wx, int wy) {
    Canvas& c = ground_;
    const float u = float(wx) / kCell - 0.5f, v = float(wy) / kCell - 0.5f;
    float water, depth;
    Field(u, v, water, depth);
    const float wobble = PeriodicNoise(float(wx) / 11, float(wy) / 11, 1 << 16, 1 << 16, 41) - 0.5f;
    water += 0.3f * wobble;
    if (water > 0.5f) {
      const int column = std::clamp(int(std::floor(float(wx) / kCell)), 0, kSectionColumns - 1);
      const int row = std::clamp(int(std::floor(float(wy) / kCell)), 0, kSectionRows - 1);
      fast_[size_t(y) * c.Width() + x] = plan_.At(column, row).speed >= 6;
      c.Color(x, y) = Mix(Rgb{84, 136, 126}, Rgb{20, 52, 72}, Clamp01(depth / std::max(water, 0.01f) * 0.9f));
      c.Material(x, y) = kWater;
      return;
    }
    const float n = PeriodicNoise(float(wx) / 3, float(wy) / 3, 1 << 16, 1 << 16, 47);
    if (water > 0.36f) {
      c.Color(x, y) = Mix(Rgb{150, 138, 112}, Rgb{196, 184, 156}, n), c.Material(x, y) = kBank;
      return;
    }
    Rgb ground = country_.ground * (0.85f + 0.3f * n);
    c.Color(x, y) = ground, c.Material(x, y) = kPlant;
    if (water > 0.2f) return;
    // Tree crowns, lit from the upper left, each in its own cell of a jittered grid.
    constexpr int kTree = 9;
    const int gx = int(std::floor(float(wx) / kTree)), gy = int(std::floor(float(wy) / kTree));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int cx = gx + dx, cy = gy + dy;
        if (Hash01(cx, cy, 51) > country_.woods) continue;
        const float px = (float(cx) + Hash01(cx, cy, 52)) * kTree, py = (float(cy) + Hash01(cx, cy, 53)) * kTree;
        const float radius = 3.5f + 2.5f * Hash01(cx, cy, 54);
        const float d = std::hypot(float(wx) - px, float(wy) - py);
        if (d > radius) continue;
        const float light = Clamp01(0.6f - ((float(wx) - px) + (float(wy) - py)) / (2.5f * radius));
        c.Color(x, y) = Mix(country_.trees * 0.6f, country_.trees * 1.3f, light);
      }
  }

  const rivers::SectionPlan& plan_;
  const Country& country_;
  TBPoint corner_;
  Canvas ground_;
  std::vector<bool> fast_;  // water the boats must portage
};

}  // namespace

MadeFilm MakePreviewFilm(const rivers::RiverDefinition& river, const TBPalette& palette) {
  char name[24];
  std::snprintf(name, sizeof name, "PREV%02d.AVI", river.number);
  MadeFilm made{name, {}, {}};
  const std::array<rivers::SectionPlan, rivers::kSections> plans = rivers::LayOutRiver(river);
  const rivers::SectionPlan& plan = plans[0];
  if (plan.course.size() < 2) {
    made.error = "the course is too short";
    return made;
  }
  constexpr float kSeconds = 10;
  constexpr int kCell = AerialView::kCell;
  const int frames = int(kSeconds * kFps);
  AviWriter writer(FilmFormat(kWidth, kHeight));
  CanvasQuantizer quantizer = Quantizer(palette);
  // The camera follows the course, smoothed over a few screens so it glides.
  const auto along_course = [&](int at) {
    PointF sum{};
    for (int k = -5; k <= 5; ++k) {
      const rivers::CourseStep& step = plan.course[size_t(std::clamp(at + k, 0, int(plan.course.size()) - 1))];
      sum.x += float(step.column) + 0.5f, sum.y += float(step.row) + 0.5f;
    }
    return PointF{sum.x / 11 * kCell, sum.y / 11 * kCell};
  };
  const float steps = std::min(float(plan.course.size() - 1), 60.f);
  std::vector<TBPoint> origins;
  TBPoint low{INT32_MAX, INT32_MAX}, high{INT32_MIN, INT32_MIN};
  for (int f = 0; f < frames; ++f) {
    const float along = steps * float(f) / float(frames);
    const PointF centre = Lerp(along_course(int(along)), along_course(int(along) + 1), along - std::floor(along));
    const TBPoint origin{int(std::lround(centre.x)) - kWidth / 2, int(std::lround(centre.y)) - kHeight / 2};
    origins.push_back(origin);
    low = {std::min(low.x, origin.x), std::min(low.y, origin.y)};
    high = {std::max(high.x, origin.x), std::max(high.y, origin.y)};
  }
  const AerialView view(plan, low, high.x - low.x + kWidth, high.y - low.y + kHeight);
  for (int f = 0; f < frames; ++f) {
    const float s = float(f) / kFps;
    const TBPoint origin = origins[size_t(f)];
    Canvas c(kWidth, kHeight);
    view.Draw(c, origin, s);
    // The access points, named as the flight passes them.
    for (const rivers::SectionPlan::Access& access : plan.access) {
      const float ax = float(access.column * kCell + kCell / 2 - origin.x),
                  ay = float(access.row * kCell + kCell / 2 - origin.y);
      if (ax < -60 || ay < 40 || ax > kWidth + 60 || ay > kHeight) continue;
      c.Disc(ax, ay, 4, 1, {250, 232, 120}, 1, kGold);
      DrawText(c, access.place->name, ax, ay - 8, 11, {250, 246, 230}, kInk);
    }
    DrawCaption(c, river.name, 1);
    BitmapPicture picture = quantizer.Picture(c, {0, 0, kWidth, kHeight});
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      std::copy_n(&picture.pixels[size_t(y) * picture.Stride()], kWidth, &pixels[size_t(y) * kWidth]);
    // The picture moves against the camera: the writer looks for blocks where they came from.
    const TBPoint last = origins[size_t(std::max(f - 1, 0))];
    writer.AddFrame(pixels, palette, last.x - origin.x, last.y - origin.y);
  }
  Signal sound = RiverSound(kSeconds, 0.4f);
  MixInto(sound, Tune({57, 0, 64, 62, 60, 0, 57, 59, 60, 0, 64, 0, 62, 0, 0, 0, 57, 0, 64, 67, 69}, 0.45, 0.2f),
          Samples(0.5));
  sound.resize(Samples(kSeconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

}  // namespace film
