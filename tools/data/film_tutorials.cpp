/*
 * Builds the six tutorial films, each from a Tutorial record: captions with their times, a tackle
 * card, sound cues and a draw function that paints the scene for a given second. MakeTutorialFilm
 * picks the record by number and MakeTutorial renders it frame by frame over a moving river, then
 * mixes the sound. A scene keeps no state between frames; everything is computed from the time
 * alone, so positions, poses and effects agree because they share the same constants. Most of the
 * timing hangs on Cast, whose landing time starts the drift, the rings and the splash. Within a
 * frame, later drawing covers earlier drawing.
 */
#include "tools/data/film_tutorials.h"

#include <cmath>
#include <functional>

#include "fishing/casting.h"
#include "fishing/fishing_line.h"
#include "fishing/tackle_names.h"
#include "tools/data/palette_plan.h"
#include "tools/data/sound_effects.h"
#include "tools/data/tackle_pictures.h"

namespace film {
namespace {

constexpr PointF kFeet{160, 224};
// The line in the colour the fishing view draws it with.
Rgb LineColour() {
  // Read from the palette once and kept. The films are made on several threads at a time, and C++
  // guarantees that a function's static is initialised by one of them while the others wait.
  static const TBPaletteEntry line = FishingPalette().Entry(int(kLineColor));
  return {float(line.red), float(line.green), float(line.blue)};
}
// The river background is drawn with the same figure that moves the flies and the seam, so a fly
// set to kFlow keeps pace with the water.
constexpr float kFlow = 12;  // px per second, to the right

struct Beat {
  // Seconds, from inclusive and to exclusive, so a beat that starts where another ends never
  // shares a frame with it.
  float from, to;
  const char* caption;
};

// A cast that starts at `start` toward target: the caster winds up, comes forward and the line
// unrolls; afterwards the fly lies at target. Returns the rod tip; the line is drawn unless the
// fly is still in the air.
struct Cast {
  // In film seconds. It may be negative: HowToMend uses -3, which lands the fly at -1.1, so the
  // line is already on the water in the first frame.
  float start;
  PointF target;
  // Passed on to DrawCaster. HowToCast gives 1 for a target to the angler's right, HowToStreamer
  // -1 for one to the left.
  int facing = 0;

  // Seconds for each phase, 1.9 in all. The sound cues at start + 0.9 therefore fall 0.1 s into
  // the forward stroke; they are written out by hand and do not follow a change here.
  static constexpr float kWindUp = 0.8f, kForward = 0.5f, kFlight = 0.6f;
  float Landed() const { return start + kWindUp + kForward + kFlight; }

  // Maps the time since the start to a phase and a frame within it. Only flight and water draw a
  // line; before that there is the caster alone. The fly and belly arguments count only once the
  // fly is down, since in flight the line heads for target. A positive belly bows the line to the
  // right, downstream.
  PointF Draw(Canvas& c, float t, PointF fly, float belly) const {
    const float s = t - start;
    int state = kCastInWater, frame = 0;
    if (s < 0) {
      state = kCastReady;
    } else if (s < kWindUp) {
      // The share of the phase that has passed, times its number of frames, rounded down: 0.4 s
      // into the wind-up gives 0.4 / 0.8 * 8 = frame 4. The strict upper bound of each phase keeps
      // the frame below 8, 5 and 4.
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
      // The middle of the curve starts 30 px above the front of the line and sinks to it as u
      // reaches 1, so the loop has flattened out when the fly lands.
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
  // Indices into LureCategories() and that category's types. MakeTutorial does not check them
  // against the sizes, and shows the first pattern of the type.
  int category = -1, type = 0;  // the tackle on the card, -1 none
  std::function<void(Canvas&, float)> draw = {};
  // The second number indexes the effects array in MakeTutorial, so the two must keep the same
  // order.
  std::vector<std::pair<float, int>> sounds = {};  // when, which: 0 cast, 1 landing, 2 fish splash
};

void DrawFly(Canvas& c, PointF at, bool sunk) {
  c.Disc(at.x, at.y, sunk ? 2.2f : 2.6f, 1, sunk ? Rgb{90, 80, 60} : Rgb{226, 204, 160}, sunk ? 0.6f : 1, kGear);
}

// The cast lands at 5.1 s, the fish leaves its lie at 6.5, meets the lure at 8 and is drawn to the
// bank from 9.5. The captions and the splash at 8 s repeat these times as plain numbers and must
// be moved with them.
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
  // Captured by value, because the function's locals are gone by the time MakeTutorial calls this.
  // The other tutorials depend on the same.
  t.draw = [=](Canvas& c, float s) {
    // The rock that breaks the current: a cushion of white water in front, a seam behind it.
    for (int k = 0; k < 14; ++k) {
      // Angles from 0.55 to 1.45 pi lie on the left of the rock, the upstream side. The hash gives
      // each dot the same place in every frame; only its brightness pulses.
      const float a = kPi * (0.55f + Hash01(k, 1, 81) * 0.9f), d = 11 + 3 * Hash01(k, 2, 81);
      const float wash = 0.5f + 0.5f * std::sin(s * 5 + float(k));
      c.Disc(206 + std::cos(a) * d, 90 + std::sin(a) * d * 0.8f, 2.2f, 1.2f, {214, 232, 228}, 0.6f * wash, kWater);
    }
    for (const float side : {-1.f, 1.f})
      for (int k = 0; k < 10; ++k) {
        // Ten dots 5 px apart fill the 50 px after which they wrap. Their opacity falls to zero at
        // 50, so the jump back to the rock is not seen.
        const float along = std::fmod(float(k) * 5 + s * kFlow, 50);
        c.Disc(214 + along, 90 + side * (9 + along * 0.2f), 1.6f, 1.2f, {170, 204, 200}, 0.5f * (1 - along / 50),
               kWater);
      }
    c.Disc(207, 92, 11, 2, {58, 54, 50}, 0.8f, kBank);
    c.Disc(206, 90, 10, 1.5f, {110, 102, 92}, 1, kBank);
    c.Disc(203, 87, 6, 3, {156, 146, 130}, 1, kBank);
    const float landed = cast.Landed(), strike = 8;
    PointF lure = cast.target;
    // The full drift would take 4 s. At the strike 2.9 s have passed, so the lure is about 0.73 of
    // the way along.
    if (s > landed) lure = Lerp(cast.target, {230, 150}, std::min(1.f, (s - landed) / 4));
    PointF fish = {lie.x + 2 * std::sin(s * 3), lie.y};
    float angle = kPi;  // facing upstream
    // The share reaches 1 exactly at the strike, so the fish closes on the lure even though the
    // lure is still drifting.
    if (s > 6.5f && s < strike) fish = Lerp(lie, lure, (s - 6.5f) / (strike - 6.5f)), angle = kPi * 0.75f;
    if (s >= strike) {
      // Starts from the drifted position computed above, which stops changing at 9.1 s, before the
      // pull begins at 9.5. The pull ends at 12.7, and the fish is left out from 12.6.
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
    // Two casts share one scene, and everything below switches at 6.5 s. The second cast does not
    // start until 9.6, so until then it shows the angler ready, already turned to the new side,
    // with no line or fly.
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
      // The drag arrives 0.3 s before the cast starts, so the pointer rests at the end of its path
      // for a moment.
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
    // The drift runs at 16.8 px per second for at most 5 s. By the take, 3.3 s after landing, the
    // fly is at about x = 205, next to the rises drawn at 212.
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
    // The clamp holds the fly at the target before landing and stops it at the take, which is the
    // pause the caption speaks of. std::clamp needs take to be no earlier than landed; here the
    // drift lasts 5.1 s and covers about 61 px.
    PointF fly = {cast.target.x + kFlow * std::clamp(s - landed, 0.f, take - landed), cast.target.y + 8};
    if (s > take) fly = Lerp(fly, {170, 190}, Clamp01((s - 9.5f) / 3));
    // The trout holds low in the current and moves up to the nymph.
    const PointF lie{212, 108};
    PointF fish = lie;
    // Stays 26 px downstream of the nymph, facing up the current toward it, until the take.
    if (s > 6 && s < take) fish = Lerp(lie, {fly.x + 26, fly.y + 2}, (s - 6) / (take - 6));
    if (s >= take) fish = {fly.x + 4, fly.y + 6};
    if (s < 12.6f) DrawFishShadow(c, fish, s >= take ? -kPi / 2 : kPi, 32, 0.5f);
    if (s > landed) DrawFly(c, fly, true);
    DrawRings(c, cast.target, s - landed);
    // The end of the floating line, bright, where it enters the water: it dips on the take.
    const PointF marker = {fly.x - 10, fly.y - 8 + (s > take && s < take + 0.6f ? 2.f : 0.f)};
    // The floating line ends at the marker, not at the fly; the thin piece down to the sunk nymph
    // is drawn separately below.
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
      // A quarter of an ellipse: from {96, 70} at landing to {206, 130} after 3.5 s, quick across
      // the river at first and then more and more downstream.
      fly = {96 + 110 * std::sin(swing * kPi / 2), 70 + 60 * (1 - std::cos(swing * kPi / 2))};
      const float strip = std::max(0.f, s - landed - 3.5f);
      // Pulls: a quick move every half second, then a pause.
      const float pulled = std::floor(strip * 2) * 7 + 7 * SmoothStep(0, 0.2f, std::fmod(strip, 0.5f));
      fly = Lerp(fly, {166, 190}, std::min(1.f, pulled / 80));
    }
    if (s > 7) {
      const float chase = Clamp01((s - 7) / (strike - 7));
      const PointF fish = s < strike ? Lerp({60, 110}, {fly.x - 4, fly.y - 10}, chase) : PointF{fly.x, fly.y - 4};
      // The heading is taken from the fish to the fly, so it follows the swing and the pulls.
      // After the strike the fish sits 4 px above the fly and so points straight down, toward the
      // angler.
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
    // The film opens as if a mend had happened a second earlier, with a belly of about 7 px. A
    // mendAge of -1 means no mend yet. The loop keeps the last mend that has passed, so the times
    // must stay in ascending order.
    float since = s + 1, mendAge = -1;
    for (float m : mends)
      if (s >= m) since = s - m, mendAge = s - m;
    // Right after a mend the belly is -30, upstream. That part dies away quickly while the
    // downstream part grows to 40 over 3.5 s; they cancel after about 0.7 s, and the wake appears
    // at about 2.2 s.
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
      // Cast::Draw has no mending pose, so the caster and the line are drawn here, with the same
      // curve as there to keep the line from jumping when the mend ends.
      const PointF tip = DrawCaster(c, kFeet, kCastMendingLeft, 0, int(mendAge / 0.6f * 6));
      const PointF middle = Lerp(tip, fly, 0.5f);
      DrawLine(c, Curve(tip, {middle.x + belly, middle.y}, fly), LineColour(), 1.4f);
    } else {
      cast.Draw(c, s, fly, belly);
    }
  };
  // The same times as in mends; change both together.
  t.sounds = {{3.4f, 1}, {7.2f, 1}};
  return t;
}

// Renders the frames in order, then adds the sound and finishes the file. On failure the result
// carries an error and no bytes, which AddFilmContent reports under the film's name.
MadeFilm MakeTutorial(const Tutorial& tutorial, const TBPalette& palette) {
  MadeFilm made{tutorial.file, {}, {}};
  AviWriter writer(FilmFormat(kWidth, kHeight));
  CanvasQuantizer quantizer = Quantizer(palette);
  BitmapPicture card;
  if (tutorial.category >= 0) {
    const tackle::LureType& type = tackle::LureCategories()[size_t(tutorial.category)].types[size_t(tutorial.type)];
    card = TacklePicture(tutorial.category, tutorial.type, type.patterns[0]);
  }
  const int frames = int(tutorial.seconds * kFps);
  for (int f = 0; f < frames; ++f) {
    // Taken from the frame number rather than summed up, so rounding errors do not build up over
    // the film.
    const float s = float(f) / kFps;
    Canvas c(kWidth, kHeight);
    DrawRiver(c, s, kFlow);
    tutorial.draw(c, s);
    for (const Beat& beat : tutorial.beats) {
      if (s < beat.from || s >= beat.to) continue;
      const float alpha = std::min(Clamp01((s - beat.from) / 0.4f), Clamp01((beat.to - s) / 0.3f));
      // Captions fade in over 0.4 s and out over 0.3 s. One that starts at 0 stays at full
      // strength throughout, so the very first picture already shows it.
      if (!DrawCaption(c, beat.caption, beat.from == 0 ? 1 : alpha)) {
        made.error = "no face for the captions";
        return made;
      }
    }
    BitmapPicture picture = quantizer.Picture(c, {0, 0, kWidth, kHeight});
    // Laid on after quantising, because the card is already a BitmapPicture and not canvas colour.
    // This also puts it over everything in the scene.
    if (!card.pixels.empty()) LayTacklePicture(picture, card, kWidth - card.width - 10, kHeight - card.height - 8);
    AddFrame(writer, picture, palette);
  }
  Signal sound = RiverSound(tutorial.seconds, 0.35f);
  const Signal effects[] = {SignalOf(MakeCast(true)), SignalOf(MakeLureSplash()), SignalOf(MakeFishSplash(false))};
  for (const auto& [when, which] : tutorial.sounds) MixInto(sound, effects[which], Samples(when), 0.8f);
  // Cuts off an effect that would ring on past the last picture, so sound and pictures have the
  // same length.
  sound.resize(Samples(tutorial.seconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}
}  // namespace

// Keeps no state of its own between calls, so several films can be made at once on different
// threads. Any number outside 0 to 4 gives the mend, not an error.
MadeFilm MakeTutorialFilm(int which, const TBPalette& palette) {
  switch (which) {
    case 0:
      return MakeTutorial(HowToFish(), palette);
    case 1:
      return MakeTutorial(HowToCast(), palette);
    case 2:
      return MakeTutorial(HowToDry(), palette);
    case 3:
      return MakeTutorial(HowToNymph(), palette);
    case 4:
      return MakeTutorial(HowToStreamer(), palette);
    default:
      return MakeTutorial(HowToMend(), palette);
  }
}

}  // namespace film
