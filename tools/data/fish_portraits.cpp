/*
 * Paints a side view of each fish on a canvas of its own, from a table of looks. Looks() fills the
 * table with colours, proportions and mark fields, and Draw() turns one entry into a posed body
 * and paints it in layers, each covering what lies below. Positions on the fish are given as s
 * along the body and v across it, so the details follow its bend and size. The scatter of marks
 * comes from hashes of a seed, so the same table gives the same pictures. Prize entries start as
 * copies of ordinary ones, which must be filled in first.
 */
#include "tools/data/fish_portraits.h"

#include <cmath>
#include <initializer_list>

#include "records/live_well_layout.h"
#include "tools/data/art_fish.h"

namespace lw = live_well_layout;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLongest = 146;  // with its tail and the kype a fish fills the picture's width

// A field of marks over part of the body (s from the snout 0 to the tail root 1, v from the
// back -1 to the belly 1).
struct Marks {
  // A count of 0 paints nothing, which is how a look goes without tail or fin marks. Those two
  // fields use the count, size, colours and shape, but not the s and v ranges below.
  int count = 0;
  float radius = 1.5f;
  float sFirst = 0.15f, sLast = 0.95f;
  float vTop = -0.9f, vBottom = 0.3f;
  Rgb color;
  Rgb halo{};
  float halo_width = 0;  // 0: no halo
  bool cross = false;    // X-shaped, as on salmon and sea trout
};

struct FishLook {
  float length = 136, depth = 36;
  Rgb back, flank, belly;
  Rgb band{};
  // The width is measured in v, as the distance from the band's middle at which its strength has
  // dropped to about 37 percent.
  float band_strength = 0, band_width = 0.22f;
  Rgb cheek{};
  float cheek_strength = 0;
  Rgb fin;
  bool white_fin_edges = false;  // the chars' and the brook trout's lower fins
  std::vector<Marks> marks;
  Marks tail_marks;
  bool upper_lobe_only = false;
  Marks fin_marks;  // on the dorsal fin
  Rgb worm{};       // the brook trout's vermiculation on the back; black: none
  // This flag alone switches the pattern on; worm only gives its colour.
  bool vermiculate = false;
  bool slash = false;  // the red throat slash
  Rgb slash_color{210, 46, 36};
  bool kype = false;   // the hooked jaw of a spawning male
  bool sail = false;   // the grayling's great dorsal fin
  bool adipose = true;
  float mouth = 0.12f;  // how far back the jaw reaches
  bool sucker_mouth = false;
  // Waves over the whole body length, not bars to be seen: BodyColor paints only part of that
  // length.
  int bars = 0;  // the chum's calico bars
  Rgb bar_color{};
  Rgb head{};
  float head_strength = 0;
  // Black means no stripe here, as BodyColor tests the sum of the three components.
  Rgb belly_stripe{};  // a dark line along the belly (spawning brook trout)
  bool scales = false;
  // Height of the hump's peak above its ends, in units of v; 0 leaves it out.
  float hump = 0;
  uint32_t seed = 1;
};

// Scales a colour and caps each component at 255, so a k above 1 can brighten without overflow.
// There is no lower limit, so k must not be negative.
Rgb Shade(Rgb c, float k) { return {std::fmin(c.r * k, 255.f), std::fmin(c.g * k, 255.f), std::fmin(c.b * k, 255.f)}; }

FishPose PoseOf(const FishLook& look) {
  FishPose pose;
  // The kype reaches in front of the snout, the tail a quarter of the length behind the body.
  const float front = look.length * 0.05f, reach = look.length * 1.3f;
  // Centres the whole fish rather than the body alone. A length of 146 gives a reach of 189.8 and
  // puts the snout 7.3 pixels in from the left end of that span, enough for the kype. A fish with
  // a sail sits 7 pixels lower to make room for the fin.
  pose.head = {(float(lw::kPictureWidth) - reach) / 2 + front, float(lw::kPictureHeight) / 2 + (look.sail ? 8 : 1)};
  pose.angle = 0;
  pose.length = look.length;
  pose.depth = look.depth;
  pose.bend = 0.06f;  // a little life in the body
  return pose;
}

// Builds the colour of one body point in layers, each mixed over the result so far, so the order
// of the steps decides which marking wins. The s and v in at place the markings on the fish; x and
// y are picture pixels and drive only the fine textures.
Rgb BodyColor(const FishLook& look, const BodyPoint& at, float x, float y) {
  const float t = Clamp01((at.v + 1) * 0.5f);
  Rgb c = Gradient(std::initializer_list<Rgb>{look.back, look.back, look.flank, look.flank, look.belly}, t);
  if (look.band_strength > 0) {
    // A bell curve centred just below the middle line. With a band_width of 0.28 and a strength of
    // 0.8, the mix is 0.8 at v = 0.05 and about 0.29 at v = 0.33.
    const float across = (at.v - 0.05f) / look.band_width;
    // Fades the band in from the snout to s = 0.17 and out again from s = 0.82, so it does not end
    // in a hard edge.
    const float along = Clamp01(at.s * 6) * Clamp01((1.02f - at.s) * 5);
    c = Mix(c, look.band, look.band_strength * std::exp(-across * across) * along);
  }
  // Full strength up to about s = 0.16, then a fade to nothing at 0.24, where the body colour
  // takes over.
  if (look.head_strength > 0 && at.s < 0.24f) c = Mix(c, look.head, look.head_strength * Clamp01((0.24f - at.s) * 12));
  if (look.cheek_strength > 0 && at.s > 0.08f && at.s < 0.21f && at.v > -0.35f && at.v < 0.55f) {
    c = Mix(c, look.cheek, look.cheek_strength);
  }
  if (look.bars > 0 && at.s > 0.25f && at.s < 0.92f && at.v > -0.55f && at.v < 0.85f) {
    // One wave per bar, slanted a little by v. With bars = 6 the crests along v = 0 inside the
    // allowed range lie at s = 0.375, 0.542, 0.708 and 0.875, so four bars show.
    const float wave = std::sin((at.s * float(look.bars) + 0.15f * at.v) * 2 * kPi);
    if (wave > 0.35f) c = Mix(c, look.bar_color, 0.55f * Clamp01((wave - 0.35f) * 4));
  }
  if (look.vermiculate && at.v < -0.1f && at.s > 0.2f) {
    // The noise shifts the phase of a slanted sine, which bends its straight stripes into
    // wandering lines. Working in pixels keeps the line width the same whatever the size of the
    // fish.
    const float n = PeriodicFractal(x * 0.09f, y * 0.09f, 64, 64, 2, look.seed);
    const float worm = std::fabs(std::sin(x * 0.45f + y * 0.2f + n * 9));
    // Only the surroundings of the sine's zero crossings are painted, which gives thin lines. They
    // fade in from v = -0.1 and reach full strength at v = -0.35.
    if (worm < 0.28f) c = Mix(c, look.worm, 0.8f * Clamp01((-0.1f - at.v) * 4));
  }
  if (look.belly_stripe.r + look.belly_stripe.g + look.belly_stripe.b > 0 && at.v > 0.62f && at.v < 0.78f && at.s > 0.25f) {
    c = Mix(c, look.belly_stripe, 0.85f);
  }
  if (look.scales) {
    // Two crossing diagonal waves multiplied together give a diamond lattice between 0 and 1,
    // which varies the brightness only from 0.93 to 1.03.
    const float lattice = std::fabs(std::sin((x + y * 0.8f) * 0.9f)) * std::fabs(std::sin((x - y * 0.8f) * 0.9f));
    c = Shade(c, 0.93f + 0.1f * lattice);
  }
  // Round the body: darker toward the edges, a sheen along the upper flank.
  c = Shade(c, 1 - 0.28f * SmoothStep(0.72f, 1.0f, std::fabs(at.v)));
  // The sheen comes after the shading and markings, so it lies over them all. It peaks at v = -0.3
  // and fades in over the first quarter of the body.
  c = Mix(c, Rgb{255, 255, 255}, 0.18f * std::exp(-std::pow((at.v + 0.3f) / 0.18f, 2)) * Clamp01(at.s * 4));
  return c;
}

void PaintBody(Canvas& canvas, const FishBody& body, const FishLook& look, std::span<const PointF> outline) {
  canvas.ForPolygon(outline, [&](int x, int y, float cover) {
    BodyPoint at;
    // Samples at the pixel's centre. A pixel that Locate cannot place takes the colour of the
    // snout's middle, so at always holds defined coordinates.
    if (!body.Locate({float(x) + 0.5f, float(y) + 0.5f}, at)) at = {0, 0};
    canvas.Blend(x, y, BodyColor(look, at, float(x), float(y)), cover, kPortraitFish);
  });
}

// along_edge is a picture x, read only when white_edge is set; the other callers pass 0.
void PaintFin(Canvas& canvas, std::span<const PointF> outline, Rgb color, bool white_edge, float along_edge) {
  canvas.ForPolygon(outline, [&](int x, int y, float cover) {
    Rgb c = color;
    // The edge is an upright strip reaching 2.2 pixels to either side of along_edge, cut to shape
    // by the fin's outline.
    if (white_edge && std::fabs(float(x) - along_edge) < 2.2f) c = Rgb{246, 246, 240};
    canvas.Blend(x, y, c, cover * 0.95f, kPortraitFish);
  });
}

void Mark(Canvas& canvas, PointF p, const Marks& m, float scale) {
  const float r = m.radius * scale;
  // The halo is the larger disc and goes first, so that the mark painted over it leaves only a
  // ring showing.
  if (m.halo_width > 0) canvas.Disc(p.x, p.y, r + m.halo_width, 0.8f, m.halo, 0.9f, kPortraitFish);
  if (m.cross) {
    // Five small discs, one in the middle and four on the diagonals, make the X. For r = 1.9 they
    // sit 1.33 pixels out on each axis with a radius of about 1.05.
    const float d = r * 0.7f;
    for (const PointF q : {PointF{-d, -d}, PointF{d, d}, PointF{d, -d}, PointF{-d, d}, PointF{0, 0}}) {
      canvas.Disc(p.x + q.x, p.y + q.y, r * 0.55f, 0.6f, m.color, 1, kPortraitFish);
    }
    return;
  }
  canvas.Disc(p.x, p.y, r, 0.7f, m.color, 1, kPortraitFish);
}

// Marks scattered over the body, deterministic by seed; none beyond the body's outline.
void Scatter(Canvas& canvas, const FishBody& body, const Marks& m, uint32_t seed) {
  // A mark's place depends on its number, the seed and the field's ranges. Raising the count
  // therefore adds marks without moving the earlier ones, while a new seed moves them all.
  for (int k = 0; k < m.count; ++k) {
    const float s = m.sFirst + Hash01(k, 1, seed) * (m.sLast - m.sFirst);
    const float v = m.vTop + Hash01(k, 2, seed) * (m.vBottom - m.vTop);
    // Such marks are dropped and not drawn again elsewhere, so a field that starts at v = -0.98
    // can show fewer marks than its count.
    if (std::fabs(v) > 0.9f) continue;
    Mark(canvas, body.At(s, v), m, 0.7f + 0.6f * Hash01(k, 3, seed));
  }
}

void ScatterOnTail(Canvas& canvas, const FishBody& body, const FishLook& look) {
  const Marks& m = look.tail_marks;
  const PointF root = body.Spine(1);
  const float t = body.Heading(1), reach = look.length * 0.22f, half = look.depth * 0.5f;
  for (int k = 0; k < m.count; ++k) {
    const float a = 0.12f + 0.8f * Hash01(k, 5, look.seed);
    // The allowed spread widens toward the tail's end: halfway out, at a = 0.5, it is 0.65 of half
    // the depth to either side.
    float b = (Hash01(k, 6, look.seed) * 2 - 1) * half * (0.35f + 0.6f * a);
    // Negative b is the upper side, since y grows downward and the heading at the tail is nearly
    // level.
    if (look.upper_lobe_only) b = -std::fabs(b);
    // Turns the offset along and across the tail by the body's heading at its root, so the marks
    // follow the bend.
    const PointF p{root.x + std::cos(t) * a * reach - std::sin(t) * b, root.y + std::sin(t) * a * reach + std::cos(t) * b};
    Mark(canvas, p, m, 0.7f + 0.5f * Hash01(k, 7, look.seed));
  }
}

// Values of v beyond -1 rise above the back. Both ends stand at -0.9, inside the body, so the body
// painted later hides the root.
std::vector<PointF> SailFin(const FishBody& body) {
  return {body.At(0.28f, -0.9f), body.At(0.32f, -2.3f), body.At(0.5f, -2.5f), body.At(0.66f, -1.6f), body.At(0.68f, -0.9f)};
}

std::vector<PointF> Adipose(const FishBody& body) {
  return {body.At(0.76f, -0.9f), body.At(0.79f, -1.45f), body.At(0.84f, -1.35f), body.At(0.85f, -0.9f)};
}

std::vector<PointF> Hump(const FishBody& body, float hump) {
  std::vector<PointF> p;
  for (int i = 0; i <= 12; ++i) {
    // Runs along the top from s = 0.2 to 0.7 as half a sine wave, then back along v = -0.8 so the
    // outline closes without crossing itself. With hump = 0.3 the peak is at i = 6, where s = 0.45
    // and v = -1.25.
    const float s = 0.2f + 0.5f * float(i) / 12;
    p.push_back(body.At(s, -0.95f - hump * std::sin(kPi * float(i) / 12)));
  }
  for (int i = 12; i >= 0; --i) p.push_back(body.At(0.2f + 0.5f * float(i) / 12, -0.8f));
  return p;
}

void PaintHead(Canvas& canvas, const FishBody& body, const FishLook& look) {
  const float half = look.depth * 0.5f;
  const Rgb dark = Shade(look.back, 0.45f);
  // The gill cover's edge.
  for (int i = 0; i <= 20; ++i) {
    const float v = -0.55f + 1.25f * float(i) / 20;
    // Bows the gill edge toward the snout: s is 0.165 at v = 0 and about 0.18 at both ends.
    const PointF p = body.At(0.2f - 0.035f * (1 - v * v), v);
    canvas.Disc(p.x, p.y, 0.9f, 0.5f, Shade(look.flank, 0.7f), 0.7f, kPortraitFish);
  }
  // The jaw.
  const PointF tip = body.At(0.0f, 0.12f), hinge = body.At(look.mouth, 0.32f);
  for (int i = 0; i <= 12; ++i) {
    const float f = float(i) / 12;
    canvas.Disc(tip.x + (hinge.x - tip.x) * f, tip.y + (hinge.y - tip.y) * f, 0.8f, 0.5f, dark, 1, kPortraitFish);
  }
  if (look.kype) {
    // The hook reaches to s = -0.045, just inside the 0.05 of the length that PoseOf keeps free in
    // front of the snout.
    const PointF hook[] = {body.At(0.01f, 0.18f), body.At(-0.045f, 0.25f), body.At(-0.03f, 0.75f), body.At(0.06f, 0.62f)};
    // Follows the head colour when the look has one, so the jaw does not stand out from a
    // recoloured head.
    canvas.FillPolygon(hook, Shade(look.head_strength > 0 ? look.head : look.back, 0.8f), 1, kPortraitFish);
  }
  if (look.sucker_mouth) canvas.Disc(body.At(0.03f, 0.62f).x, body.At(0.03f, 0.62f).y, half * 0.22f, 1, {206, 176, 150}, 1, kPortraitFish);
  if (look.slash) {
    const PointF slash[] = {body.At(0.05f, 0.78f), body.At(0.19f, 0.82f), body.At(0.19f, 1.0f), body.At(0.05f, 0.96f)};
    canvas.FillPolygon(slash, look.slash_color, 1, kPortraitFish);
  }
  const PointF eye = body.At(0.075f, -0.22f);
  // The lower limit keeps the eye visible on slender fish; it takes over when the depth is below
  // 22.
  const float r = std::fmax(2.2f, half * 0.2f);
  // Ring, pupil and glint must come in this order, as each smaller disc covers the middle of the
  // one before.
  canvas.Disc(eye.x, eye.y, r + 1.1f, 0.6f, {214, 178, 90}, 1, kPortraitFish);
  canvas.Disc(eye.x, eye.y, r, 0.6f, {16, 14, 12}, 1, kPortraitFish);
  canvas.Disc(eye.x - r * 0.35f, eye.y - r * 0.35f, r * 0.3f, 0.4f, {240, 240, 240}, 1, kPortraitFish);
}

Canvas Draw(const FishLook& look) {
  Canvas canvas(lw::kPictureWidth, lw::kPictureHeight);
  const FishBody body(PoseOf(look));
  const Rgb fin = look.fin;
  // The tail, back and lower fins go down before the body, which then covers their roots.
  PaintFin(canvas, body.Tail(), fin, false, 0);
  if (look.sail) {
    // The grayling's sail: slate purple, its upper edge rimmed in rose.
    const std::vector<PointF> sail = SailFin(body);
    PaintFin(canvas, sail, {204, 96, 120}, false, 0);
    std::vector<PointF> inner = sail;
    // Moving the copy down by 2.5 pixels leaves a strip of the rose fin showing along the top.
    // What sticks out below is covered by the body.
    for (PointF& p : inner) p.y += 2.5f;
    PaintFin(canvas, inner, fin, false, 0);
  } else {
    PaintFin(canvas, body.DorsalFin(), fin, false, 0);
  }
  for (const auto& [s, size] : {std::pair{0.52f, 1.0f}, std::pair{0.7f, 0.9f}}) {
    const auto lower = body.VentralFin(s, size);
    PaintFin(canvas, lower, Shade(fin, 1.05f), look.white_fin_edges, lower[0].x + 1);
  }
  if (look.adipose) PaintFin(canvas, Adipose(body), fin, false, 0);
  const std::vector<PointF> outline = body.Body();
  if (look.hump > 0) PaintBody(canvas, body, look, Hump(body, look.hump));
  PaintBody(canvas, body, look, outline);
  // The offset gives each field a seed of its own; with a shared one, marks of the same number
  // would get matching positions within their ranges. The brown trout's two fields use 11 and 988.
  for (size_t i = 0; i < look.marks.size(); ++i) Scatter(canvas, body, look.marks[i], look.seed + uint32_t(i) * 977);
  if (look.tail_marks.count) ScatterOnTail(canvas, body, look);
  if (look.fin_marks.count) {
    const Marks& m = look.fin_marks;
    for (int k = 0; k < m.count; ++k) {
      const float s = (look.sail ? 0.32f : 0.4f) + Hash01(k, 8, look.seed) * (look.sail ? 0.3f : 0.12f);
      // Starts at -1.1, clear of the back, and reaches -2.2 on a sail but only -1.5 on an ordinary
      // dorsal fin.
      const float v = -1.1f - Hash01(k, 9, look.seed) * (look.sail ? 1.1f : 0.4f);
      Mark(canvas, body.At(s, v), m, 0.8f);
    }
  }
  // The pectoral fin lies over the body behind the gills.
  const auto pectoral = body.VentralFin(0.22f, 0.7f);
  // Only the second point of the ventral fin's outline is used, as the tip; the other two corners
  // lie on the body's flank.
  const PointF pectoral_fin[] = {body.At(0.21f, 0.45f), pectoral[1], body.At(0.3f, 0.7f)};
  PaintFin(canvas, pectoral_fin, Shade(fin, 1.1f), look.white_fin_edges, pectoral_fin[0].x + 1);
  // The head goes last, so that no spot or fin covers the eye and jaw.
  PaintHead(canvas, body, look);
  return canvas;
}

Marks Spots(int count, float radius, float vTop, float vBottom, Rgb color, float sFirst = 0.12f, float sLast = 0.95f) {
  Marks m;
  m.count = count;
  m.radius = radius;
  m.vTop = vTop;
  m.vBottom = vBottom;
  m.color = color;
  m.sFirst = sFirst;
  m.sLast = sLast;
  return m;
}
// Takes and returns a copy, as Crossed does, so the helpers can be wrapped around Spots in a
// single expression.
Marks Haloed(Marks m, Rgb halo, float width) {
  m.halo = halo;
  m.halo_width = width;
  return m;
}
Marks Crossed(Marks m) {
  m.cross = true;
  return m;
}

constexpr Rgb kBlack{26, 22, 18};

std::vector<FishLook> Looks() {
  // The index is the picture's number. The table gets its full size here because the references
  // below point into it; growing it later would leave them dangling.
  std::vector<FishLook> looks(lw::kFishPictureCount);
  auto& brown = looks[0];
  brown.back = {92, 70, 30}, brown.flank = {196, 150, 64}, brown.belly = {238, 214, 142}, brown.fin = {168, 124, 58};
  brown.marks = {Spots(46, 2.0f, -0.9f, 0.3f, {40, 28, 18}),
                 Haloed(Spots(14, 1.7f, -0.15f, 0.45f, {204, 52, 30}, 0.2f, 0.85f), {236, 228, 206}, 1.3f)};
  brown.seed = 11;

  auto& rainbow = looks[1];
  rainbow.back = {68, 96, 68}, rainbow.flank = {204, 208, 200}, rainbow.belly = {242, 242, 236}, rainbow.fin = {150, 150, 130};
  rainbow.band = {216, 90, 112}, rainbow.band_strength = 0.8f, rainbow.band_width = 0.28f, rainbow.cheek = {214, 110, 120}, rainbow.cheek_strength = 0.5f;
  rainbow.marks = {Spots(80, 1.15f, -0.95f, 0.45f, kBlack, 0.2f, 0.98f)};
  // The two zeros stand in for the v range, which marks on the tail and fins do not use.
  rainbow.tail_marks = Spots(26, 1.5f, 0, 0, kBlack);
  rainbow.fin_marks = Spots(6, 1.0f, 0, 0, kBlack);
  rainbow.seed = 12;

  auto& cutthroat = looks[2];
  cutthroat.back = {98, 96, 48}, cutthroat.flank = {200, 174, 110}, cutthroat.belly = {236, 214, 172}, cutthroat.fin = {170, 146, 96};
  cutthroat.band = {214, 140, 120}, cutthroat.band_strength = 0.2f, cutthroat.slash = true;
  cutthroat.marks = {Spots(48, 1.4f, -0.9f, 0.4f, kBlack, 0.4f, 0.98f)};
  cutthroat.tail_marks = Spots(16, 1.2f, 0, 0, kBlack);
  cutthroat.seed = 13;

  auto& brook = looks[3];
  brook.back = {40, 62, 40}, brook.flank = {112, 118, 70}, brook.belly = {228, 122, 52}, brook.fin = {212, 96, 42};
  brook.vermiculate = true, brook.worm = {196, 192, 120}, brook.white_fin_edges = true;
  brook.marks = {Spots(24, 1.5f, -0.35f, 0.35f, {222, 210, 120}),
                 Haloed(Spots(10, 1.3f, -0.15f, 0.4f, {212, 40, 40}, 0.25f, 0.9f), {80, 124, 214}, 1.2f)};
  brook.seed = 14;

  auto& bull = looks[4];
  bull.back = {80, 88, 70}, bull.flank = {162, 160, 128}, bull.belly = {232, 226, 210}, bull.fin = {150, 146, 120};
  bull.white_fin_edges = true, bull.mouth = 0.15f;
  bull.marks = {Spots(42, 1.8f, -0.9f, 0.35f, {236, 204, 176})};
  bull.seed = 15;

  auto& dolly = looks[5];
  dolly.back = {70, 92, 86}, dolly.flank = {178, 186, 178}, dolly.belly = {238, 234, 228}, dolly.fin = {160, 164, 150};
  dolly.white_fin_edges = true;
  dolly.marks = {Spots(30, 1.7f, -0.6f, 0.35f, {232, 122, 124})};
  dolly.seed = 16;

  auto& grayling = looks[6];
  grayling.length = 138, grayling.depth = 26, grayling.sail = true, grayling.mouth = 0.06f;
  grayling.back = {74, 80, 104}, grayling.flank = {172, 170, 184}, grayling.belly = {228, 226, 232}, grayling.fin = {98, 84, 132};
  grayling.marks = {Spots(10, 1.3f, -0.6f, 0.3f, kBlack, 0.14f, 0.38f)};
  grayling.fin_marks = Spots(14, 1.4f, 0, 0, {60, 130, 150});
  grayling.scales = true;
  grayling.seed = 17;

  auto& steelhead = looks[7];
  steelhead.length = kLongest, steelhead.depth = 38;
  steelhead.back = {66, 94, 122}, steelhead.flank = {218, 224, 230}, steelhead.belly = {248, 248, 248}, steelhead.fin = {150, 160, 170};
  steelhead.band = {214, 150, 168}, steelhead.band_strength = 0.25f;
  steelhead.marks = {Spots(34, 1.3f, -0.95f, -0.3f, kBlack, 0.2f, 0.98f)};
  steelhead.tail_marks = Spots(20, 1.4f, 0, 0, kBlack);
  steelhead.seed = 18;

  auto& searun_cutthroat = looks[8];
  searun_cutthroat.back = {90, 104, 98}, searun_cutthroat.flank = {202, 206, 198}, searun_cutthroat.belly = {240, 240, 236};
  searun_cutthroat.fin = {160, 160, 150}, searun_cutthroat.slash = true, searun_cutthroat.slash_color = {190, 110, 96};
  searun_cutthroat.marks = {Spots(40, 1.5f, -0.9f, 0.45f, kBlack, 0.2f, 0.98f)};
  searun_cutthroat.tail_marks = Spots(12, 1.2f, 0, 0, kBlack);
  searun_cutthroat.seed = 19;

  auto& sea_trout = looks[9];
  sea_trout.length = kLongest, sea_trout.back = {58, 68, 84}, sea_trout.flank = {214, 218, 222}, sea_trout.belly = {246, 246, 244};
  sea_trout.fin = {120, 126, 134};
  sea_trout.marks = {Crossed(Spots(30, 1.9f, -0.9f, 0.0f, kBlack))};
  sea_trout.seed = 20;

  auto& chinook = looks[10];
  chinook.length = kLongest, chinook.depth = 44;
  chinook.back = {48, 76, 80}, chinook.flank = {196, 202, 204}, chinook.belly = {242, 242, 240}, chinook.fin = {110, 120, 120};
  chinook.marks = {Spots(64, 1.8f, -0.98f, -0.2f, kBlack, 0.15f, 0.98f)};
  chinook.tail_marks = Spots(24, 1.5f, 0, 0, kBlack);
  chinook.fin_marks = Spots(5, 1.3f, 0, 0, kBlack);
  chinook.mouth = 0.14f;
  chinook.seed = 21;

  auto& coho = looks[11];
  coho.length = kLongest, coho.depth = 38;
  coho.back = {48, 80, 124}, coho.flank = {216, 220, 224}, coho.belly = {246, 246, 246}, coho.fin = {140, 150, 160};
  coho.marks = {Spots(16, 1.2f, -0.98f, -0.6f, kBlack, 0.3f, 0.95f)};
  coho.tail_marks = Spots(12, 1.5f, 0, 0, kBlack);
  coho.upper_lobe_only = true;
  coho.seed = 22;

  auto& sockeye = looks[12];
  sockeye.back = {58, 88, 142}, sockeye.flank = {206, 214, 222}, sockeye.belly = {244, 244, 244}, sockeye.fin = {140, 150, 166};
  sockeye.marks = {Spots(50, 0.7f, -0.98f, -0.55f, {40, 50, 70})};
  sockeye.seed = 23;

  auto& pink = looks[13];
  pink.back = {70, 96, 122}, pink.flank = {206, 210, 214}, pink.belly = {244, 244, 244}, pink.fin = {140, 150, 160};
  pink.marks = {Spots(22, 2.4f, -0.98f, -0.45f, kBlack, 0.3f, 0.98f)};
  pink.tail_marks = Spots(14, 2.2f, 0, 0, kBlack);
  pink.hump = 0.3f;
  pink.seed = 24;

  auto& chum = looks[14];
  chum.length = kLongest, chum.depth = 38;
  chum.back = {70, 90, 84}, chum.flank = {190, 192, 170}, chum.belly = {230, 228, 220}, chum.fin = {120, 120, 100};
  chum.bars = 6, chum.bar_color = {132, 70, 112}, chum.white_fin_edges = true;
  chum.seed = 25;

  auto& atlantic = looks[15];
  atlantic.length = kLongest, atlantic.depth = 36;
  atlantic.back = {58, 78, 96}, atlantic.flank = {212, 216, 218}, atlantic.belly = {246, 246, 246}, atlantic.fin = {100, 110, 120};
  atlantic.marks = {Crossed(Spots(16, 1.8f, -0.85f, -0.1f, kBlack, 0.1f, 0.6f))};
  atlantic.seed = 26;

  auto& whitefish = looks[16];
  whitefish.length = 136, whitefish.depth = 30, whitefish.mouth = 0.04f, whitefish.scales = true;
  whitefish.back = {124, 112, 80}, whitefish.flank = {200, 194, 172}, whitefish.belly = {236, 232, 220};
  whitefish.fin = {170, 164, 150};
  whitefish.seed = 27;

  auto& sucker = looks[17];
  sucker.length = 140, sucker.depth = 32, sucker.mouth = 0.03f, sucker.scales = true, sucker.adipose = false;
  sucker.sucker_mouth = true;
  sucker.back = {100, 88, 58}, sucker.flank = {172, 150, 100}, sucker.belly = {228, 216, 188}, sucker.fin = {150, 130, 100};
  sucker.seed = 28;

  // Prize looks: bigger, deeper fish in their strongest colours.
  auto big = [](FishLook look, float grow) {
    // Fish already at kLongest, such as the steelhead, gain only depth. The brown trout would grow
    // from 136 to 152.3 and is held at 146.
    look.length = std::fmin(look.length * grow, kLongest);
    // Depth grows 12 percent more than length, up to 44: the brown trout's 36 would become 45.2
    // and is capped.
    look.depth = std::fmin(look.depth * grow * 1.12f, 44.f);
    look.kype = true;
    return look;
  };
  // FishPicture gives the slot of a prize picture from the fish's number and a variant. The fish's
  // number must match the index of the look being copied, here 0.
  FishLook& brown_a = looks[size_t(lw::FishPicture(0, true, 0))];
  brown_a = big(brown, 1.12f);
  // Relies on the brown trout's second field being the red haloed spots; reordering its marks
  // would change the wrong one.
  brown_a.marks[1].count = 22;
  brown_a.seed = 31;
  FishLook& brown_b = looks[size_t(lw::FishPicture(0, true, 1))];
  brown_b = big(brown, 1.1f);
  brown_b.back = {66, 44, 22}, brown_b.flank = {172, 112, 40}, brown_b.belly = {232, 172, 82};
  brown_b.marks = {Spots(60, 2.4f, -0.9f, 0.35f, {30, 20, 12}),
                   Haloed(Spots(20, 2.0f, -0.2f, 0.5f, {216, 46, 24}, 0.2f, 0.9f), {240, 228, 200}, 1.4f)};
  brown_b.seed = 32;
  FishLook& rainbow_a = looks[size_t(lw::FishPicture(1, true, 0))];
  rainbow_a = big(rainbow, 1.12f);
  rainbow_a.band = {198, 40, 72}, rainbow_a.band_strength = 0.95f, rainbow_a.band_width = 0.3f, rainbow_a.cheek_strength = 0.8f;
  rainbow_a.seed = 33;
  FishLook& rainbow_b = looks[size_t(lw::FishPicture(1, true, 1))];
  rainbow_b = big(rainbow, 1.08f);
  rainbow_b.depth = 44;  // a deep-bodied fish
  rainbow_b.marks[0].count = 120;
  rainbow_b.band = {226, 104, 124};
  rainbow_b.seed = 34;
  FishLook& brook_spawn = looks[size_t(lw::FishPicture(3, true, 0))];
  // The seed is copied along with the rest, so this fish keeps the spot pattern of the ordinary
  // brook trout.
  brook_spawn = big(brook, 1.1f);
  brook_spawn.belly = {240, 84, 30}, brook_spawn.fin = {226, 70, 34}, brook_spawn.belly_stripe = {20, 18, 16};
  FishLook& steelhead_colored = looks[size_t(lw::FishPicture(7, true, 0))];
  steelhead_colored = big(steelhead, 1.05f);
  steelhead_colored.band = {204, 72, 94}, steelhead_colored.band_strength = 0.8f, steelhead_colored.band_width = 0.28f;
  steelhead_colored.cheek = {206, 80, 96}, steelhead_colored.cheek_strength = 0.7f;
  FishLook& coho_spawn = looks[size_t(lw::FishPicture(11, true, 0))];
  coho_spawn = big(coho, 1.05f);
  coho_spawn.back = {44, 60, 40}, coho_spawn.flank = {176, 44, 42}, coho_spawn.belly = {196, 120, 110};
  // The head colour also reaches the kype, which big() has switched on.
  coho_spawn.head = {40, 70, 50}, coho_spawn.head_strength = 0.9f;
  FishLook& atlantic_spawn = looks[size_t(lw::FishPicture(15, true, 0))];
  atlantic_spawn = big(atlantic, 1.05f);
  atlantic_spawn.back = {70, 56, 40}, atlantic_spawn.flank = {160, 112, 70}, atlantic_spawn.belly = {214, 190, 160};
  // Added behind the copied crosses, so the red spots are painted over them and get the next seed
  // offset.
  atlantic_spawn.marks.push_back(Spots(12, 1.6f, -0.4f, 0.3f, {200, 60, 36}, 0.2f, 0.8f));
  return looks;
}

}  // namespace

std::vector<Canvas> FishPortraits() {
  std::vector<Canvas> pictures;
  // Keeps the table's order, so a picture's place in the result is its picture number.
  for (const FishLook& look : Looks()) pictures.push_back(Draw(look));
  return pictures;
}
