// Content step "films": the intro film, the six tutorials of the Help menu, a preview of every
// river flown along its course, and the congratulation films of the hall of fame, written into
// the media directory as ZMBV films with PCM sound. Each film is made on its own thread.
#include <climits>
#include <cmath>
#include <functional>
#include <thread>

#include "fishing/casting.h"
#include "fishing/fishing_line.h"
#include "fishing/tackle_names.h"
#include "tools/data/art_fish.h"
#include "tools/data/art_title_scene.h"
#include "tools/data/data_set.h"
#include "tools/data/film_art.h"
#include "tools/data/palette_plan.h"
#include "tools/data/palette_writer.h"
#include "tools/data/river_course.h"
#include "tools/data/sound_effects.h"
#include "tools/data/tackle_pictures.h"

using namespace film;

namespace {

constexpr int kFps = 10;
constexpr float kPi = 3.14159265f;

struct Made {
  std::string name;
  std::string bytes;
  std::string error;
};

AviFormat FilmFormat(int width, int height) {
  AviFormat format;
  format.width = width;
  format.height = height;
  format.frames_per_second = kFps;
  format.key_frame_interval = 10 * kFps;
  return format;
}

PointF Lerp(PointF a, PointF b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

std::vector<PointF> Curve(PointF a, PointF control, PointF b) {
  std::vector<PointF> points;
  for (int i = 0; i <= 16; ++i) {
    const float t = float(i) / 16;
    points.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
  }
  return points;
}

// ---- Tutorials ---------------------------------------------------------------------------

constexpr PointF kFeet{160, 224};
// The line in the colour the fishing view draws it with.
Rgb LineColour() {
  static const TBPaletteEntry line = FishingPalette().Entry(int(kLineColor));
  return {float(line.red), float(line.green), float(line.blue)};
}
constexpr float kFlow = 12;  // px per second, to the right

struct Beat {
  float from, to;
  const char* caption;
};

// A cast that starts at `start` toward target: the caster winds up, comes forward and the line
// unrolls; afterwards the fly lies at target. Returns the rod tip; the line is drawn unless the
// fly is still in the air.
struct Cast {
  float start;
  PointF target;
  int facing = 0;

  static constexpr float kWindUp = 0.8f, kForward = 0.5f, kFlight = 0.6f;
  float Landed() const { return start + kWindUp + kForward + kFlight; }

  PointF Draw(Canvas& c, float t, PointF fly, float belly) const {
    const float s = t - start;
    int state = kCastInWater, frame = 0;
    if (s < 0) {
      state = kCastReady;
    } else if (s < kWindUp) {
      state = kCastWindingUp, frame = int(s / kWindUp * 8);
    } else if (s < kWindUp + kForward) {
      state = kCastForward, frame = int((s - kWindUp) / kForward * 5);
    } else if (s < kWindUp + kForward + kFlight) {
      state = kCastInFlight, frame = int((s - kWindUp - kForward) / kFlight * 4);
    }
    const PointF tip = DrawCaster(c, kFeet, state, facing, frame);
    if (state == kCastInFlight) {
      const float u = (s - kWindUp - kForward) / kFlight;
      const PointF front = Lerp(tip, target, u);
      DrawLine(c, Curve(tip, {front.x, front.y - 30 * (1 - u)}, front), LineColour(), 1.4f);
    } else if (state == kCastInWater) {
      const PointF middle = Lerp(tip, fly, 0.5f);
      DrawLine(c, Curve(tip, {middle.x + belly, middle.y}, fly), LineColour(), 1.4f);
    }
    return tip;
  }
};

struct Tutorial {
  const char* file;
  float seconds;
  std::vector<Beat> beats;
  int category = -1, type = 0;  // the tackle on the card, -1 none
  std::function<void(Canvas&, float)> draw = {};
  std::vector<std::pair<float, int>> sounds = {};  // when, which: 0 cast, 1 landing, 2 fish splash
};

void DrawFly(Canvas& c, PointF at, bool sunk) {
  c.Disc(at.x, at.y, sunk ? 2.2f : 2.6f, 1, sunk ? Rgb{90, 80, 60} : Rgb{226, 204, 160}, sunk ? 0.6f : 1, kGear);
}

Tutorial HowToFish() {
  const Cast cast{3.2f, {186, 84}};
  const PointF lie{226, 92};
  Tutorial t{.file = "HOW2FISH.AVI",
             .seconds = 13,
             .beats = {{0, 3, "Find where the fish lie: behind rocks,\nin the seams and in deep pools."},
                       {3, 6.5f, "Cast a little above the fish\nand bring the lure past it."},
                       {6.5f, 9.5f, "When a fish strikes, click at once\nto set the hook."},
                       {9.5f, 13, "Keep the line tight and reel\nthe fish in to the bank."}},
             .category = 0,
             .type = 0};
  t.draw = [=](Canvas& c, float s) {
    // The rock that breaks the current: a cushion of white water in front, a seam behind it.
    for (int k = 0; k < 14; ++k) {
      const float a = kPi * (0.55f + Hash01(k, 1, 81) * 0.9f), d = 11 + 3 * Hash01(k, 2, 81);
      const float wash = 0.5f + 0.5f * std::sin(s * 5 + float(k));
      c.Disc(206 + std::cos(a) * d, 90 + std::sin(a) * d * 0.8f, 2.2f, 1.2f, {214, 232, 228}, 0.6f * wash, kWater);
    }
    for (const float side : {-1.f, 1.f})
      for (int k = 0; k < 10; ++k) {
        const float along = std::fmod(float(k) * 5 + s * kFlow, 50);
        c.Disc(214 + along, 90 + side * (9 + along * 0.2f), 1.6f, 1.2f, {170, 204, 200}, 0.5f * (1 - along / 50),
               kWater);
      }
    c.Disc(207, 92, 11, 2, {58, 54, 50}, 0.8f, kBank);
    c.Disc(206, 90, 10, 1.5f, {110, 102, 92}, 1, kBank);
    c.Disc(203, 87, 6, 3, {156, 146, 130}, 1, kBank);
    const float landed = cast.Landed(), strike = 8;
    PointF lure = cast.target;
    if (s > landed) lure = Lerp(cast.target, {230, 150}, std::min(1.f, (s - landed) / 4));
    PointF fish = {lie.x + 2 * std::sin(s * 3), lie.y};
    float angle = kPi;  // facing upstream
    if (s > 6.5f && s < strike) fish = Lerp(lie, lure, (s - 6.5f) / (strike - 6.5f)), angle = kPi * 0.75f;
    if (s >= strike) {
      lure = Lerp(lure, {170, 186}, Clamp01((s - 9.5f) / 3.2f));
      fish = {lure.x + 4, lure.y + 2};
      angle = -kPi / 2 + 0.4f * std::sin(s * 9);
    }
    if (s < 12.6f) DrawFishShadow(c, fish, angle, 30, 0.55f);
    DrawRings(c, cast.target, s - landed);
    DrawRings(c, lure, s - strike, 1.6f);
    if (s > landed) DrawFly(c, lure, false);
    cast.Draw(c, s, lure, s >= strike ? 0 : 14);
  };
  t.sounds = {{cast.start + 0.9f, 0}, {cast.Landed(), 1}, {8, 2}, {10.5f, 2}};
  return t;
}

Tutorial HowToCast() {
  const Cast first{3.6f, {160, 72}}, second{9.6f, {244, 96}, 1};
  Tutorial t{.file = "HOW2CAST.AVI",
             .seconds = 13,
             .beats = {{0, 3.6f, "To cast, press on the water and\ndrag toward the angler."},
                       {3.6f, 6.5f, "Then flick the pointer up: the longer\nthe drag, the farther the cast."},
                       {6.5f, 9.5f, "Drag down and away from the spot,\nand the angler turns to face it."},
                       {9.5f, 13, "The fly lands where you aimed.\nNow let it drift."}},
             .category = 7,
             .type = 2};
  t.draw = [=](Canvas& c, float s) {
    const Cast& cast = s < 6.5f ? first : second;
    const float begin = s < 6.5f ? 0.6f : 6.8f;
    const PointF from = s < 6.5f ? PointF{160, 80} : PointF{236, 92};
    const PointF to = s < 6.5f ? PointF{160, 168} : PointF{190, 170};
    const float landed = cast.Landed();
    PointF fly = {cast.target.x + kFlow * std::max(0.f, s - landed), cast.target.y};
    DrawRings(c, cast.target, s - landed);
    if (s > landed) DrawFly(c, fly, false);
    cast.Draw(c, s, fly, 10);
    if (s >= begin && s < cast.start) {
      const PointF at = Lerp(from, to, SmoothStep(begin, cast.start - 0.3f, s));
      // The drag, dotted from where it started.
      for (float u = 0; u < 1; u += 0.08f) {
        const PointF d = Lerp(from, at, u);
        c.Disc(d.x, d.y, 1.5f, 0.5f, {250, 232, 120}, 0.9f, kGold);
      }
      DrawPointer(c, at);
    } else if (s >= cast.start && s < cast.start + Cast::kWindUp + Cast::kForward) {
      // Held while the rod goes back, then flicked up as it comes forward.
      const float flick = SmoothStep(cast.start + Cast::kWindUp, cast.start + Cast::kWindUp + 0.2f, s);
      DrawPointer(c, {to.x, to.y - 34 * flick});
    }
  };
  t.sounds = {{first.start + 0.9f, 0}, {first.Landed(), 1}, {second.start + 0.9f, 0}, {second.Landed(), 1}};
  return t;
}

Tutorial HowToDry() {
  const Cast cast{3.4f, {150, 80}};
  const float take = 8.6f;
  Tutorial t{.file = "HOW2DRY.AVI",
             .seconds = 13,
             .beats = {{0, 3.4f, "A dry fly floats on the surface.\nLook for fish rising to insects."},
                       {3.4f, 6.5f, "Cast upstream of the rise and let\nthe fly drift down to the fish."},
                       {6.5f, 10, "It must float as fast as the water:\nstrike when the fish takes it."},
                       {10, 13, "Lift the rod, keep the line tight\nand play the fish to the bank."}},
             .category = 7,
             .type = 2};
  t.draw = [=](Canvas& c, float s) {
    const float landed = cast.Landed();
    for (float rise : {0.6f, 2.2f}) DrawRings(c, {212, 82}, s - rise, 1.2f);
    PointF fly = {cast.target.x + kFlow * 1.4f * Clamp01((s - landed) / 5) * 5, cast.target.y};
    if (s > take) fly = Lerp(fly, {166, 190}, Clamp01((s - 10) / 2.6f));
    DrawRings(c, cast.target, s - landed);
    DrawRings(c, fly, s - take, 1.8f);
    if (s > landed && s < take) DrawFly(c, fly, false);
    if (s > take && s < 12.6f) DrawFishShadow(c, {fly.x, fly.y + 3}, -kPi / 2 + 0.5f * std::sin(s * 8), 30, 0.5f);
    cast.Draw(c, s, fly, s > take ? 0 : 6);
  };
  t.sounds = {{cast.start + 0.9f, 0}, {cast.Landed(), 1}, {take, 2}};
  return t;
}

Tutorial HowToNymph() {
  const Cast cast{1.2f, {120, 96}};
  const float take = 8.2f;
  Tutorial t{.file = "HOW2nmph.AVI",
             .seconds = 13,
             .beats = {{0, 4, "A nymph sinks and drifts near the\nbottom, where trout feed the most."},
                       {4, 8.2f, "Watch the line where it enters the\nwater: it stops when a fish takes."},
                       {8.2f, 13, "Strike at the pause. A small nymph\nfished deep catches fish all year."}},
             .category = 7,
             .type = 0};
  t.draw = [=](Canvas& c, float s) {
    const float landed = cast.Landed();
    PointF fly = {cast.target.x + kFlow * std::clamp(s - landed, 0.f, take - landed), cast.target.y + 8};
    if (s > take) fly = Lerp(fly, {170, 190}, Clamp01((s - 9.5f) / 3));
    // The trout holds low in the current and moves up to the nymph.
    const PointF lie{212, 108};
    PointF fish = lie;
    if (s > 6 && s < take) fish = Lerp(lie, {fly.x + 26, fly.y + 2}, (s - 6) / (take - 6));
    if (s >= take) fish = {fly.x + 4, fly.y + 6};
    if (s < 12.6f) DrawFishShadow(c, fish, s >= take ? -kPi / 2 : kPi, 32, 0.5f);
    if (s > landed) DrawFly(c, fly, true);
    DrawRings(c, cast.target, s - landed);
    // The end of the floating line, bright, where it enters the water: it dips on the take.
    const PointF marker = {fly.x - 10, fly.y - 8 + (s > take && s < take + 0.6f ? 2.f : 0.f)};
    const PointF tip = cast.Draw(c, s, marker, s > take ? 0 : 8);
    if (s > landed) {
      DrawLine(c, {marker, fly}, {120, 110, 90}, 1, kWater);
      c.Disc(marker.x, marker.y, 2.4f, 0.8f, {250, 120, 60}, 1, kGold);
    }
    (void)tip;
  };
  t.sounds = {{cast.start + 0.9f, 0}, {cast.Landed(), 1}, {take + 1.4f, 2}};
  return t;
}

Tutorial HowToStreamer() {
  const Cast cast{1.2f, {96, 70}, -1};
  const float strike = 10;
  Tutorial t{.file = "HOW2strm.AVI",
             .seconds = 13,
             .beats = {{0, 4, "A streamer looks like a small fish.\nCast it across the current."},
                       {4, 8, "Let it swing down and across,\nthen strip it back in short pulls."},
                       {8, 13, "A big trout chases it: keep\nstripping until the fish takes."}},
             .category = 8,
             .type = 0};
  t.draw = [=](Canvas& c, float s) {
    const float landed = cast.Landed();
    PointF fly = cast.target;
    if (s > landed) {
      const float swing = Clamp01((s - landed) / 3.5f);
      fly = {96 + 110 * std::sin(swing * kPi / 2), 70 + 60 * (1 - std::cos(swing * kPi / 2))};
      const float strip = std::max(0.f, s - landed - 3.5f);
      // Pulls: a quick move every half second, then a pause.
      const float pulled = std::floor(strip * 2) * 7 + 7 * SmoothStep(0, 0.2f, std::fmod(strip, 0.5f));
      fly = Lerp(fly, {166, 190}, std::min(1.f, pulled / 80));
    }
    if (s > 7) {
      const float chase = Clamp01((s - 7) / (strike - 7));
      const PointF fish = s < strike ? Lerp({60, 110}, {fly.x - 4, fly.y - 10}, chase) : PointF{fly.x, fly.y - 4};
      if (s < 12.6f) DrawFishShadow(c, fish, std::atan2(fly.y - fish.y, fly.x - fish.x), 38, 0.55f);
    }
    DrawRings(c, cast.target, s - landed);
    DrawRings(c, fly, s - strike, 1.8f);
    if (s > landed) DrawFly(c, fly, true);
    cast.Draw(c, s, fly, s > strike ? 0 : 12);
  };
  t.sounds = {{cast.start + 0.9f, 0}, {cast.Landed(), 1}, {strike, 2}};
  return t;
}

Tutorial HowToMend() {
  const Cast cast{-3, {110, 70}};  // already on the water when the film starts
  Tutorial t{.file = "HOW2Mend.AVI",
             .seconds = 13,
             .beats = {{0, 3, "The current pulls a belly into the\nline, and the line drags the fly."},
                       {3, 6.5f, "Mend: flip the line upstream with\nthe rod, and the fly drifts free."},
                       {6.5f, 10, "Mend again whenever the belly\nforms, before the drag begins."},
                       {10, 13, "A fly that drifts like the insects\nis the one the trout take."}},
             .category = 7,
             .type = 2};
  t.draw = [=](Canvas& c, float s) {
    // The belly grows downstream with time since the last mend; a mend throws it upstream.
    const float mends[] = {3.4f, 7.2f};
    float since = s + 1, mendAge = -1;
    for (float m : mends)
      if (s >= m) since = s - m, mendAge = s - m;
    const float belly = -30 * std::exp(-since * 2) + 40 * Clamp01(since / 3.5f);
    const PointF fly = {110 + kFlow * 0.9f * (s + 3), 70};
    const bool mending = mendAge >= 0 && mendAge < 0.6f;
    const bool dragging = belly > 25;
    if (dragging) {
      // A wake behind a dragged fly.
      for (int k = 1; k < 5; ++k)
        c.Disc(fly.x - 3 * float(k), fly.y + float(k % 2), 2.2f, 1, {200, 224, 220}, 0.5f, kWater);
    }
    DrawFly(c, fly, false);
    if (mendAge >= 0 && mendAge < 1.2f) {
      // An arrow upstream, the way the rod throws the line.
      const float fade = Clamp01((1.2f - mendAge) / 0.4f);
      const PointF from{188, 118}, to{142, 118};
      DrawLine(c, {from, to}, {250, 226, 120}, 2.5f * fade, kGold);
      const PointF head[] = {{to.x - 7, to.y}, {to.x + 2, to.y - 6}, {to.x + 2, to.y + 6}};
      c.FillPolygon(head, {250, 226, 120}, fade, kGold);
    }
    if (mending) {
      const PointF tip = DrawCaster(c, kFeet, kCastMendingLeft, 0, int(mendAge / 0.6f * 6));
      const PointF middle = Lerp(tip, fly, 0.5f);
      DrawLine(c, Curve(tip, {middle.x + belly, middle.y}, fly), LineColour(), 1.4f);
    } else {
      cast.Draw(c, s, fly, belly);
    }
  };
  t.sounds = {{3.4f, 1}, {7.2f, 1}};
  return t;
}

Signal RiverSound(double seconds, float level) {
  Signal water = SignalOf(MakeWaterLoop(1));
  Signal out = Looped(water, Samples(seconds));
  for (float& v : out) v *= level;
  return out;
}

Made MakeTutorial(const Tutorial& tutorial, const TBPalette& palette) {
  Made made{tutorial.file, {}, {}};
  AviWriter writer(FilmFormat(kWidth, kHeight));
  CanvasQuantizer quantizer = Quantizer(palette);
  BitmapPicture card;
  if (tutorial.category >= 0) {
    const tackle::LureType& type = tackle::LureCategories()[size_t(tutorial.category)].types[size_t(tutorial.type)];
    card = TacklePicture(tutorial.category, tutorial.type, type.patterns[0]);
  }
  const int frames = int(tutorial.seconds * kFps);
  for (int f = 0; f < frames; ++f) {
    const float s = float(f) / kFps;
    Canvas c(kWidth, kHeight);
    DrawRiver(c, s, kFlow);
    tutorial.draw(c, s);
    for (const Beat& beat : tutorial.beats) {
      if (s < beat.from || s >= beat.to) continue;
      const float alpha = std::min(Clamp01((s - beat.from) / 0.4f), Clamp01((beat.to - s) / 0.3f));
      if (!DrawCaption(c, beat.caption, beat.from == 0 ? 1 : alpha)) {
        made.error = "no face for the captions";
        return made;
      }
    }
    BitmapPicture picture = quantizer.Picture(c, {0, 0, kWidth, kHeight});
    if (!card.pixels.empty()) LayTacklePicture(picture, card, kWidth - card.width - 10, kHeight - card.height - 8);
    AddFrame(writer, picture, palette);
  }
  Signal sound = RiverSound(tutorial.seconds, 0.35f);
  const Signal effects[] = {SignalOf(MakeCast(true)), SignalOf(MakeLureSplash()), SignalOf(MakeFishSplash(false))};
  for (const auto& [when, which] : tutorial.sounds) MixInto(sound, effects[which], Samples(when), 0.8f);
  sound.resize(Samples(tutorial.seconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

// ---- The intro ---------------------------------------------------------------------------

// The title scene's materials in the entries "title2.pal" fits to them.
CanvasQuantizer TitleQuantizer(const TBPalette& palette) {
  namespace plan = palette_plan;
  const auto join = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<int> sky = Indices({{plan::kSky.first, plan::kSky.count}, {plan::kSkin.first, 16}});
  const std::vector<int> water = Indices({{plan::kDeepWater.first, 16}, {plan::kWater.first, plan::kWater.count}});
  const std::vector<int> land = Indices({{plan::kBank.first, plan::kBank.count}});
  const std::vector<int> plants = Indices({{plan::kFoliage.first, 24}});
  const std::vector<int> gold = Indices({{plan::kFoliage.first + 24, 20}});
  const std::vector<int> fish = Indices({{plan::kFish.first, plan::kFish.count}});
  return CanvasQuantizer(palette,
                         {{},
                          sky,
                          join(land, sky),
                          join(plants, land),
                          water,
                          join(land, plants),
                          join(plants, land),
                          join(fish, gold),
                          join(join(gold, fish), sky)},
                         10);
}

Made MakeIntro(const Canvas& still, const TBPalette& palette) {
  namespace scene = title_scene;
  Made made{"Pondara.avi", {}, {}};
  CanvasQuantizer quantizer = TitleQuantizer(palette);
  constexpr float kSeconds = 9;
  AviWriter writer(FilmFormat(scene::kWidth, scene::kHeight));
  const PointF rise{300, 392};
  for (int f = 0; f < int(kSeconds * kFps); ++f) {
    const float s = float(f) / kFps;
    Canvas c = still;
    scene::DrawGlitter(c, f % scene::kShimmerFrames);
    // The trout rises twice: rings first, then its head and back roll through the surface.
    const Rgb dawn{255, 214, 176};
    DrawRings(c, rise, (s - 1.6f) * 1.4f, 1.6f, scene::kRiver, 0.28f, dawn);
    DrawRings(c, {rise.x + 20, rise.y + 1}, (s - 3.9f) * 1.4f, 2.2f, scene::kRiver, 0.28f, dawn);
    if (s > 3.6f && s < 4.5f) {
      const float u = (s - 3.6f) / 0.9f, lift = 18 * std::sin(u * kPi), along = 36 * u;
      std::vector<PointF> back;
      for (int i = 0; i <= 24; ++i) {
        const float a = float(i) / 24;
        back.push_back({rise.x - 36 + 80 * a + along, rise.y - lift * std::sin(a * kPi) + 2});
      }
      c.FillPolygon(back, {40, 44, 34}, 1, scene::kFish);
      // The low sun along the wet back.
      for (int i = 2; i < 22; ++i) {
        const float a = float(i) / 24;
        c.Disc(rise.x - 36 + 80 * a + along, rise.y - lift * std::sin(a * kPi) + 3, 0.9f, 0.6f, {236, 170, 120}, 0.4f,
               scene::kFish);
      }
      const PointF fin[] = {{rise.x + 8 + along, rise.y - lift + 1},
                            {rise.x + 16 + along, rise.y - lift - 12},
                            {rise.x + 28 + along, rise.y - lift + 4}};
      if (lift > 6) c.FillPolygon(fin, {48, 50, 42}, 1, scene::kFish);
      for (int k = 0; k < 8; ++k)
        c.Disc(rise.x - 30 + 70 * Hash01(k, 1, 61) + along, rise.y - lift * Hash01(k, 2, 61) - 2, 1.1f, 0.7f, dawn,
               0.8f, scene::kRiver);
    }
    const float title = Clamp01((s - 5.4f) / 1.6f);
    if (title > 0 && !DrawText(c, "Pondara", scene::kWidth / 2.f, 130, 120,
                               Mix(Rgb{120, 80, 40}, Rgb{252, 214, 118}, title), scene::kLetters, "Garamond")) {
      made.error = "no face for the title";
      return made;
    }
    // Dawn: the picture comes up out of the dark.
    TBPaletteEntry entries[256];
    palette.GetEntries(entries, 0, 256);
    const float light = 0.15f + 0.85f * SmoothStep(0, 2.2f, s);
    for (TBPaletteEntry& e : entries) {
      e.red = uint8_t(float(e.red) * light), e.green = uint8_t(float(e.green) * light),
      e.blue = uint8_t(float(e.blue) * light);
    }
    AddFrame(writer, quantizer.Picture(c, {0, 0, scene::kWidth, scene::kHeight}), TBPalette(entries, 0, 256));
  }
  Signal sound = RiverSound(kSeconds, 0.45f);
  MixInto(sound, SignalOf(MakeFishSplash(false)), Samples(3.8), 0.7f);
  MixInto(sound, Tune({62, 66, 69, 74, 0, 73, 69, 71, 0, 0, 74}, 0.42, 0.22f), Samples(5.2));
  sound.resize(Samples(kSeconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

// ---- River previews ----------------------------------------------------------------------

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
        const int gx = std::clamp(wx - corner_.x, 0, ground_.Width() - 1), gy = std::clamp(wy - corner_.y, 0, ground_.Height() - 1);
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

Made MakePreview(const rivers::RiverDefinition& river, const TBPalette& palette) {
  char name[24];
  std::snprintf(name, sizeof name, "PREV%02d.AVI", river.number);
  Made made{name, {}, {}};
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

// ---- Congratulations ---------------------------------------------------------------------

// A canvas at half the size, each pixel the mean of four; the material of the upper left one.
Canvas Halved(const Canvas& big) {
  Canvas small(big.Width() / 2, big.Height() / 2);
  for (int y = 0; y < small.Height(); ++y)
    for (int x = 0; x < small.Width(); ++x) {
      const Rgb sum = big.Color(2 * x, 2 * y) + big.Color(2 * x + 1, 2 * y) + big.Color(2 * x, 2 * y + 1) +
                      big.Color(2 * x + 1, 2 * y + 1);
      small.Color(x, y) = sum * 0.25f;
      small.Material(x, y) = big.Material(2 * x, 2 * y);
    }
  return small;
}

// A rainbow trout from the side: olive back with dark spots, a rose band along silver flanks.
Rgb TroutColour(const BodyPoint& at) {
  const float v = std::clamp(at.v, -1.f, 1.f);
  Rgb c = v < -0.2f ? Mix(Rgb{62, 74, 46}, Rgb{132, 136, 92}, (v + 1) / 0.8f)
                    : Mix(Rgb{196, 196, 188}, Rgb{236, 232, 224}, (v + 0.2f) / 1.2f);
  c = Mix(c, Rgb{226, 104, 118}, std::exp(-std::pow((v - 0.02f) / 0.16f, 2)) * 0.75f);
  const int gs = int(at.s * 20), gv = int((v + 1) * 5);
  if (v < 0.1f && Hash01(gs, gv, 77) < 0.35f) c = Mix(c, Rgb{30, 28, 24}, 0.7f);
  return c * Rgb{255, 232, 216};
}

// The trout's leap across the river, u from 0 (leaving the water) to 1 (back in it).
void DrawLeap(Canvas& c, PointF from, PointF to, float height, float u) {
  const PointF centre{from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u - height * 4 * u * (1 - u)};
  const float heading = std::atan2(to.y - from.y - height * 4 * (1 - 2 * u), to.x - from.x);
  FishPose pose;
  pose.length = 56;
  pose.depth = 14;
  pose.flipped = true;
  pose.bend = 0.5f - u;
  pose.angle = heading + kPi + pose.bend * 0.5f;
  pose.head = {centre.x + std::cos(heading) * pose.length * 0.5f, centre.y + std::sin(heading) * pose.length * 0.5f};
  const FishBody fish(pose);
  const auto paint = [&](int x, int y, float cover, bool fin) {
    BodyPoint at;
    if (!fish.Locate({float(x) + 0.5f, float(y) + 0.5f}, at)) at = {1, 0};
    const Rgb colour = fin ? Mix(Rgb{170, 130, 120}, TroutColour(at), 0.4f) : TroutColour(at);
    c.Blend(x, y, colour, cover, title_scene::kFish);
  };
  for (const auto& fin : {fish.Tail(), fish.DorsalFin(), fish.VentralFin(0.5f, 0.6f)})
    c.ForPolygon(fin, [&](int x, int y, float cover) { paint(x, y, cover, true); });
  c.ForPolygon(fish.Body(), [&](int x, int y, float cover) { paint(x, y, cover, false); });
  const PointF eye = fish.At(0.07f, -0.25f);
  c.Disc(eye.x, eye.y, 1.6f, 0.8f, {14, 12, 10}, 1, title_scene::kFish);
}

// The river at dawn, the trout leaping as often as the place deserves, the place in gold.
Made MakeCongratulation(const char* file, const char* headline, const char* line, int leaps, const Canvas& still,
                        const TBPalette& palette) {
  namespace scene = title_scene;
  Made made{file, {}, {}};
  constexpr float kSeconds = 7, kLeap = 1.3f;
  AviWriter writer(FilmFormat(kWidth, kHeight));
  CanvasQuantizer quantizer = TitleQuantizer(palette);
  const Rgb dawn{255, 214, 176};
  for (int f = 0; f < int(kSeconds * kFps); ++f) {
    const float s = float(f) / kFps;
    Canvas big = still;
    scene::DrawGlitter(big, f % scene::kShimmerFrames);
    Canvas c = Halved(big);
    for (int k = 0; k < leaps; ++k) {
      const float start = 0.6f + 1.9f * float(k);
      const PointF from{110.f + 30 * float(k), 186.f + 6 * float(k)}, to{from.x + 90, from.y + 4};
      const float u = (s - start) / kLeap;
      DrawRings(c, from, s - start, 1.6f, scene::kRiver, 0.3f, dawn);
      DrawRings(c, to, s - start - kLeap, 2, scene::kRiver, 0.3f, dawn);
      if (u > 0 && u < 1) DrawLeap(c, from, to, 46, u);
    }
    const float grow = SmoothStep(0.2f, 1.4f, s);
    if (!DrawText(c, headline, kWidth / 2.f, 60, int(12 + 22 * grow), {252, 214, 118}, scene::kLetters, "Garamond") ||
        (s > 1.6f && !DrawText(c, line, kWidth / 2.f, 88, 15, {252, 236, 200}, scene::kLetters, "Garamond"))) {
      made.error = "no face for the lettering";
      return made;
    }
    AddFrame(writer, quantizer.Picture(c, {0, 0, kWidth, kHeight}), palette);
  }
  Signal sound = RiverSound(kSeconds, 0.3f);
  MixInto(sound, SignalOf(MakeFanfare()), Samples(0.3), 0.8f);
  for (int k = 0; k < leaps; ++k) MixInto(sound, SignalOf(MakeFishSplash(true)), Samples(0.6 + 1.9 * k + 1.3), 0.6f);
  MixInto(sound, Tune({67, 72, 76, 79, 0, 76, 79, 84}, 0.3, 0.25f), Samples(2.2));
  sound.resize(Samples(kSeconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

}  // namespace

void AddFilmContent(DataSet& data) {
  const TBPalette game = FishingPalette();
  TBPalette title;
  const std::string& titleBytes = data.resource_entries["title2.pal"];
  if (!title.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(titleBytes.data()), titleBytes.size()),
                           "title2.pal")) {
    data.Fail("Pondara.avi: no title palette \"title2.pal\"");
    return;
  }
  const Canvas dawn = title_scene::StillScene();
  std::vector<std::function<Made()>> jobs;
  jobs.push_back([&] { return MakeIntro(dawn, title); });
  for (const Tutorial& t : {HowToFish(), HowToCast(), HowToDry(), HowToNymph(), HowToStreamer(), HowToMend()})
    jobs.push_back([t, &game] { return MakeTutorial(t, game); });
  for (const rivers::RiverDefinition& river : rivers::RiverDefinitions())
    jobs.push_back([&river, &game] { return MakePreview(river, game); });
  jobs.push_back([&] {
    return MakeCongratulation("ANGLE1.AVI", "Congratulations!", "First place in the career", 3, dawn, title);
  });
  jobs.push_back(
      [&] { return MakeCongratulation("ANGLE2.AVI", "Well Fished!", "Second place in the career", 2, dawn, title); });
  jobs.push_back(
      [&] { return MakeCongratulation("ANGLE3.AVI", "Well Fished!", "Third place in the career", 1, dawn, title); });

  // A few films at a time, each on its own thread; the results keep the order of the list.
  std::vector<Made> made(jobs.size());
  const size_t parallel = std::max(2u, std::thread::hardware_concurrency() / 2);
  for (size_t first = 0; first < jobs.size(); first += parallel) {
    std::vector<std::thread> workers;
    for (size_t i = first; i < std::min(jobs.size(), first + parallel); ++i)
      workers.emplace_back([&, i] { made[i] = jobs[i](); });
    for (std::thread& w : workers) w.join();
  }
  for (Made& m : made) {
    if (!m.error.empty()) {
      data.Fail(m.name + ": " + m.error);
      return;
    }
    data.media_files[m.name] = std::move(m.bytes);
  }
  // The tutorials' palette, which the help menu realises around them.
  data.AddResource("cinepak.PAL", WriteRiffPalette(game));
}
