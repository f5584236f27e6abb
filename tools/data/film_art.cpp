/*
 * Supplies the drawing and sound pieces from which the films are put together. Pictures are
 * painted on a Canvas that keeps a colour and a material for each pixel; the material decides
 * which later strokes may touch a pixel, and the quantizer is given a list of palette indices for
 * each kind of surface. DrawRiver fills the whole canvas and so has to come before the figures,
 * rings and text laid over it. The tackle picture goes onto the finished indexed frame, which
 * AddFrame then hands to the film writer. The sound functions work on float signals that Pcm turns
 * into samples at the end.
 */
#include "tools/data/film_art.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "fishing/caster.h"
#include "tools/data/art_text.h"
#include "tools/data/caster_art.h"
#include "tools/data/palette_plan.h"
#include "tools/data/sound_effects.h"

namespace film {
namespace {

// The water's ripple texture, tileable, made once: the river samples it as it flows.
constexpr int kTextureWidth = 256, kTextureHeight = 128;
// The noise periods match the texture's size, 256 / 32 = 8 across and 128 / 8 = 16 down, so
// opposite edges join without a seam. Changing a size or a divisor means changing its period too.
// Ripples come out four times as long as they are high. The static is initialised once even when
// several threads ask for it first.
const std::vector<float>& RippleTexture() {
  static const std::vector<float> texture = [] {
    std::vector<float> t(size_t(kTextureWidth) * kTextureHeight);
    for (int y = 0; y < kTextureHeight; ++y)
      for (int x = 0; x < kTextureWidth; ++x)
        t[size_t(y) * kTextureWidth + x] = PeriodicFractal(float(x) / 32, float(y) / 8, 8, 16, 3, 71);
    return t;
  }();
  return texture;
}

// Wraps any position into the texture. The masks work because both sizes are powers of two, and
// floor keeps negative positions in step: -0.5 becomes -1 and wraps to 255, where a plain cast
// would give 0 and repeat that column.
float Ripple(float x, float y) {
  const int ix = int(std::floor(x)) & (kTextureWidth - 1), iy = int(std::floor(y)) & (kTextureHeight - 1);
  return RippleTexture()[size_t(iy) * kTextureWidth + ix];
}

// The caster is drawn with its own set of materials, which must be translated before its pixels go
// onto a film canvas. Whatever is not listed becomes kNone.
Material FilmMaterialOf(uint8_t caster) {
  switch (caster) {
    case kCasterHands:
      return kSkin;
    case kCasterVest:
    case kCasterCloth:
      return kCloth;
    case kCasterRod:
      return kBank;
    case kCasterReel:
      return kGear;
    default:
      return kNone;
  }
}

}  // namespace

AviFormat FilmFormat(int width, int height) {
  AviFormat format;
  format.width = width;
  format.height = height;
  format.frames_per_second = kFps;
  // Counted in frames, so there is a key frame every ten seconds of film.
  format.key_frame_interval = 10 * kFps;
  return format;
}

PointF Lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A quadratic curve found by interpolating twice, as 17 points including both ends. The control
// point pulls the curve without lying on it: halfway along, the point is a quarter of a, half of
// control and a quarter of b.
std::vector<PointF> Curve(PointF a, PointF control, PointF b) {
  std::vector<PointF> points;
  for (int i = 0; i <= 16; ++i) {
    const float t = float(i) / 16;
    points.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
  }
  return points;
}

CanvasQuantizer Quantizer(const TBPalette& palette) {
  namespace plan = palette_plan;
  // The first range runs on through the glint colours, which only works while they directly follow
  // the deep water in the palette.
  const std::vector<int> water = Indices({{plan::kDeepWater.first, plan::kDeepWater.count + plan::kGlint.count},
                                          {plan::kWater.first, plan::kWater.count}});
  const std::vector<int> greys = Indices({{plan::kInterfaceGreys, 16}, {plan::kInterfaceText, 3}});
  // The lists carry no names; their place in the call is all that tells them apart, so one must
  // not be inserted or moved on its own.
  return CanvasQuantizer(
      palette,
      {{},
       Indices({{plan::kSky.first, plan::kSky.count}}),
       water,
       Indices({{plan::kBank.first, plan::kBank.count}}),
       Indices({{plan::kFoliage.first, plan::kFoliage.count}}),
       Indices({{plan::kSkin.first, plan::kSkin.count}}),
       Indices({{plan::kFoliage.first, plan::kFoliage.count}, {plan::kBank.first, plan::kBank.count}}),
       Indices({{plan::kGear.first, plan::kGear.count}, {plan::kInterfaceGreys, 16}}),
       Indices({{plan::kFish.first, plan::kFish.count}}),
       greys,
       Indices({{plan::kInterfaceGreys, 16}, {plan::kInterfaceWood, 8}}),
       Indices({{plan::kInterfaceGold, 6}, {plan::kInterfaceWood, 8}})},
      4);
}

// Sorts each pixel into far bank, water or near bank by comparing its row with two wavy bank
// lines. The picture depends only on t and speed, so a frame can be drawn without the ones before
// it.
void DrawRiver(Canvas& c, float t, float speed) {
  static const Rgb deep{22, 58, 70}, shallow{70, 118, 112}, grass{72, 104, 48}, gravel{150, 136, 112};
  for (int y = 0; y < c.Height(); ++y) {
    const float fy = float(y) + 0.5f;
    for (int x = 0; x < c.Width(); ++x) {
      const float fx = float(x) + 0.5f;
      // The banks wander a little along the river.
      const float far = kFarBank + 4 * std::sin(fx / 37), near = kNearBank + 3 * std::sin(fx / 29 + 1);
      if (fy < far) {
        const float leaf = PeriodicNoise(fx / 3, fy / 3, 1 << 12, 1 << 12, 5);
        // The far bank brightens from about three quarters at the top of the picture to full at
        // the waterline.
        c.Color(x, y) = Mix(grass * 0.8f, grass, leaf) * (0.75f + 0.25f * fy / far);
        c.Material(x, y) = kPlant;
      } else if (fy > near) {
        const float stone = PeriodicNoise(fx / 2.5f, fy / 2.5f, 1 << 12, 1 << 12, 9);
        // The gravel turns to a darker wet tone over the last ten pixels before the water.
        const float edge = Clamp01((fy - near) / 10);
        c.Color(x, y) = Mix(Mix(gravel * 0.7f, gravel, stone), Rgb{104, 92, 74}, 1 - edge);
        c.Material(x, y) = kBank;
      } else {
        const float across = (fy - far) / (near - far);
        // Zero at both banks and one in midstream, which blends the shallow colour into the deep
        // one.
        const float depth = std::sin(kPi * across);
        // Subtracting the distance travelled moves the pattern toward larger x: at speed 30 and t
        // = 2, pixel 60 shows what pixel 0 showed at the start.
        const float r = Ripple(fx - t * speed, fy);
        Rgb w = Mix(shallow, deep, depth);
        // Only ripple values above 0.62 give highlights: 0.82 mixes in 0.2 * 3 * 0.6 = 0.36 of the
        // light colour, and 0.6 is the most.
        w = Mix(w, Rgb{150, 190, 186}, Clamp01((r - 0.62f) * 3) * 0.6f);
        c.Color(x, y) = w;
        c.Material(x, y) = kWater;
      }
    }
  }
}

// Draws two rings that widen and fade with age. At age 1 and full strength their radii are 16 and
// 9.6 pixels and the fade is about 0.3; by age 3 it is below 0.03, so stopping there does not
// show. A flatten below 1 squashes the rings for a slanting view; it must not be 0, since the
// height is divided by it.
void DrawRings(Canvas& c, PointF at, float age, float strength, uint8_t water, float flatten, Rgb light) {
  if (age < 0 || age > 3) return;
  const float fade = strength * std::exp(-age * 1.2f);
  for (float scale : {1.f, 0.6f}) {
    const float r = (2 + 14 * age) * scale;
    for (int y = int(at.y - r * flatten - 3); y <= int(at.y + r * flatten + 3); ++y)
      for (int x = int(at.x - r - 3); x <= int(at.x + r + 3); ++x) {
        // Only pixels of the given water material are tinted, so rings stop at the banks and at
        // anything already drawn over the river.
        if (!c.Inside(x, y) || c.Material(x, y) != water) continue;
        const float dx = (float(x) + 0.5f - at.x) / r, dy = (float(y) + 0.5f - at.y) / (r * flatten);
        // The ellipse distance is scaled back to pixels, so the stroke stays about equally thick
        // while the ring grows.
        const float d = (std::hypot(dx, dy) - 1) * r;
        c.Color(x, y) = Mix(c.Color(x, y), light, std::exp(-d * d / 1.2f) * fade * 0.8f);
      }
  }
}

// The angle is the way the head points, and the body is laid out backward from there. The outline
// runs down one flank and back up the other, so that it closes into one polygon.
void DrawFishShadow(Canvas& c, PointF head, float angle, float length, float alpha) {
  const PointF back{-std::cos(angle), -std::sin(angle)}, side{-back.y, back.x};
  std::vector<PointF> body;
  for (int i = 0; i <= 12; ++i) {
    // The power 0.7 moves the widest place forward, to about 37 percent of the length from the
    // head. A fish 40 pixels long is there 5.7 pixels wide on either side.
    const float s = float(i) / 12, w = length * 0.13f * std::sin(kPi * std::pow(s, 0.7f)) + 0.5f;
    body.push_back({head.x + back.x * length * s + side.x * w, head.y + back.y * length * s + side.y * w});
  }
  for (int i = 12; i >= 0; --i) {
    const float s = float(i) / 12, w = length * 0.13f * std::sin(kPi * std::pow(s, 0.7f)) + 0.5f;
    body.push_back({head.x + back.x * length * s - side.x * w, head.y + back.y * length * s - side.y * w});
  }
  const PointF tail{head.x + back.x * length, head.y + back.y * length};
  const PointF fin[] = {tail,
                        {tail.x + back.x * 7 + side.x * 6, tail.y + back.y * 7 + side.y * 6},
                        {tail.x + back.x * 4, tail.y + back.y * 4},
                        {tail.x + back.x * 7 - side.x * 6, tail.y + back.y * 7 - side.y * 6}};
  // The shadow is filled as kWater, so rings drawn afterwards still cross it.
  c.FillPolygon(body, {30, 40, 34}, alpha, kWater);
  c.FillPolygon(fin, {30, 40, 34}, alpha, kWater);
}

// Draws the caster on a canvas of its own, enlarges it onto the film with its foot point at feet,
// and returns the rod's tip in film pixels, where a line can be attached. When the frame shows no
// rod, the result is feet.
PointF DrawCaster(Canvas& c, PointF feet, int state, int facing, int frame) {
  Canvas drawn(kCasterWidth, kCasterHeight);
  DrawCasterFrame(drawn, 0, state, facing, frame);
  // Half as big again as in the game, so the rod's swing reads in the small film: each film pixel
  // takes the drawn pixel under it, its colour blended with the covered neighbours.
  constexpr float kScale = 1.5f;
  const float ox = feet.x - kCasterFootX * kScale, oy = feet.y - kCasterFootY * kScale;
  for (int y = int(oy); y < int(oy + kCasterHeight * kScale); ++y)
    for (int x = int(ox); x < int(ox + kCasterWidth * kScale); ++x) {
      // Goes from the film pixel's centre back to the drawn picture. The halves keep centres on
      // centres; without them the figure would shift.
      const float sx = (float(x) + 0.5f - ox) / kScale - 0.5f, sy = (float(y) + 0.5f - oy) / kScale - 0.5f;
      const int nx = int(std::lround(sx)), ny = int(std::lround(sy));
      // The nearest drawn pixel alone decides whether the film pixel is covered and with which
      // material, so outlines stay hard and materials are not mixed.
      if (!drawn.Inside(nx, ny) || drawn.Material(nx, ny) == kCasterNothing) continue;
      const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
      Rgb sum;
      float weight = 0;
      // Bit 0 of k picks the column and bit 1 the row of the four surrounding pixels.
      for (int k = 0; k < 4; ++k) {
        const int px = x0 + (k & 1), py = y0 + (k >> 1);
        // Empty neighbours are left out, or their colour would bleed into the figure's edge. The
        // sum is divided by the weight that remains, so edge pixels do not turn darker.
        if (!drawn.Inside(px, py) || drawn.Material(px, py) == kCasterNothing) continue;
        const float w =
            ((k & 1) ? sx - float(x0) : 1 - (sx - float(x0))) * ((k >> 1) ? sy - float(y0) : 1 - (sy - float(y0)));
        sum = sum + drawn.Color(px, py) * w;
        weight += w;
      }
      c.Blend(x, y, weight > 0 ? sum * (1 / weight) : drawn.Color(nx, ny), 1, FilmMaterialOf(drawn.Material(nx, ny)));
    }
  // Where the rod ends: the tip of the drawn rod farthest from the feet.
  PointF tip = feet;
  float best = -1;
  for (int y = 0; y < kCasterHeight; ++y)
    for (int x = 0; x < kCasterWidth; ++x) {
      if (drawn.Material(x, y) != kCasterRod) continue;
      const float d = std::hypot(float(x - kCasterFootX), float(y - kCasterFootY));
      // Distance is measured in drawn pixels, then the place is converted to film pixels. Only a
      // greater distance replaces the tip, so the first of equal ones stays.
      if (d > best) best = d, tip = {ox + (float(x) + 0.5f) * kScale, oy + (float(y) + 0.5f) * kScale};
    }
  return tip;
}

// Lays one four-cornered strip along each pair of neighbouring points; fewer than two points draw
// nothing.
void DrawLine(Canvas& c, const std::vector<PointF>& points, Rgb colour, float width, Material material) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const PointF a = points[i], b = points[i + 1];
    // The lower limit keeps the division below defined when two points coincide.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(std::hypot(dx, dy), 0.01f);
    const PointF n{-dy / len * width / 2, dx / len * width / 2};
    const PointF quad[] = {
        {a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    c.FillPolygon(quad, colour, 1, material);
  }
}

// The arrow's tip is at the given point. The dark shape goes first and the light one over it,
// which leaves a dark rim.
void DrawPointer(Canvas& c, PointF at) {
  const PointF outline[] = {at,
                            {at.x, at.y + 16},
                            {at.x + 4, at.y + 12},
                            {at.x + 7, at.y + 18},
                            {at.x + 9, at.y + 17},
                            {at.x + 6, at.y + 11},
                            {at.x + 11, at.y + 11}};
  c.FillPolygon(outline, {10, 10, 10}, 1, kInk);
  const PointF inner[] = {{at.x + 1, at.y + 3},    {at.x + 1, at.y + 13},    {at.x + 4, at.y + 10},
                          {at.x + 7, at.y + 16},   {at.x + 8, at.y + 15.5f}, {at.x + 5, at.y + 10},
                          {at.x + 8.5f, at.y + 10}};
  c.FillPolygon(inner, {250, 250, 250}, 1, kInk);
}

// Text is centred on cx with its baseline at y. It returns false when the mask cannot be rendered;
// nothing is stored then, so a later call tries again.
bool DrawText(Canvas& c, std::string_view text, float cx, float y, int size, Rgb colour, uint8_t material,
              std::string_view face) {
  // The films are drawn side by side; the faces are set one text at a time and kept.
  static std::mutex lock;
  static std::map<std::string, TextMask> made;
  TextMask mask;
  {
    const std::lock_guard<std::mutex> hold(lock);
    const std::string key = std::string(face) + "/" + std::to_string(size) + "/" + std::string(text);
    auto found = made.find(key);
    if (found == made.end()) {
      if (!RenderTextMask(face, 700, size, text, 0, 2, mask)) return false;
      found = made.emplace(key, mask).first;
    }
    // The mask is copied while the lock is held, so the slower blending can run without blocking
    // other films.
    mask = found->second;
  }
  const int ox = int(cx) - mask.width / 2, oy = int(y) - mask.baseline;
  // The whole shadow is drawn before any letter, so that no letter is darkened by its neighbour's
  // shadow.
  for (int pass = 0; pass < 2; ++pass)
    for (int my = 0; my < mask.height; ++my)
      for (int mx = 0; mx < mask.width; ++mx) {
        const float cover = mask.At(mx, my);
        if (cover <= 0) continue;
        if (pass == 0) {
          c.Blend(ox + mx + 1, oy + my + 1, {12, 12, 12}, cover * 0.8f, material);
        } else {
          c.Blend(ox + mx, oy + my, colour, cover, material);
        }
      }
  return true;
}

// Up to two lines, split at the first newline, on a dark bar across the top, 24 or 40 pixels high.
// At alpha 0 it draws nothing and still reports success.
bool DrawCaption(Canvas& c, std::string_view text, float alpha) {
  if (alpha <= 0) return true;
  const size_t split = text.find('\n');
  const int lines = split == std::string_view::npos ? 1 : 2;
  const int top = 0, bottom = 8 + 16 * lines;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < c.Width(); ++x) c.Blend(x, y, {16, 18, 20}, 0.78f * alpha, kInk);
  // The letters are blended at full cover whatever the alpha; their fading comes from this colour,
  // which runs from dark grey to cream.
  const Rgb ink = Mix(Rgb{40, 40, 40}, Rgb{246, 240, 220}, alpha);
  if (lines == 1) return DrawText(c, text, float(c.Width()) / 2, float(top + 17), 13, ink, kInk);
  return DrawText(c, text.substr(0, split), float(c.Width()) / 2, float(top + 17), 13, ink, kInk) &&
         DrawText(c, text.substr(split + 1), float(c.Width()) / 2, float(top + 33), 13, ink, kInk);
}

// Works on palette indices, so picture and frame must share a palette. The mount reaches 4 pixels
// beyond the picture on each side, making 48 by 38 for a picture of 40 by 30, and is clipped at
// the frame's borders.
void LayTacklePicture(BitmapPicture& frame, const BitmapPicture& picture, int x, int y) {
  const int pad = 4;
  for (int row = -pad; row < picture.height + pad; ++row)
    for (int col = -pad; col < picture.width + pad; ++col) {
      const int fx = x + col, fy = y + row;
      if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
      const bool edge =
          row < -pad + 1 || col < -pad + 1 || row >= picture.height + pad - 1 || col >= picture.width + pad - 1;
      uint8_t index = uint8_t(edge ? palette_plan::kInterfaceWood : palette_plan::kInterfaceWood + 6);
      if (row >= 0 && col >= 0 && row < picture.height && col < picture.width) {
        const uint8_t p = picture.pixels[size_t(row) * picture.Stride() + col];
        // Index 0 counts as transparent and lets the mount show through.
        if (p) index = p;
      }
      frame.pixels[size_t(fy) * frame.Stride() + fx] = index;
    }
}

// Frame rows are Stride() bytes apart, while the writer gets them packed without padding, so they
// are copied one by one.
void AddFrame(AviWriter& writer, const BitmapPicture& frame, const TBPalette& palette) {
  std::vector<uint8_t> pixels(size_t(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&pixels[size_t(y) * frame.width], &frame.pixels[size_t(y) * frame.Stride()], size_t(frame.width));
  writer.AddFrame(pixels, palette);
}

// Expects 16-bit samples directly after a 44-byte header and keeps only the first channel: with
// two channels it steps 4 bytes and reads the first 2. The sample rate is not looked at, so the
// wave must already have the one the films use. Shorter input gives an empty signal.
Signal SignalOf(const std::string& wave) {
  Signal out;
  if (wave.size() < 44) return out;
  const int channels = uint8_t(wave[22]) | (uint8_t(wave[23]) << 8);
  // A channel count of 0 is taken as 1, or the loop below would not move on.
  const size_t step = size_t(std::max(1, channels)) * 2;
  for (size_t at = 44; at + step <= wave.size(); at += step) {
    out.push_back(float(int16_t(uint8_t(wave[at]) | (uint8_t(wave[at + 1]) << 8))) / 32768.f);
  }
  return out;
}

// Notes are numbered as in MIDI: 69 is 440 Hz and 81, an octave higher, 880 Hz. A value of 0 or
// less is a rest that still takes its beat, because the start time comes from the index. Each tone
// is made 2.5 beats long and so overlaps the ones after it.
Signal Tune(const std::vector<int>& notes, double beat, float level) {
  Signal out;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes[i] <= 0) continue;
    const double frequency = 440.0 * std::pow(2.0, (notes[i] - 69) / 12.0);
    Signal note = Tone(
        beat * 2.5, [&](double) { return frequency; }, [](double) { return 1.0; }, {0.4f, 0.15f, 0.05f});
    Envelope(note, 0.01, beat * 0.9);
    MixInto(out, note, Samples(beat * double(i)), level);
  }
  return out;
}

// Repeats or cuts the signal to the length asked for. An empty one gives silence, and the check
// also avoids a remainder by zero.
Signal Looped(const Signal& signal, size_t length) {
  Signal out(length);
  for (size_t i = 0; i < length && !signal.empty(); ++i) out[i] = signal[i % signal.size()];
  return out;
}

std::vector<int16_t> Pcm(const Signal& signal) {
  std::vector<int16_t> out(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) out[i] = int16_t(std::lround(std::clamp(signal[i], -1.f, 1.f) * 32000.f));
  return out;
}

Signal RiverSound(double seconds, float level) {
  Signal out = Looped(SignalOf(MakeWaterLoop(1)), Samples(seconds));
  for (float& v : out) v *= level;
  return out;
}

}  // namespace film
