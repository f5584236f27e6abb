// The title: "title2.ANM" with its palette "title2.pal". The river at dawn with the game's name
// in gold; the sun glitters on the water (sequence 1, a loop) and a trout leaps across the river
// (sequence 2, which ends where the loop begins).
#include <cmath>

#include "tools/data/anim_writer.h"
#include "tools/data/art_fish.h"
#include "tools/data/art_frames.h"
#include "tools/data/art_text.h"
#include "tools/data/art_title_scene.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"

using namespace title_scene;

namespace {

constexpr int kLeapFrames = 48;
// Frames of the leap at which the fish breaks the water and falls back in: 24 frames of flight,
// then 17 more for the water to settle.
constexpr int kFlightStart = 6, kFlightEnd = 30;
constexpr PointF kLeaveAt{236, 356}, kEnterAt{372, 362};
// Rise of the body's centre above the straight line between the two points, reached halfway, where
// 4 * u * (1 - u) is 1.
constexpr float kLeapHeight = 66;
// Multiplied by age squared without a further half, so falling speed grows by 1 pixel a frame each
// frame.
constexpr float kGravity = 0.5f;

// Cover masks grown and blurred, for the outline and glow of the lettering.
std::vector<float> Grow(const TextMask& m, float radius) {
  // One pixel of a round brush. Its weight drops from 1 to 0 across the rim, which keeps the grown
  // edge smooth: with radius 2.6 a tap 2 pixels away has weight 1, one 3 pixels away 0.1.
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  const int r = int(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const float weight = Clamp01(radius + 0.5f - std::hypot(float(dx), float(dy)));
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  std::vector<float> out(m.cover.size());
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      float best = 0;
      // The maximum grows the shape without thickening soft edges as a sum would. At() gives 0
      // outside the mask, so taps need no bounds check.
      for (const Tap& t : taps) best = std::fmax(best, m.At(x + t.dx, y + t.dy) * t.weight);
      out[size_t(y) * m.width + x] = best;
    }
  return out;
}

// Three passes of a box blur, each across and then down, come close to a Gaussian at a cost that
// grows with the radius and not with its square. Positions past the border repeat the border
// pixel, so there are always 2 * radius + 1 samples to divide by.
std::vector<float> Blur(std::vector<float> v, int width, int height, int radius) {
  std::vector<float> tmp(v.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += v[size_t(y) * width + std::clamp(x + k, 0, width - 1)];
        tmp[size_t(y) * width + x] = sum / float(2 * radius + 1);
      }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += tmp[size_t(std::clamp(y + k, 0, height - 1)) * width + x];
        // Writing back into v is possible because the downward pass reads only tmp.
        v[size_t(y) * width + x] = sum / float(2 * radius + 1);
      }
  }
  return v;
}

// "Pondara" in gold over the sky: a warm glow, a dark edge, a bevel lit from the upper left.
void Lettering(Canvas& c, const TextMask& name) {
  const int ox = kWidth / 2 - name.width / 2, oy = 22;
  const std::vector<float> edge = Grow(name, 2.6f);
  const std::vector<float> glow = Blur(Grow(name, 4), name.width, name.height, 7);
  static const Rgb gold[] = {{255, 248, 212}, {252, 214, 118}, {230, 160, 54}, {168, 96, 30}, {226, 160, 70}};
  const float top = float(name.baseline) - 96, bottom = float(name.baseline) + 4;
  for (int y = 0; y < name.height; ++y)
    for (int x = 0; x < name.width; ++x) {
      const size_t i = size_t(y) * name.width + x;
      const int cx = ox + x, cy = oy + y;
      if (!c.Inside(cx, cy)) continue;
      // The glow passes on the pixel's own material, so tinted sky is still matched to the sky's
      // colours and not to those of the letters.
      c.Blend(cx, cy, {255, 200, 130}, glow[i] * 0.45f, c.Material(cx, cy));
      c.Blend(cx, cy, {46, 18, 22}, edge[i], kLetters);
      const float cover = name.At(x, y);
      if (cover <= 0) continue;
      const float bevel = name.At(x - 1, y - 1) - name.At(x + 1, y + 1);
      Rgb color = Gradient(gold, Clamp01((float(y) - top) / (bottom - top)));
      color = bevel > 0 ? Mix(color, Rgb{255, 252, 236}, bevel * 0.7f) : Mix(color, Rgb{110, 50, 20}, -bevel * 0.5f);
      c.Blend(cx, cy, color, cover, kLetters);
    }
}

// The rainbow trout: olive back with dark spots, silver flanks with the rose band, a pale belly,
// lit warm along the back by the low sun.
Rgb TroutColor(const BodyPoint& at, uint32_t seed) {
  // v runs from -1 at the back to 1 at the belly. Three zones meet at -0.25 and 0.45, and each mix
  // divides by its zone's width (0.75, 0.7, 0.55) so that it runs from 0 to 1.
  const float v = std::clamp(at.v, -1.f, 1.f);
  Rgb c = v < -0.25f ? Mix(Rgb{58, 70, 44}, Rgb{120, 126, 84}, (v + 1) / 0.75f)
                     : v < 0.45f ? Mix(Rgb{176, 176, 170}, Rgb{222, 220, 214}, (v + 0.25f) / 0.7f)
                                 : Mix(Rgb{232, 228, 220}, Rgb{196, 188, 182}, (v - 0.45f) / 0.55f);
  // The rose band lies just below the middle of the flank; the SmoothStep along s keeps it off the
  // head.
  const float band = std::exp(-std::pow((v - 0.02f) / 0.17f, 2)) * SmoothStep(0.08f, 0.25f, at.s);
  c = Mix(c, Rgb{222, 96, 112}, band * 0.8f);
  c = c * Rgb{255, 226, 214};  // the dawn light is warm, and behind the fish
  c = Mix(c, Rgb{255, 196, 128}, SmoothStep(-0.75f, -1.f, v) * 0.7f);  // sunlit back
  c = Mix(c, Rgb{255, 250, 240}, std::exp(-std::pow((v + 0.42f) / 0.08f, 2)) * 0.35f);  // wet shine
  // Spots scattered over the upper body, denser toward the tail.
  const float gs = at.s * 22, gv = (v + 1) * 5;
  // Spots sit in a grid fixed to the body, at most one to a cell, so they bend and travel with the
  // fish. A centre may lie near its cell's border with a radius up to 0.38, so the neighbouring
  // cells are searched too.
  const int cs = int(std::floor(gs)), cv = int(std::floor(gv));
  for (int ds = -1; ds <= 1; ++ds)
    for (int dv = -1; dv <= 1; ++dv) {
      const int ks = cs + ds, kv = cv + dv;
      // The chance of a spot rises from 0.2 at the head to 0.65 at the tail. Row 6 ends at v =
      // 0.4, which leaves the belly plain.
      if (Hash01(ks, kv, seed) > 0.2f + 0.45f * at.s || kv > 6) continue;
      const float px = float(ks) + Hash01(ks, kv, seed + 1), pv = float(kv) + Hash01(ks, kv, seed + 2);
      const float r = 0.18f + 0.2f * Hash01(ks, kv, seed + 3);
      if (std::hypot(gs - px, gv - pv) < r) c = Mix(c, Rgb{26, 24, 22}, 0.85f);
    }
  return c;
}

// u is 0 where the fish leaves the water and 1 where it enters; values slightly outside continue
// the same parabola under water. The heading is the curve's slope, about 62 degrees upward at u =
// 0 and 63 downward at u = 1. The bend passes through 0 halfway.
FishPose LeapPose(float u) {
  const float dx = kEnterAt.x - kLeaveAt.x, dy = kEnterAt.y - kLeaveAt.y;
  const PointF centre{kLeaveAt.x + dx * u, kLeaveAt.y + dy * u - kLeapHeight * 4 * u * (1 - u)};
  const float heading = std::atan2(dy - kLeapHeight * 4 * (1 - 2 * u), dx);
  FishPose pose;
  pose.length = 84;
  pose.depth = 21;
  pose.flipped = true;
  pose.bend = 0.55f - 1.1f * u;
  pose.angle = heading + 3.14159265f + pose.bend * 0.5f;
  // The path is that of the body's middle, so the head goes half a length ahead along the heading.
  pose.head = {centre.x + std::cos(heading) * pose.length * 0.5f, centre.y + std::sin(heading) * pose.length * 0.5f};
  return pose;
}

// The water line under a point of the leap: below it the fish is seen faintly through the water.
float WaterLine(float x) { return kLeaveAt.y + (kEnterAt.y - kLeaveAt.y) * Clamp01((x - kLeaveAt.x) / (kEnterAt.x - kLeaveAt.x)) - 2; }

void Trout(Canvas& c, float u) {
  const FishBody fish(LeapPose(u));
  const auto paint = [&](int x, int y, float cover, bool fin) {
    BodyPoint at;
    const PointF p{float(x) + 0.5f, float(y) + 0.5f};
    // Fin pixels can lie off the body, where Locate finds nothing; they take the colour at the
    // middle of the tail end.
    if (!fish.Locate(p, at)) at = {1, 0};
    Rgb color = fin ? Mix(Rgb{170, 130, 120}, TroutColor(at, 5), 0.35f) : TroutColor(at, 5);
    if (p.y > WaterLine(p.x)) {
      // Under water only 30 percent of the fish is mixed into what is already drawn, and the pixel
      // counts as river so that it gets water colours.
      c.Blend(x, y, Mix(c.Color(x, y), color, 0.3f), cover * 0.6f, kRiver);
    } else {
      c.Blend(x, y, color, cover * (fin ? 0.9f : 1.f), kFish);
    }
  };
  // The fins come first so that the body covers their roots.
  for (const auto& fin : {fish.Tail(), fish.DorsalFin(), fish.VentralFin(0.5f, 0.6f), fish.VentralFin(0.22f, 0.5f)})
    c.ForPolygon(fin, [&](int x, int y, float cover) { paint(x, y, cover, true); });
  c.ForPolygon(fish.Body(), [&](int x, int y, float cover) { paint(x, y, cover, false); });
  // The gill cover and the eye.
  for (float v = -0.7f; v <= 0.7f; v += 0.05f) {
    // The arc bows toward the tail: s is 0.24 at mid-flank and about 0.22 at its two ends.
    const PointF g = fish.At(0.2f + 0.04f * (1 - v * v), v);
    if (g.y <= WaterLine(g.x)) c.Blend(int(g.x), int(g.y), {120, 96, 90}, 0.5f, kFish);
  }
  const PointF eye = fish.At(0.07f, -0.25f);
  if (eye.y <= WaterLine(eye.x)) {
    c.Disc(eye.x, eye.y, 2.6f, 1, {230, 200, 140}, 1, kFish);
    c.Disc(eye.x, eye.y, 1.6f, 1, {14, 12, 10}, 1, kFish);
  }
}

// Drops thrown up at a point: they fly and fall back into the water.
void Spray(Canvas& c, PointF from, float age, int count, float strength, uint32_t seed) {
  // A negative age means the splash is still to come, so DrawLeap can call this for every frame.
  if (age < 0) return;
  for (int i = 0; i < count; ++i) {
    // Positions follow from the age alone, with nothing carried between frames. At strength 1 the
    // fastest drop leaves at 6.5 pixels a frame, peaks about 21 pixels up and is back after 13
    // frames.
    const float vx = (Hash01(i, 1, seed) - 0.5f) * 5 * strength, vy = -(1.5f + Hash01(i, 2, seed) * 5) * strength;
    const float x = from.x + vx * age, y = from.y + vy * age + kGravity * age * age;
    if (y > from.y + 2) continue;
    const float r = 0.8f + Hash01(i, 3, seed) * 1.3f;
    c.Disc(x, y, r, 0.8f, {236, 240, 236}, 0.9f, kRiver);
  }
  // White water where it broke, settling.
  const float foam = Clamp01(1 - age / 9);
  for (int k = 0; k < 24; ++k) {
    const float a = Hash01(k, 4, seed) * 6.283f, d = Hash01(k, 5, seed) * 13 * strength;
    c.Disc(from.x + std::cos(a) * d, from.y + std::sin(a) * d * 0.3f, 2.4f, 1.5f, {240, 238, 230}, foam * 0.9f, kRiver);
  }
}

// Rings spreading over the water from a point, flattened by the view.
void Rings(Canvas& c, PointF at, float age, float fadeEnd) {
  if (age < 0) return;
  // The first factor takes the rings to nothing over the last ten frames of the sequence, whatever
  // their age; the second lets them die down as they spread.
  const float fade = Clamp01(fadeEnd / 10) * std::exp(-age / 18);
  if (fade <= 0) return;
  for (float scale : {1.f, 0.62f, 0.32f}) {
    const float r = (6 + 2.3f * age) * scale;
    for (int y = int(at.y - r * 0.26f - 3); y <= int(at.y + r * 0.26f + 3); ++y)
      for (int x = int(at.x - r - 3); x <= int(at.x + r + 3); ++x) {
        // Only river pixels take a ring, so banks and reeds in front of the water stay untouched.
        // The material is left as it is.
        if (!c.Inside(x, y) || c.Material(x, y) != kRiver) continue;
        const float dx = (float(x) + 0.5f - at.x) / r, dy = (float(y) + 0.5f - at.y) / (r * 0.26f);
        // Distance from the ring, scaled back to about pixels; the dark trough lies 2 pixels
        // inside the bright crest.
        const float d = (std::hypot(dx, dy) - 1) * r;
        const float crest = std::exp(-d * d / 1.4f), trough = std::exp(-(d + 2) * (d + 2) / 1.6f);
        c.Color(x, y) = Mix(c.Color(x, y), Rgb{255, 214, 176}, crest * fade * 0.75f);
        c.Color(x, y) = Mix(c.Color(x, y), Rgb{18, 22, 48}, trough * fade * 0.4f);
      }
  }
}

// Rings go down first, then the fish, then the spray over both. By the last frame nothing of the
// leap is left: endFade is 0, the foam is gone after 9 frames and the drops have all fallen below
// the water, so the sequence can hand over to the loop.
void DrawLeap(Canvas& c, int f) {
  const float endFade = float(kLeapFrames - 1 - f);
  Rings(c, kLeaveAt, float(f - kFlightStart + 1), endFade);
  Rings(c, kEnterAt, float(f - kFlightEnd + 1), endFade);
  // Two frames before and one after the flight are drawn as well, u from about -0.08 to 1.04, so
  // the fish shows faintly under water first and last.
  if (f >= kFlightStart - 2 && f <= kFlightEnd + 1) Trout(c, float(f - kFlightStart) / float(kFlightEnd - kFlightStart));
  Spray(c, kLeaveAt, float(f - kFlightStart), 44, 1, 91);
  Spray(c, kEnterAt, float(f - kFlightEnd), 60, 1.25f, 93);
  // Drops shaken off the tail along the way.
  for (int k = kFlightStart + 1; k < kFlightEnd - 2; k += 2) {
    // The tail is taken from the pose of frame k, when the drop came loose, and not from the
    // current one, so each drop falls from a fixed point.
    const PointF tail = FishBody(LeapPose(float(k - kFlightStart) / float(kFlightEnd - kFlightStart))).Spine(1);
    for (int j = 0; j < 2; ++j) {
      const float age = float(f - k);
      if (age < 0) continue;
      const float x = tail.x + (Hash01(k, j, 95) - 0.6f) * 3 * age, y = tail.y + kGravity * age * age;
      if (y < WaterLine(x)) c.Disc(x, y, 1, 0.8f, {232, 236, 234}, 0.85f, kRiver);
    }
  }
}

}  // namespace

// Renders all frames in full colour first, then fits the palette, then turns the pictures into
// indices. The fit has to wait for the last frame because fish colours occur only in the leap.
void AddTitleArt(DataSet& data) {
  TextMask name;
  if (!RenderTextMask("Garamond", 700, 132, "Pondara", 3, 14, name)) {
    data.Fail("title2.ANM: no serif face for the lettering (is fonts-ebgaramond installed?)");
    return;
  }
  Canvas still = StillScene();
  Lettering(still, name);
  RenderedFrames rendered;
  rendered.base = still;
  DrawGlitter(rendered.base, 0);

  // Sequence 1: the glitter alone; sequence 2: the leap, the glitter going on beneath it.
  for (int f = 0; f < kShimmerFrames + kLeapFrames; ++f) {
    // Each frame starts from a fresh copy, so glitter and spray do not pile up.
    Canvas frame = still;
    // The leap runs through the same glitter cycle from its start, so the water does not jump when
    // sequence 2 follows the loop.
    DrawGlitter(frame, f % kShimmerFrames);
    if (f >= kShimmerFrames) DrawLeap(frame, f - kShimmerFrames);
    rendered.Add(frame);
  }

  TBPalette palette = FishingPalette();
  const auto fit = [&](std::initializer_list<uint8_t> materials, const std::vector<int>& indices) {
    rendered.FitColors(materials, palette, indices);
  };
  const PaletteEntries& entries = Entries();
  fit({kSky}, entries.sky);
  fit({kRiver}, entries.water);
  fit({kHills, kBank}, entries.land);
  fit({kTrees, kReeds}, entries.plants);
  fit({kLetters}, entries.gold);
  fit({kFish}, entries.fish);
  CanvasQuantizer quantizer(palette, MaterialCandidates(), 10);
  // Picture and patches share table 1: the picture is bitmap 0 and the patches count from 1. The
  // pictures vector below must keep that order.
  PatchedAnimation anim(quantizer.Picture(rendered.base, {0, 0, kWidth, kHeight}), 1, 0, 1, 1);
  for (const auto& parts : rendered.frames) anim.AddFrame(parts, quantizer);

  AnimDesign design;
  design.width = kWidth;
  design.height = kHeight;
  design.frames = std::move(anim.Frames());
  // Each pair is a first frame and a sequence number; the leap's frames follow those of the loop.
  design.sequences = {{0, 1}, {kShimmerFrames, 2}};
  design.tables = {{1, "title2.tbb"}};
  std::vector<BitmapPicture> pictures = {anim.Base()};
  for (BitmapPicture& patch : anim.Patches()) pictures.push_back(std::move(patch));
  std::string tbb, anm, error;
  // If WriteTbb fails, WriteAnm is not run and error stays empty, hence the general message.
  // Resources are added only once both have succeeded.
  if (!WriteTbb(pictures, &palette, tbb) || !WriteAnm(design, anm, error)) {
    data.Fail("title2.ANM: " + (error.empty() ? std::string("the pictures cannot be written") : error));
    return;
  }
  data.AddResource("title2.tbb", std::move(tbb));
  data.AddResource("title2.ANM", std::move(anm));
  data.AddResource("title2.pal", WriteRiffPalette(palette));
}
