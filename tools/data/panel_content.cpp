// Content step "panel": the fishing window's control panel ("RCPANEL.ITF" and its pictures), a
// strip of dark varnished wood with brass plates, sunken wells for the buttons and glass-fronted
// instruments the game fills in (depth sounder, strain bars, drag, power meter, rod and lure).
// Everything is drawn in interface colours, which no light palette changes, so the panel looks
// the same at every hour. Also the lure picture's backgrounds and "CPLURES.PLS".
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fishing/panel_layout.h"
#include "fishing/panel_lure_palette.h"
#include "tools/data/anim_writer.h"
#include "tools/data/art_canvas.h"
#include "tools/data/art_text.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/data_set.h"
#include "tools/data/interface_writer.h"
#include "tools/data/palette_plan.h"
#include "toolbox/ui/tb_hotspot.h"

namespace cp = control_panel;
namespace plan = palette_plan;

namespace {

constexpr uint8_t kInk = 1;  // the one material: interface colours
constexpr int kHeight = cp::kHeightWithoutPanel;

constexpr Rgb kBrassDark{110, 74, 16}, kBrass{206, 160, 46}, kBrassLight{248, 226, 136};
constexpr Rgb kGlass{16, 24, 20}, kParchment{232, 214, 170}, kShadow{10, 8, 6};
constexpr Rgb kLabel{250, 234, 170};

// Signed distance to a rectangle with rounded corners (negative inside).
float BoxDistance(float x, float y, const TBRect& r, float radius) {
  const float hx = r.w / 2.f - radius, hy = r.h / 2.f - radius;
  const float qx = std::fabs(x - (r.x + r.w / 2.f)) - hx, qy = std::fabs(y - (r.y + r.h / 2.f)) - hy;
  return std::hypot(std::fmax(qx, 0.f), std::fmax(qy, 0.f)) + std::fmin(std::fmax(qx, qy), 0.f) - radius;
}

// Dark varnished boards running along the strip.
Rgb Varnish(int x, int y) {
  const float fx = float(x), fy = float(y);
  const float warp = PeriodicFractal(fx / 70, fy / 12, 64, 16, 3, 41);
  const float grain = 0.5f + 0.5f * std::sin(fy * 0.7f + warp * 8);
  const float fine = PeriodicFractal(fx / 5, fy / 1.5f, 256, 64, 2, 43);
  static const Rgb stops[] = {{30, 16, 8}, {66, 38, 18}, {108, 68, 34}, {150, 100, 56}};
  return Gradient(stops, 0.3f + 0.18f * grain + 0.16f * fine);
}

// Paints by the distance to a shape: fill inside, a soft edge of one pixel.
template <class Colour>
void Shape(Canvas& c, const TBRect& r, float radius, Colour colour) {
  for (int y = r.y - 1; y <= r.y + r.h; ++y)
    for (int x = r.x - 1; x <= r.x + r.w; ++x) {
      const float d = BoxDistance(float(x) + 0.5f, float(y) + 0.5f, r, radius);
      c.Blend(x, y, colour(x, y, d), Clamp01(0.5f - d), kInk);
    }
}

// A well sunk into the wood: its shadow falls from the top left, the far rim catches the light.
void Well(Canvas& c, const TBRect& r, float radius, Rgb floor) {
  Shape(c, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, radius + 1, [](int, int, float) { return Rgb{196, 150, 92}; });
  Shape(c, {r.x - 1, r.y - 1, r.w + 1, r.h + 1}, radius + 1, [](int, int, float) { return kShadow; });
  Shape(c, r, radius, [&](int x, int y, float) {
    const float shade = Clamp01(float(y - r.y) / 4.f) * 0.4f + Clamp01(float(x - r.x) / 4.f) * 0.2f + 0.4f;
    return floor * shade;
  });
}

// A brass plate with a bevel and a screw at each end.
void Plate(Canvas& c, const TBRect& r) {
  Shape(c, {r.x + 1, r.y + 2, r.w, r.h}, 3, [](int, int, float) { return kShadow; });
  Shape(c, r, 3, [&](int x, int y, float d) {
    const float t = float(y - r.y) / float(std::max(r.h - 1, 1));
    Rgb face = Mix(kBrassLight, kBrassDark, Clamp01(t * 1.1f));
    face = face * (0.9f + 0.12f * PeriodicFractal(float(x) / 3, float(y) / 30, 256, 4, 2, 47));
    return d > -1.5f ? Mix(kBrassDark, face, 0.4f) : face;
  });
  for (int sx : {r.x + 4, r.x + r.w - 5}) {
    c.Disc(float(sx) + 0.5f, float(r.y + r.h / 2) + 0.5f, 2.2f, 0.8f, kBrassDark, 1, kInk);
    c.Blend(sx - 1, r.y + r.h / 2, kBrassLight, 0.8f, kInk);
    c.Blend(sx + 1, r.y + r.h / 2, kBrassLight, 0.4f, kInk);
  }
}

// Lettering centred on (cx, cy) with a dark edge under it.
bool Letter(Canvas& c, const char* text, int size, float cx, float cy, Rgb ink, DataSet& data) {
  TextMask mask;
  if (!RenderTextMask("Arial", 700, size, text, 0, 1, mask)) {
    data.Fail("panel: no sans-serif face for the lettering (is fonts-liberation installed?)");
    return false;
  }
  const int left = int(std::lround(cx - mask.width / 2.f)), top = int(std::lround(cy - mask.height / 2.f));
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      c.Blend(left + x + 1, top + y + 1, kShadow, mask.At(x, y) * 0.8f, kInk);
    }
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) c.Blend(left + x, top + y, ink, mask.At(x, y), kInk);
  return true;
}

void Triangle(Canvas& c, float cx, float cy, float size, int dx, int dy, Rgb ink) {
  // Pointing along (dx, dy).
  const float px = float(-dy), py = float(dx);
  const PointF points[] = {{cx + dx * size, cy + dy * size},
                           {cx - dx * size * 0.7f + px * size, cy - dy * size * 0.7f + py * size},
                           {cx - dx * size * 0.7f - px * size, cy - dy * size * 0.7f - py * size}};
  c.FillPolygon(std::span(points), kShadow, 0.7f, kInk);
  PointF lit[3];
  for (int i = 0; i < 3; ++i) lit[i] = {points[i].x - 0.7f, points[i].y - 0.7f};
  c.FillPolygon(std::span(lit), ink, 1, kInk);
}

// ---- The strip ---------------------------------------------------------------------------

bool PushLike(const cp::Button& b) { return b.push || b.id == cp::kBoat; }

// The boards with their trim; with wells, the hollows the buttons sit in.
Canvas Strip(int width, bool wells) {
  Canvas c(width, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb wood = Varnish(x, y);
      if (y == 0) wood = kBrassDark;
      else if (y == 1) wood = kBrass;
      else if (y == 2) wood = kShadow;
      c.Color(x, y) = wood;
      c.Material(x, y) = kInk;
    }
  if (!wells) return c;
  Plate(c, cp::FindButton(cp::kDragPlate)->rect);
  Plate(c, cp::FindButton(cp::kTacklePlate)->rect);
  for (const cp::Button& b : cp::Buttons()) {
    if (b.id == cp::kRodPosition || b.id == cp::kFightLineMeter) continue;
    const bool round = b.id == cp::kCast || b.id == cp::kReel;
    if (PushLike(b)) Well(c, b.rect, round ? b.rect.w / 2.f : 4, {40, 26, 14});
  }
  return c;
}

// The part of a picture under a rectangle, as a canvas of its own.
Canvas Cut(const Canvas& from, const TBRect& r) {
  Canvas c(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const int sx = std::clamp(r.x + x, 0, from.Width() - 1), sy = std::clamp(r.y + y, 0, from.Height() - 1);
      c.Color(x, y) = from.Color(sx, sy);
      c.Material(x, y) = kInk;
    }
  return c;
}

// ---- Buttons -----------------------------------------------------------------------------

struct ButtonLook {
  Rgb face;
  Rgb ink;
};

ButtonLook LookOf(uint32_t id) {
  switch (id) {
    case cp::kCast: return {{170, 40, 28}, kLabel};
    case cp::kReel: return {{44, 120, 50}, kLabel};
    case cp::kMap:
    case cp::kNavigate:
    case cp::kAcrossRiver:
    case cp::kTurnAbout: return {{52, 84, 150}, kLabel};
    default: return {{150, 104, 56}, kLabel};
  }
}

// Frame 0 at rest, 1 going down, 2 pressed: the face sinks and darkens, its highlight dims.
void Face(Canvas& c, const TBRect& local, float radius, Rgb face, int frame) {
  const float press = float(frame);
  const TBRect r{local.x + int(press / 2), local.y + int(press), local.w - 1, local.h - 1};
  const float dim = 1.f - 0.12f * press;
  if (frame == 0) Shape(c, {r.x + 1, r.y + 1, r.w, r.h}, radius, [](int, int, float) { return kShadow; });
  Shape(c, r, radius, [&](int, int y, float d) {
    const float t = float(y - r.y) / float(std::max(r.h - 1, 1));
    // Shades of the face's own colour only: the interface colours hold few tints of each.
    Rgb base = Mix(face * 1.2f, face * 0.7f, t) * dim;
    if (d > -1.2f) base = Mix(base, face * 0.45f, 0.6f);                                // the rim
    else if (d > -2.4f && t < 0.4f) base = Mix(base, Rgb{255, 244, 200}, 0.12f * dim);  // a lit edge
    return base;
  });
}

bool Icon(Canvas& c, const cp::Button& b, float cx, float cy, Rgb ink, DataSet& data) {
  switch (b.id) {
    case cp::kMoveLeft: Triangle(c, cx, cy, 5, -1, 0, ink); return true;
    case cp::kMoveRight: Triangle(c, cx, cy, 5, 1, 0, ink); return true;
    case cp::kMoveUp: Triangle(c, cx, cy, 5, 0, -1, ink); return true;
    case cp::kMoveDown: Triangle(c, cx, cy, 5, 0, 1, ink); return true;
    case cp::kDragUp:
    case cp::kDragDown: return Letter(c, b.label, 15, cx, cy - 1, ink, data);
    case cp::kCast:
    case cp::kReel: return Letter(c, b.label, 12, cx, cy, ink, data);
    default: return Letter(c, b.label, 10, cx, cy, ink, data);
  }
}

bool ButtonFrames(const Canvas& strip, const cp::Button& b, std::vector<Canvas>& frames, DataSet& data) {
  const ButtonLook look = LookOf(b.id);
  const bool round = b.id == cp::kCast || b.id == cp::kReel;
  for (int frame = 0; frame < cp::kPushFrames; ++frame) {
    Canvas c = Cut(strip, b.rect);
    Face(c, {0, 0, b.rect.w, b.rect.h}, round ? b.rect.w / 2.f - 1 : 3, look.face, frame);
    const float shift = float(frame);
    if (!Icon(c, b, b.rect.w / 2.f + shift / 2, b.rect.h / 2.f + shift, look.ink, data)) return false;
    frames.push_back(std::move(c));
  }
  return true;
}

// The boat button: a wading boot in the boat, the boat to get back into on foot.
enum class BoatPicture { kWade, kCanoe, kDriftBoat };

void BoatShape(Canvas& c, float cx, float cy, BoatPicture kind) {
  if (kind == BoatPicture::kWade) {
    const PointF boot[] = {{cx - 5, cy - 9}, {cx + 2, cy - 9}, {cx + 2, cy + 1}, {cx + 9, cy + 3},
                           {cx + 9, cy + 7}, {cx - 5, cy + 7}};
    c.FillPolygon(std::span(boot), {46, 70, 40}, 1, kInk);
    const PointF water[] = {{cx - 12, cy + 3}, {cx + 12, cy + 3}, {cx + 12, cy + 5}, {cx - 12, cy + 5}};
    c.FillPolygon(std::span(water), {110, 160, 220}, 0.7f, kInk);
    return;
  }
  const float half = kind == BoatPicture::kCanoe ? 14 : 12, beam = kind == BoatPicture::kCanoe ? 3.5f : 5.5f;
  const float rise = kind == BoatPicture::kCanoe ? 2 : 5;
  const PointF hull[] = {{cx - half, cy - rise}, {cx - half * 0.55f, cy + beam}, {cx + half * 0.55f, cy + beam},
                         {cx + half, cy - rise}, {cx + half * 0.4f, cy - 1}, {cx - half * 0.4f, cy - 1}};
  const Rgb paint = kind == BoatPicture::kCanoe ? Rgb{200, 60, 36} : Rgb{70, 110, 60};
  c.FillPolygon(std::span(hull), paint, 1, kInk);
  const PointF gunwale[] = {{cx - half, cy - rise}, {cx + half, cy - rise}, {cx + half * 0.4f, cy}, {cx - half * 0.4f, cy}};
  c.FillPolygon(std::span(gunwale), {236, 220, 180}, 0.5f, kInk);
}

bool BoatFrames(const Canvas& strip, const cp::Button& b, BoatPicture kind, std::vector<Canvas>& frames, DataSet& data) {
  const char* label = kind == BoatPicture::kWade ? "Wade" : kind == BoatPicture::kCanoe ? "Canoe" : "Boat";
  for (int frame = 0; frame < cp::kPushFrames; ++frame) {
    Canvas c = Cut(strip, b.rect);
    Face(c, {0, 0, b.rect.w, b.rect.h}, 4, {150, 104, 56}, frame);
    const float cx = b.rect.w / 2.f + frame / 2.f, top = float(frame);
    BoatShape(c, cx, 15 + top, kind);
    if (!Letter(c, label, 10, cx, 34 + top, kLabel, data)) return false;
    frames.push_back(std::move(c));
  }
  return true;
}

// ---- Instruments -------------------------------------------------------------------------

// A glass-fronted instrument: a bezel of dark brass and the glass sunk in it.
Canvas Instrument(const Canvas& strip, const TBRect& r, Rgb glass, float radius) {
  Canvas c = Cut(strip, r);
  const TBRect local{0, 0, r.w, r.h};
  Shape(c, local, radius, [&](int, int y, float) { return Mix(kBrass, kBrassDark, float(y) / float(r.h)); });
  Well(c, {2, 2, r.w - 4, r.h - 4}, std::max(radius - 2, 1.f), glass);
  return c;
}

Canvas PowerMeterFrame(const Canvas& strip, const TBRect& r, int level) {
  Canvas c = Instrument(strip, r, kGlass, 3);
  const int top = 4, bottom = r.h - 4, height = bottom - top;
  const int lit = height * level / (cp::kPowerMeterFrames - 1);
  static const Rgb stops[] = {{60, 190, 70}, {240, 200, 50}, {230, 50, 30}};
  for (int y = bottom - 1; y >= bottom - lit; --y) {
    if ((bottom - y) % 3 == 0) continue;  // segments
    const Rgb lamp = Gradient(stops, float(bottom - y) / float(height));
    for (int x = 4; x < r.w - 4; ++x) c.Blend(x, y, lamp, 1, kInk);
  }
  return c;
}

bool DragFrame(const Canvas& strip, const TBRect& r, int setting, Canvas& out, DataSet& data) {
  out = Instrument(strip, r, kGlass, 3);
  if (!Letter(out, "DRAG", 9, 17, r.h / 2.f, {200, 180, 120}, data)) return false;
  const std::string digit(1, char('0' + setting));
  return Letter(out, digit.c_str(), 13, float(r.w - 12), r.h / 2.f, {255, 214, 80}, data);
}

// The strain bars' trough: the rod end on the left, the line end on the right.
bool StrainBezel(const Canvas& strip, const TBRect& r, Canvas& out, DataSet& data) {
  out = Instrument(strip, r, kGlass, 3);
  return Letter(out, "R", 8, 7, r.h / 2.f, {200, 180, 120}, data) &&
         Letter(out, "L", 8, float(r.w - 7), r.h / 2.f, {200, 180, 120}, data);
}

// The rod's height and side: a round dial with marks for low, middle and high.
Canvas RodDial(const Canvas& strip, const TBRect& r) {
  Canvas c = Cut(strip, r);
  const float cx = r.w / 2.f, cy = r.h / 2.f;
  c.Disc(cx, cy, r.w / 2.f, 1, kBrassDark, 1, kInk);
  c.Disc(cx, cy, r.w / 2.f - 2, 1, kBrass, 1, kInk);
  c.Disc(cx, cy, r.w / 2.f - 4, 1, kGlass, 1, kInk);
  for (float a : {-0.6f, 0.f, 0.6f}) {
    const float x = cx - std::sin(a) * (r.w / 2.f - 7), y = cy + 8 - std::cos(a) * (r.w / 2.f - 7);
    c.Disc(x, y, 1.6f, 0.6f, {200, 180, 120}, 1, kInk);
  }
  return c;
}

// The fight's plate over the left part: bare boards (the buttons that leave with a fish on leave
// their hollows too) and a brass plate with "Fish On!" and the line meter's label.
bool FightPlate(const TBRect& r, Canvas& out, DataSet& data) {
  out = Cut(Strip(cp::kDesignWidth, false), r);
  const TBRect plate{4, 5, 182, 41};
  Plate(out, plate);
  return Letter(out, "FISH ON!  LINE OUT", 10, plate.x + plate.w / 2.f, 15, {60, 30, 10}, data);
}

// ---- Files -------------------------------------------------------------------------------

struct Frames {
  std::map<int32_t, std::vector<Canvas>> bySequence;
  void Add(int32_t sequence, Canvas c) { bySequence[sequence].push_back(std::move(c)); }
};

bool DrawAll(Frames& f, DataSet& data) {
  const Canvas strip = Strip(cp::kDesignWidth, true);
  f.Add(cp::kSeqBackground, strip);
  for (const cp::Button& b : cp::Buttons()) {
    const int32_t seq = cp::SequenceOf(b.id);
    std::vector<Canvas> frames;
    Canvas one(1, 1);
    switch (b.id) {
      case cp::kBackground: continue;
      case cp::kFightPlate:
        if (!FightPlate(b.rect, one, data)) return false;
        f.Add(seq, std::move(one));
        continue;
      case cp::kPowerMeter:
        for (int level = 0; level < cp::kPowerMeterFrames; ++level) f.Add(seq, PowerMeterFrame(strip, b.rect, level));
        continue;
      case cp::kDragDisplay:
        for (int setting = 0; setting <= 5; ++setting) {
          if (!DragFrame(strip, b.rect, setting, one, data)) return false;
          f.Add(seq, std::move(one));
        }
        continue;
      case cp::kBoat:
        for (auto [sequence, kind] : {std::pair{cp::kSeqBoatOnFootCanoe, BoatPicture::kCanoe},
                                      std::pair{cp::kSeqBoatOnFootDriftBoat, BoatPicture::kDriftBoat},
                                      std::pair{cp::kSeqBoatInBoat, BoatPicture::kWade}}) {
          frames.clear();
          if (!BoatFrames(strip, b, kind, frames, data)) return false;
          for (Canvas& c : frames) f.Add(sequence, std::move(c));
        }
        continue;
      case cp::kStrainBars:
        if (!StrainBezel(strip, b.rect, one, data)) return false;
        f.Add(seq, std::move(one));
        continue;
      case cp::kRodPosition: f.Add(seq, RodDial(strip, b.rect)); continue;
      case cp::kDepthSounder: f.Add(seq, Instrument(strip, b.rect, {22, 40, 30}, 4)); continue;
      case cp::kRodDisplay: f.Add(seq, Instrument(strip, b.rect, kParchment * 0.35f, 3)); continue;
      case cp::kDragPlate:
      case cp::kTacklePlate: f.Add(seq, Cut(strip, b.rect)); continue;
      default: break;
    }
    if (b.push) {
      if (!ButtonFrames(strip, b, frames, data)) return false;
      for (Canvas& c : frames) f.Add(seq, std::move(c));
    } else {
      f.Add(seq, Instrument(strip, b.rect, kGlass, 3));
    }
  }
  return true;
}

// The push buttons and the rod, lure and clock displays act on a click; the rest only shows,
// and the plates are areas for the help bubbles, drawn with the strip.
uint32_t FlagsOf(const cp::Button& b) {
  if (b.id == cp::kDragPlate || b.id == cp::kTacklePlate) return kTBHotspotPassive | kTBHotspotHidden;
  if (b.push || b.id == cp::kRodDisplay || b.id == cp::kLureDisplay || b.id == cp::kClock) return 0;
  return kTBHotspotPassive;
}

bool WriteLureBackgrounds(const TBPalette& palette, CanvasQuantizer& quantizer, DataSet& data) {
  const TBRect r = cp::FindButton(cp::kLureDisplay)->rect;
  for (const auto& [name, lures] : {std::pair{cp::kLureBackground, true}, std::pair{cp::kFlyBackground, false}}) {
    Canvas c(r.w, r.h);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        // Lures against green-brown water, flies on the fleece of a fly patch.
        const float n = PeriodicFractal(float(x) / 6, float(y) / 6, 16, 16, 3, lures ? 51 : 53);
        c.Color(x, y) = lures ? Mix(Rgb{30, 60, 50}, Rgb{70, 110, 90}, n) : Mix(Rgb{190, 180, 150}, Rgb{240, 232, 210}, n);
        c.Material(x, y) = kInk;
      }
    std::string bmp;
    if (!WriteBmp(quantizer.Picture(c, {0, 0, r.w, r.h}), &palette, bmp)) {
      data.Fail(std::string("panel: ") + name + " cannot be written");
      return false;
    }
    data.AddResource(name, std::move(bmp));
  }
  return true;
}

}  // namespace

void AddPanelContent(DataSet& data) {
  const TBPalette palette = FishingPalette();
  CanvasQuantizer quantizer(palette, {{}, Indices({{plan::kInterface.first, plan::kInterface.count}})}, 5);
  Frames frames;
  if (!DrawAll(frames, data)) return;

  std::vector<BitmapPicture> pictures;
  AnimDesign anim;
  anim.width = cp::kDesignWidth;
  anim.height = kHeight;
  anim.tables = {{1, cp::kPictureFile}};
  for (const auto& [sequence, canvases] : frames.bySequence) {
    anim.sequences.push_back({int(anim.frames.size()), sequence});
    for (const Canvas& c : canvases) {
      anim.frames.push_back(AnimFrame({0, 0, c.Width(), c.Height()}).Bitmap(1, int(pictures.size()), 0, 0));
      pictures.push_back(quantizer.Picture(c, {0, 0, c.Width(), c.Height()}));
    }
  }
  InterfaceLayout itf;
  itf.animation = cp::kAnimationFile;
  for (const cp::Button& b : cp::Buttons()) {
    InterfaceButton button;
    button.type = b.push ? kTBButtonDefaultPush : kTBButtonUser;
    button.id = b.id;
    button.rect = b.rect;
    button.flags = FlagsOf(b);
    button.sequence = cp::SequenceOf(b.id);
    itf.buttons.push_back(button);
  }
  std::string tbb, anm, itfBytes, error;
  if (!WriteTbb(pictures, &palette, tbb) || !WriteAnm(anim, anm, error) || !WriteItf(itf, itfBytes, error)) {
    data.Fail(std::string("panel: ") + (error.empty() ? "the pictures cannot be written" : error));
    return;
  }
  data.AddResource(cp::kPictureFile, std::move(tbb));
  data.AddResource(cp::kAnimationFile, std::move(anm));
  data.AddResource(cp::kInterfaceFile, std::move(itfBytes));
  if (!WriteLureBackgrounds(palette, quantizer, data)) return;

  // Both kinds carry the interface colours the lure pictures are drawn in.
  std::vector<TBPaletteEntry> entries(size_t(plan::kInterface.count));
  palette.GetEntries(entries.data(), plan::kInterface.first, plan::kInterface.count);
  const std::vector<std::vector<TBPaletteEntry>> blocks = {entries, entries};
  std::string pls = WriteLurePalettes(plan::kInterface.first, blocks);
  if (pls.empty()) return data.Fail("panel: CPLURES.PLS cannot be written");
  data.AddResource(cp::kLurePalettes, std::move(pls));
}
