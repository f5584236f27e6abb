/*
 * Renders the intro and the congratulation films, ten frames a second, from a still of the title
 * scene. Each frame starts from a fresh copy of the still, takes glitter, rings, fish and
 * lettering in that order, is quantised with the title materials and goes to the writer. Sound is
 * mixed once the frames are done and added before Finish yields the film's bytes. The intro works
 * at the scene's own size, while the congratulation halves the picture and draws its trout at the
 * smaller size. If lettering cannot be drawn, the film comes back with an error and no bytes.
 */
#include "tools/data/film_dawn.h"

#include <cmath>

#include "tools/data/art_fish.h"
#include "tools/data/art_title_scene.h"
#include "tools/data/sound_effects.h"

namespace film {
namespace {

// The title scene's materials in the entries "title2.pal" fits to them.
CanvasQuantizer TitleQuantizer(const TBPalette& palette) {
  return CanvasQuantizer(palette, title_scene::MaterialCandidates(), 10);
}

}  // namespace

MadeFilm MakeIntroFilm(const Canvas& still, const TBPalette& palette) {
  namespace scene = title_scene;
  MadeFilm made{"Pondara.avi", {}, {}};
  CanvasQuantizer quantizer = TitleQuantizer(palette);
  constexpr float kSeconds = 9;
  AviWriter writer(FilmFormat(scene::kWidth, scene::kHeight));
  const PointF rise{300, 392};
  for (int f = 0; f < int(kSeconds * kFps); ++f) {
    const float s = float(f) / kFps;
    // Drawing on a copy keeps one frame's rings, fish and letters out of the next.
    Canvas c = still;
    scene::DrawGlitter(c, f % scene::kShimmerFrames);
    // The trout rises twice: rings first, then its head and back roll through the surface.
    const Rgb dawn{255, 214, 176};
    // The ring's age is negative until 1.6 s, then runs at 1.4 times the film's clock: at 2.6 s it
    // is 1.4.
    DrawRings(c, rise, (s - 1.6f) * 1.4f, 1.6f, scene::kRiver, 0.28f, dawn);
    DrawRings(c, {rise.x + 20, rise.y + 1}, (s - 3.9f) * 1.4f, 2.2f, scene::kRiver, 0.28f, dawn);
    if (s > 3.6f && s < 4.5f) {
      // u runs from 0 to 1 over 0.9 s; the back stands highest, 18 pixels, at u = 0.5 (4.05 s)
      // while the fish drifts 36 pixels to the right.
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
      // The hashes take the drop's number and not the frame, so each drop keeps its place over the
      // back and moves with along and lift.
      for (int k = 0; k < 8; ++k)
        c.Disc(rise.x - 30 + 70 * Hash01(k, 1, 61) + along, rise.y - lift * Hash01(k, 2, 61) - 2, 1.1f, 0.7f, dawn,
               0.8f, scene::kRiver);
    }
    // Stays 0 until 5.4 s and reaches 1 at 7 s; it moves the letters from brown to gold.
    const float title = Clamp01((s - 5.4f) / 1.6f);
    if (title > 0 && !DrawText(c, "Pondara", scene::kWidth / 2.f, 130, 120,
                               Mix(Rgb{120, 80, 40}, Rgb{252, 214, 118}, title), scene::kLetters, "Garamond")) {
      made.error = "no face for the title";
      return made;
    }
    // Dawn: the picture comes up out of the dark.
    TBPaletteEntry entries[256];
    // The entries are read afresh for each frame, so the dimming does not build up. Light goes
    // from 0.15 to 1 over 2.2 s: a red of 200 starts at 30.
    palette.GetEntries(entries, 0, 256);
    const float light = 0.15f + 0.85f * SmoothStep(0, 2.2f, s);
    for (TBPaletteEntry& e : entries) {
      e.red = uint8_t(float(e.red) * light), e.green = uint8_t(float(e.green) * light),
      e.blue = uint8_t(float(e.blue) * light);
    }
    // Pixels are matched to the full palette and only the colours stored with the frame are
    // dimmed, so the fade does not change which entries are chosen.
    AddFrame(writer, quantizer.Picture(c, {0, 0, scene::kWidth, scene::kHeight}), TBPalette(entries, 0, 256));
  }
  Signal sound = RiverSound(kSeconds, 0.45f);
  MixInto(sound, SignalOf(MakeFishSplash(false)), Samples(3.8), 0.7f);
  MixInto(sound, Tune({62, 66, 69, 74, 0, 73, 69, 71, 0, 0, 74}, 0.42, 0.22f), Samples(5.2));
  // Eleven beats of 0.42 s from 5.2 s run to 9.82 s; this holds the track to the film's nine
  // seconds.
  sound.resize(Samples(kSeconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

namespace {

// A canvas at half the size, each pixel the mean of four; the material of the upper left one.
Canvas Halved(const Canvas& big) {
  Canvas small(big.Width() / 2, big.Height() / 2);
  for (int y = 0; y < small.Height(); ++y)
    for (int x = 0; x < small.Width(); ++x) {
      const Rgb sum = big.Color(2 * x, 2 * y) + big.Color(2 * x + 1, 2 * y) + big.Color(2 * x, 2 * y + 1) +
                      big.Color(2 * x + 1, 2 * y + 1);
      small.Color(x, y) = sum * 0.25f;
      // Materials are labels and cannot be averaged like colours, so one of the four has to stand
      // for the block.
      small.Material(x, y) = big.Material(2 * x, 2 * y);
    }
  return small;
}

// A rainbow trout from the side: olive back with dark spots, a rose band along silver flanks.
Rgb TroutColour(const BodyPoint& at) {
  // The clamp keeps both blends below within 0 to 1: the back's ends at v = -0.2, where the
  // flank's begins.
  const float v = std::clamp(at.v, -1.f, 1.f);
  Rgb c = v < -0.2f ? Mix(Rgb{62, 74, 46}, Rgb{132, 136, 92}, (v + 1) / 0.8f)
                    : Mix(Rgb{196, 196, 188}, Rgb{236, 232, 224}, (v + 0.2f) / 1.2f);
  c = Mix(c, Rgb{226, 104, 118}, std::exp(-std::pow((v - 0.02f) / 0.16f, 2)) * 0.75f);
  // Spots are chosen per cell of a grid on the body's own coordinates, so they follow the fish as
  // it bends and turns.
  const int gs = int(at.s * 20), gv = int((v + 1) * 5);
  if (v < 0.1f && Hash01(gs, gv, 77) < 0.35f) c = Mix(c, Rgb{30, 28, 24}, 0.7f);
  return c * Rgb{255, 232, 216};
}

// The trout's leap across the river, u from 0 (leaving the water) to 1 (back in it).
void DrawLeap(Canvas& c, PointF from, PointF to, float height, float u) {
  // The term 4u(1 - u) is 0 at both ends and 1 halfway. From (110, 186) to (200, 190) with height
  // 46, the centre at u = 0.5 is (155, 142).
  const PointF centre{from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u - height * 4 * u * (1 - u)};
  // The heading follows the slope of that arc, so changing the arc means changing this too.
  const float heading = std::atan2(to.y - from.y - height * 4 * (1 - 2 * u), to.x - from.x);
  FishPose pose;
  pose.length = 56;
  pose.depth = 14;
  pose.flipped = true;
  pose.bend = 0.5f - u;
  pose.angle = heading + kPi + pose.bend * 0.5f;
  // The head lies half a length, 28 pixels, ahead of the centre.
  pose.head = {centre.x + std::cos(heading) * pose.length * 0.5f, centre.y + std::sin(heading) * pose.length * 0.5f};
  const FishBody fish(pose);
  const auto paint = [&](int x, int y, float cover, bool fin) {
    BodyPoint at;
    // A pixel that cannot be located on the body takes a fixed body point, so its colour does not
    // depend on what the failed call left in at.
    if (!fish.Locate({float(x) + 0.5f, float(y) + 0.5f}, at)) at = {1, 0};
    const Rgb colour = fin ? Mix(Rgb{170, 130, 120}, TroutColour(at), 0.4f) : TroutColour(at);
    c.Blend(x, y, colour, cover, title_scene::kFish);
  };
  // Fins go first so that the body covers their roots.
  for (const auto& fin : {fish.Tail(), fish.DorsalFin(), fish.VentralFin(0.5f, 0.6f)})
    c.ForPolygon(fin, [&](int x, int y, float cover) { paint(x, y, cover, true); });
  c.ForPolygon(fish.Body(), [&](int x, int y, float cover) { paint(x, y, cover, false); });
  const PointF eye = fish.At(0.07f, -0.25f);
  c.Disc(eye.x, eye.y, 1.6f, 0.8f, {14, 12, 10}, 1, title_scene::kFish);
}

}  // namespace

MadeFilm MakeCongratulationFilm(const char* file, const char* headline, const char* line, int leaps,
                                const Canvas& still, const TBPalette& palette) {
  namespace scene = title_scene;
  MadeFilm made{file, {}, {}};
  constexpr float kSeconds = 7, kLeap = 1.3f;
  AviWriter writer(FilmFormat(kWidth, kHeight));
  CanvasQuantizer quantizer = TitleQuantizer(palette);
  const Rgb dawn{255, 214, 176};
  for (int f = 0; f < int(kSeconds * kFps); ++f) {
    const float s = float(f) / kFps;
    Canvas big = still;
    scene::DrawGlitter(big, f % scene::kShimmerFrames);
    // Glitter is drawn before halving, in the scene's coordinates; everything after uses the 320
    // by 240 frame, so still must be at least 640 by 480.
    Canvas c = Halved(big);
    for (int k = 0; k < leaps; ++k) {
      // Leaps start 1.9 s apart and last 1.3 s. The third ends at 5.7 s; a fourth would start at
      // 6.3 s and be cut off by the film's end at 7 s.
      const float start = 0.6f + 1.9f * float(k);
      const PointF from{110.f + 30 * float(k), 186.f + 6 * float(k)}, to{from.x + 90, from.y + 4};
      const float u = (s - start) / kLeap;
      DrawRings(c, from, s - start, 1.6f, scene::kRiver, 0.3f, dawn);
      DrawRings(c, to, s - start - kLeap, 2, scene::kRiver, 0.3f, dawn);
      if (u > 0 && u < 1) DrawLeap(c, from, to, 46, u);
    }
    const float grow = SmoothStep(0.2f, 1.4f, s);
    // The headline grows from size 12 to 34 by 1.4 s, and the second line waits until 1.6 s, when
    // the size has settled.
    if (!DrawText(c, headline, kWidth / 2.f, 60, int(12 + 22 * grow), {252, 214, 118}, scene::kLetters, "Garamond") ||
        (s > 1.6f && !DrawText(c, line, kWidth / 2.f, 88, 15, {252, 236, 200}, scene::kLetters, "Garamond"))) {
      made.error = "no face for the lettering";
      return made;
    }
    AddFrame(writer, quantizer.Picture(c, {0, 0, kWidth, kHeight}), palette);
  }
  Signal sound = RiverSound(kSeconds, 0.3f);
  MixInto(sound, SignalOf(MakeFanfare()), Samples(0.3), 0.8f);
  // Each splash falls on a landing; 0.6, 1.9 and 1.3 repeat the leap's start, spacing and kLeap
  // above and must change with them.
  for (int k = 0; k < leaps; ++k) MixInto(sound, SignalOf(MakeFishSplash(true)), Samples(0.6 + 1.9 * k + 1.3), 0.6f);
  MixInto(sound, Tune({67, 72, 76, 79, 0, 76, 79, 84}, 0.3, 0.25f), Samples(2.2));
  sound.resize(Samples(kSeconds));
  writer.AddSound(Pcm(sound));
  made.bytes = writer.Finish();
  return made;
}

}  // namespace film
