// The travelling view's figures seen from above at its half scale: "MROW.ANM" the drift boat
// and "MCAN.ANM" the canoe (16 headings x 3 ranges x 4 stroke frames: frame = (heading16 x 3 +
// range) x 4 + stroke frame; range 0 gliding, 1 a stroke on the right, 2 on the left; the boats
// are empty, whoever sits in them is drawn over them), "ROWGUIDE.ANM" and "CANGUIDE.ANM" the
// guide at the oars and at the canoe's stern paddle (the boats' frames, drawn over them),
// "MANWALK.ANM" the walker and "MRIPPLE.ANM" its rings in the water (8 headings x 4 steps), and
// "BOAT.ANM" and "CANOE.ANM", the boats at the fishing view's full scale (the boats' layout).
// Sequence n + 1 holds the 4 frames of heading-and-range (or heading) n. The figure's middle is
// the frame's middle; the water around stays transparent (index 0).
#include <cmath>
#include <string>
#include <vector>

#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/data_set.h"
#include "tools/data/palette_plan.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSteps = 4;

enum Material : uint8_t { kNothing, kWood, kHands, kCloth, kRing };

// Points given along the heading (+x ahead) and across it (+y to the right), turned by the
// heading angle about the frame's middle.
struct Frame {
  float centre, angle;
  float scale = 1;  // pixels per local unit
  PointF operator()(float along, float across) const {
    const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    return {centre + along * c - across * s, centre + along * s + across * c};
  }
};

void Polygon(Canvas& canvas, const Frame& at, std::initializer_list<PointF> local, Rgb colour, uint8_t material) {
  std::vector<PointF> points;
  for (const PointF& p : local) points.push_back(at(p.x, p.y));
  canvas.FillPolygon(points, colour, 1, material);
}

// A thin bar from one local point to another.
void Bar(Canvas& canvas, const Frame& at, PointF a, PointF b, float half, Rgb colour, uint8_t material) {
  const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length <= 0) return;
  const float nx = -dy / length * half, ny = dx / length * half;
  Polygon(canvas, at, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour, material);
}

// A hull pointed at both ends (or square at the stern), lit from the upper left.
void Hull(Canvas& canvas, const Frame& at, float halfLength, float halfWidth, bool squareStern, Rgb outside, Rgb inside) {
  constexpr int kPoints = 32;
  const auto width = [&](float t) {
    const float u = t / halfLength;
    return squareStern && u < 0 ? halfWidth * (1 - 0.45f * u * u) : halfWidth * (1 - u * u);
  };
  std::vector<PointF> outer, inner;
  for (int pass = 0; pass < 2; ++pass) {
    const float side = pass == 0 ? 1.f : -1.f;
    for (int i = 0; i <= kPoints; ++i) {
      const float t = -halfLength + 2 * halfLength * float(pass == 0 ? i : kPoints - i) / kPoints;
      outer.push_back(at(t, side * width(t)));
      inner.push_back(at(t * 0.88f, side * std::fmax(0.f, width(t) - 1.2f)));
    }
  }
  canvas.FillPolygon(outer, outside, 1, kWood);
  canvas.FillPolygon(inner, inside, 1, kWood);
}

struct Clothes {
  Rgb shirt, brim, crown;
};
constexpr Clothes kAnglerClothes{{70, 96, 60}, {196, 176, 120}, {150, 128, 82}};
// The guide in a dark shirt under a pale hat, which shows against the boat's planks.
constexpr Clothes kGuideClothes{{44, 56, 44}, {222, 216, 196}, {176, 168, 150}};
constexpr Rgb kHand{212, 164, 128};

// A person from above at `along` on the heading: hat brim over the shoulders.
void Person(Canvas& canvas, const Frame& at, float along, float scale, const Clothes& clothes) {
  Polygon(canvas, at,
          {{along - 1.6f * scale, -3.2f * scale}, {along + 1.2f * scale, -3.f * scale}, {along + 1.2f * scale, 3.f * scale},
           {along - 1.6f * scale, 3.2f * scale}},
          clothes.shirt, kCloth);
  const PointF head = at(along, 0);
  canvas.Disc(head.x, head.y, 2.2f * scale, 0.6f, clothes.brim, 1, kCloth);
  canvas.Disc(head.x, head.y, 0.9f * scale, 0.4f, clothes.crown, 1, kCloth);
}

void Angler(Canvas& canvas, const Frame& at, float scale) { Person(canvas, at, 0, scale, kAnglerClothes); }

// An arm from the shoulder to a hand on an oar or paddle.
void Arm(Canvas& canvas, const Frame& at, PointF shoulder, PointF hand, Rgb sleeve) {
  Bar(canvas, at, shoulder, hand, 0.9f, sleeve, kCloth);
  const PointF fist = at(hand.x, hand.y);
  canvas.Disc(fist.x, fist.y, 0.9f, 0.3f, kHand, 1, kHands);
}

// Where an oar or paddle blade sweeps during a stroke: from ahead to behind over the 4 frames.
float Sweep(int frame) { return 1.f - 2.f * float(frame) / (kSteps - 1); }

// How far ahead the blade of an oar lies: it sweeps while its side pulls, else it trails.
float OarTip(int side, int range, int frame) {
  const bool pulling = (range == 1 && side == 1) || (range == 2 && side == -1);
  return pulling ? 9.f * Sweep(frame) : -6.f;
}
// The oar's handle, inside the oarlock, moves against the blade.
PointF OarHandle(int side, float tip) { return {2 - 0.3f * tip, 2.5f * float(side)}; }

void DriftBoat(Canvas& canvas, const Frame& at, int range, int frame) {
  const Rgb oar{150, 110, 70}, blade{112, 80, 50};
  // The oars sit at the oarlocks, a little ahead of the rower; resting they trail.
  for (int side : {1, -1}) {
    const float tip = OarTip(side, range, frame);
    const PointF lock{2, 7.f * float(side)}, end{2 + tip, 17.f * float(side)};
    Bar(canvas, at, OarHandle(side, tip), lock, 0.7f, oar, kWood);
    Bar(canvas, at, lock, end, 0.7f, oar, kWood);
    Bar(canvas, at, {end.x - (end.x - lock.x) * 0.3f, end.y - (end.y - lock.y) * 0.3f}, end, 1.5f, blade, kWood);
  }
  Hull(canvas, at, 16, 7, true, Rgb{120, 86, 56}, Rgb{176, 140, 96});
  Bar(canvas, at, {3, -6}, {3, 6}, 1.f, Rgb{100, 72, 46}, kWood);    // the rower's seat
  Bar(canvas, at, {10, -4}, {10, 4}, 0.8f, Rgb{100, 72, 46}, kWood);  // the bow seat
}

// The canoe's paddle: laid across the gunwales while gliding, else swept along one side.
struct Paddle {
  PointF grip, tip;
};
Paddle CanoePaddle(int range, int frame) {
  if (range == 0) return {{-6, -7}, {-6, 9}};
  const float side = range == 2 ? -1.f : 1.f, reach = 7.f * Sweep(frame);
  return {{-9 + reach * 0.3f, 1.5f * side}, {-9 + reach, 9.f * side}};
}
PointF Along(const Paddle& p, float t) { return {p.grip.x + (p.tip.x - p.grip.x) * t, p.grip.y + (p.tip.y - p.grip.y) * t}; }

void Canoe(Canvas& canvas, const Frame& at, int range, int frame) {
  Hull(canvas, at, 21, 4.5f, false, Rgb{40, 92, 70}, Rgb{150, 128, 92});
  Bar(canvas, at, {0, -4}, {0, 4}, 0.6f, Rgb{100, 72, 46}, kWood);  // the thwart
  const Rgb shaft{160, 120, 76}, blade{120, 86, 52};
  const Paddle paddle = CanoePaddle(range, frame);
  if (range == 0) {
    Bar(canvas, at, paddle.grip, paddle.tip, 0.6f, shaft, kWood);
    Bar(canvas, at, {-6, 5}, paddle.tip, 1.4f, blade, kWood);
    return;
  }
  const PointF grip = paddle.grip, tip = paddle.tip;
  Bar(canvas, at, grip, tip, 0.6f, shaft, kWood);
  Bar(canvas, at, {tip.x - (tip.x - grip.x) * 0.35f, tip.y - (tip.y - grip.y) * 0.35f}, tip, 1.4f, blade, kWood);
}

// The guide at the oars, on the rower's seat facing the stern: hands on the handles, leaning
// back with the stroke.
void RowingGuide(Canvas& canvas, const Frame& at, int range, int frame) {
  const PointF right = OarHandle(1, OarTip(1, range, frame)), left = OarHandle(-1, OarTip(-1, range, frame));
  const float body = 3.5f + 0.25f * ((right.x + left.x) / 2 - 2);
  Arm(canvas, at, {body, 2.6f}, right, kGuideClothes.shirt);
  Arm(canvas, at, {body, -2.6f}, left, kGuideClothes.shirt);
  Person(canvas, at, body, 1.1f, kGuideClothes);
}

// The guide in the canoe's stern, one hand on the grip and one down the shaft.
void PaddlingGuide(Canvas& canvas, const Frame& at, int range, int frame) {
  const Paddle paddle = CanoePaddle(range, frame);
  const float body = -11.5f + (range == 0 ? 0.f : 0.25f * (paddle.grip.x + 9));
  const PointF upper = range == 0 ? Along(paddle, 0.3f) : paddle.grip, lower = Along(paddle, range == 0 ? 0.6f : 0.45f);
  Arm(canvas, at, {body, -2.6f}, upper.y < lower.y ? upper : lower, kGuideClothes.shirt);
  Arm(canvas, at, {body, 2.6f}, upper.y < lower.y ? lower : upper, kGuideClothes.shirt);
  Person(canvas, at, body, 1.1f, kGuideClothes);
}

// Legs and arms swing opposite each other, a full stride over the 4 steps.
void Walker(Canvas& canvas, const Frame& at, int step) {
  const float swing = 3.2f * std::cos(2 * kPi * float(step) / kSteps);
  const Rgb trousers{74, 70, 56}, boot{52, 40, 30}, sleeve = kAnglerClothes.shirt;
  for (int side : {1, -1}) {
    const float leg = swing * float(side);
    Bar(canvas, at, {0, 1.4f * float(side)}, {leg, 1.6f * float(side)}, 1.f, trousers, kCloth);
    const PointF foot = at(leg + 0.6f, 1.6f * float(side));
    canvas.Disc(foot.x, foot.y, 1.2f, 0.4f, boot, 1, kCloth);
  }
  for (int side : {1, -1}) {
    const float arm = -swing * float(side) * 0.8f;
    Bar(canvas, at, {0, 3.f * float(side)}, {arm, 3.6f * float(side)}, 0.9f, sleeve, kCloth);
    const PointF fist = at(arm + 0.5f, 3.6f * float(side));
    canvas.Disc(fist.x, fist.y, 0.9f, 0.3f, kHand, 1, kHands);
  }
  Angler(canvas, at, 1.1f);
}

// Rings spread from the legs and trail behind the walker, one ring born each step.
void Ripple(Canvas& canvas, const Frame& at, int step) {
  const float spacing = 3.5f;
  for (int ring = 0; ring < 3; ++ring) {
    const float age = float(ring) + float(step) / kSteps;
    const float radius = 4 + age * spacing, behind = age * 1.6f;
    const float strength = 1 - age / 3.2f;
    const PointF c = at(-behind, 0);
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) {
        const float dx = float(x) + 0.5f - c.x, dy = float(y) + 0.5f - c.y, d = std::hypot(dx, dy);
        // Open ahead, where the legs push the water aside.
        const float ahead = d > 0 ? (dx * std::cos(at.angle) + dy * std::sin(at.angle)) / d : 0;
        const float cover = Clamp01(1 - std::fabs(d - radius) / 0.8f) * strength * Clamp01(1.4f - ahead * 1.6f);
        if (cover >= 0.35f) canvas.Blend(x, y, Mix(Rgb{120, 170, 176}, Rgb{236, 246, 250}, cover), 1, kRing);
      }
  }
}

struct Figure {
  const char* anim;
  const char* table;
  int size;
  int headings;
  int ranges;
  void (*draw)(Canvas&, const Frame&, int range, int step);
  float scale = 1;
};

void DrawWalker(Canvas& c, const Frame& at, int, int step) { Walker(c, at, step); }
void DrawRipple(Canvas& c, const Frame& at, int, int step) { Ripple(c, at, step); }

const Figure kFigures[] = {
    {"MROW.ANM", "MROW.tbb", 48, 16, 3, DriftBoat},
    {"MCAN.ANM", "MCAN.tbb", 48, 16, 3, Canoe},
    {"ROWGUIDE.ANM", "ROWGUIDE.tbb", 48, 16, 3, RowingGuide},
    {"CANGUIDE.ANM", "CANGUIDE.tbb", 48, 16, 3, PaddlingGuide},
    {"MANWALK.ANM", "MANWALK.tbb", 20, 8, 1, DrawWalker},
    {"MRIPPLE.ANM", "MRIPPLE.tbb", 32, 8, 1, DrawRipple},
    // The boats at the fishing view's scale, twice the travelling view's, with the same layout.
    {"BOAT.ANM", "BOAT.tbb", 96, 16, 3, DriftBoat, 2},
    {"CANOE.ANM", "CANOE.tbb", 96, 16, 3, Canoe, 2},
};

}  // namespace

void AddTravelFigures(DataSet& data) {
  const TBPalette palette = FishingPalette();
  using namespace palette_plan;
  const std::vector<int> wood = Indices({{kBank.first, kBank.count}, {kFoliage.first, kFoliage.count}});
  CanvasQuantizer quantizer(palette,
                            {{}, wood, Indices({{kSkin.first, kSkin.count}}), wood, Indices({{kGlint.first, kGlint.count}})}, 4);
  for (const Figure& figure : kFigures) {
    AnimDesign design;
    design.width = design.height = figure.size;
    std::vector<BitmapPicture> pictures;
    for (int heading = 0; heading < figure.headings; ++heading) {
      const Frame at{float(figure.size) / 2, 2 * kPi * float(heading) / float(figure.headings), figure.scale};
      for (int range = 0; range < figure.ranges; ++range) {
        design.sequences.push_back({int(design.frames.size()), int(design.sequences.size()) + 1});
        for (int step = 0; step < kSteps; ++step) {
          Canvas canvas(figure.size, figure.size);
          figure.draw(canvas, at, range, step);
          design.frames.push_back(AnimFrame({0, 0, figure.size, figure.size}).Bitmap(1, int(pictures.size()), 0, 0));
          pictures.push_back(quantizer.Picture(canvas, {0, 0, figure.size, figure.size}));
        }
      }
    }
    design.tables = {{1, figure.table}};
    std::string tbb, anm, error;
    if (!WriteTbb(pictures, &palette, tbb) || !WriteAnm(design, anm, error)) {
      data.Fail(std::string(figure.anim) + ": " + (error.empty() ? std::string("the pictures cannot be written") : error));
      return;
    }
    data.AddResource(figure.table, std::move(tbb));
    data.AddResource(figure.anim, std::move(anm));
  }
}
