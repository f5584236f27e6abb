// The bird calls by the river, one recipe per call: whistles, slurs, trills, buzzes and the
// harsh calls of crows, jays and herons, each shaped after a kind of bird the angler would hear.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/data/sound_effects.h"
#include "tools/data/sound_synth.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The pitch at fraction u (0 .. 1) of a note.
using Pitch = std::function<double(double u)>;

Pitch Glide(double from, double to) {
  // The ends are captured by value because the returned function outlives this call's arguments.
  return [=](double u) { return from + (to - from) * u; };
}
// Up to the peak at the middle and back down.
Pitch Arch(double from, double peak, double to) {
  // The two halves meet at the peak: Arch(520, 600, 470) gives 520 at u = 0, 600 at 0.5 and 470 at
  // 1.
  return [=](double u) { return u < 0.5 ? from + (peak - from) * 2 * u : peak + (to - peak) * (2 * u - 1); };
}

// The tone colour of a note. Recipes fill it by position, as in {{0.2f}, 110, 0.7, 0.1}, so the
// field order matters. attack has to stay above 0 because Note divides by it.
struct Voice {
  std::vector<float> harmonics;  // relative levels of partials 2, 3, ...
  double buzz = 0;               // amplitude modulation rate in Hz (0: none)
  // How far the buzz pulls the level down: at 0.7 each cycle dips to 0.3 of the note's shape.
  double buzzDepth = 0;
  double attack = 0.15;          // fraction of the note spent rising
};

const Voice kClear{{0.12f, 0.03f}};
const Voice kRich{{0.35f, 0.12f, 0.05f}};

// One note of a call at `at` seconds: its pitch follows the glide, its level rises and falls
// smoothly, a buzz roughens it.
void Note(Signal& call, double at, double seconds, const Pitch& pitch, float level, const Voice& voice = kClear) {
  // Partials above the highest frequency a file can hold would fold back as false notes.
  const double highest = std::max({pitch(0), pitch(0.5), pitch(1)});
  std::vector<float> harmonics;
  // Entry h is partial h + 2. The loop can stop at the first partial that is too high, as those
  // after it are higher still. For a Glide or an Arch the three points sampled above include the
  // top pitch.
  for (size_t h = 0; h < voice.harmonics.size() && highest * double(h + 2) < kSynthRate * 0.45; ++h) {
    harmonics.push_back(voice.harmonics[h]);
  }
  Signal note = Tone(
      seconds, [&](double t) { return pitch(std::min(1.0, t / seconds)); },
      [&](double t) {
        const double u = t / seconds;
        // With the default attack of 0.15 the note is at full level from u = 0.15 to 0.7 and falls
        // over the last 0.3. The quarter sines below round the corners, and the max keeps a time
        // just past the end from giving a negative level.
        const double rise = std::min(1.0, u / voice.attack), fall = std::min(1.0, (1 - u) / 0.3);
        const double shape = std::sin(kPi / 2 * rise) * std::sin(kPi / 2 * std::max(0.0, fall));
        const double buzz = voice.buzz > 0 ? 1 - voice.buzzDepth * (0.5 + 0.5 * std::sin(2 * kPi * voice.buzz * t)) : 1;
        return shape * buzz;
      },
      harmonics);
  MixInto(call, note, Samples(at), level);
}

// A harsh call: a rich tone under a band of noise, roughened at a low rate.
void Harsh(Signal& call, SynthRandom& random, double at, double seconds, const Pitch& pitch, double noiseBand, float level) {
  // Seven strong partials make the tone harsh, and the 60 Hz buzz cuts its level to half at each
  // dip.
  Note(call, at, seconds, pitch, level, {{0.9f, 0.8f, 0.7f, 0.55f, 0.45f, 0.35f, 0.25f}, 60, 0.5, 0.1});
  Signal rasp = WhiteNoise(Samples(seconds), random);
  Filter(rasp, Biquad::BandPass(noiseBand, 1.5));
  // A half sine over the burst brings the noise in and out from silence, so it has no hard edges
  // that would click.
  for (size_t i = 0; i < rasp.size(); ++i) rasp[i] *= float(std::sin(kPi * double(i) / double(rasp.size())));
  MixInto(call, rasp, Samples(at), level * 0.8f);
}

// All recipes have the same signature so that kCalls can hold them; those that use no chance leave
// the generator unnamed.
void FeeBee(Signal& s, SynthRandom&) {
  Note(s, 0.02, 0.32, Glide(4100, 3950), 1.0f);
  Note(s, 0.42, 0.42, Glide(3450, 3300), 0.85f);
}

void Carol(Signal& s, SynthRandom& r) {
  double t = 0.02;
  for (int phrase = 0; phrase < 3; ++phrase) {
    for (int n = 0; n < 3; ++n) {
      // Pitch and length are drawn afresh for each note, so t has to add up the real lengths.
      // Notes are 0.04 s apart and phrases 0.04 + 0.18 = 0.22 s.
      const double base = r.Between(2200, 3100), length = r.Between(0.1f, 0.17f);
      Note(s, t, length, Arch(base, base * r.Between(1.1f, 1.3f), base * r.Between(0.85f, 1.0f)), r.Between(0.6f, 1.0f),
           kRich);
      t += length + 0.04;
    }
    t += 0.18;
  }
}

void Trill(Signal& s, SynthRandom&) {
  for (int n = 0; n < 16; ++n) {
    // Each note is 1% of the first pitch higher than the one before: the last starts at 6200 *
    // 1.15 = 7130 Hz. Notes last 0.035 s and start 0.055 s apart, which leaves gaps of 0.02 s.
    const double lift = 1 + 0.01 * n;
    Note(s, 0.02 + n * 0.055, 0.035, Glide(6200 * lift, 4600 * lift), 0.6f + 0.025f * float(n));
  }
}

void Cheer(Signal& s, SynthRandom&) {
  for (int n = 0; n < 3; ++n) Note(s, 0.02 + n * 0.32, 0.26, Glide(3900, 1800), 1.0f, kRich);
  for (int n = 0; n < 4; ++n) Note(s, 1.05 + n * 0.12, 0.08, Glide(2000, 3500), 0.8f);
}

void Sparrow(Signal& s, SynthRandom& r) {
  for (int n = 0; n < 3; ++n) Note(s, 0.02 + n * 0.18, 0.1, Glide(2600, 2450), 0.9f);
  Note(s, 0.6, 0.28, Glide(4100, 3900), 0.7f, {{0.2f}, 110, 0.7, 0.1});
  for (int n = 0; n < 9; ++n) {
    // The closing run steps down by 140 Hz a note, from 4600 to 3480 Hz.
    const double f = 4600 - 140.0 * n;
    Note(s, 0.95 + n * 0.06, 0.04, Glide(f, f * 0.8), r.Between(0.5f, 0.8f));
  }
}

void Caw(Signal& s, SynthRandom& r) {
  for (int n = 0; n < 3; ++n) Harsh(s, r, 0.02 + n * 0.45, 0.3, Arch(520, 600, 470), 1300, 1.0f);
}

void Chickadee(Signal& s, SynthRandom&) {
  Note(s, 0.02, 0.05, Glide(7200, 5200), 0.9f);
  Note(s, 0.1, 0.045, Glide(4800, 4300), 0.8f);
  for (int n = 0; n < 3; ++n) Note(s, 0.2 + n * 0.19, 0.15, Glide(3700, 3550), 0.8f, {{0.45f, 0.2f}, 180, 0.8, 0.1});
}

void Cascade(Signal& s, SynthRandom& r) {
  for (int n = 0; n < 26; ++n) {
    // The range the pitch is drawn from sinks by 1.2% a note, to 0.7 of its start at the last one,
    // so the run falls although its notes jump about.
    const double f = r.Between(3200, 6200) * (1 - 0.012 * n);
    Note(s, 0.02 + n * 0.042, 0.032, Arch(f, f * 1.15, f * 0.9), r.Between(0.5f, 1.0f));
  }
}

void Flute(Signal& s, SynthRandom& r) {
  const double notes[] = {1900, 2650, 3400};
  for (int n = 0; n < 3; ++n) {
    Note(s, 0.02 + n * 0.28, 0.26, Glide(notes[n], notes[n] * 1.04), 0.9f, {{0.4f, 0.1f}});
  }
  for (int n = 0; n < 7; ++n) Note(s, 0.9 + n * 0.05, 0.04, Glide(r.Between(4200, 5200), 4400), 0.4f);
}

void Coo(Signal& s, SynthRandom&) {
  // A weak second partial, no buzz and a slow rise over 0.3 of the note keep the sound soft.
  const Voice soft{{0.15f}, 0, 0, 0.3};
  Note(s, 0.02, 0.32, Glide(500, 600), 0.7f, soft);
  Note(s, 0.42, 0.55, Arch(600, 640, 520), 1.0f, soft);
  Note(s, 1.1, 0.35, Glide(560, 480), 0.8f, soft);
  Note(s, 1.55, 0.35, Glide(560, 470), 0.75f, soft);
}

void Hoot(Signal& s, SynthRandom&) {
  const Voice soft{{0.1f}, 0, 0, 0.35};
  Note(s, 0.02, 0.28, Glide(390, 380), 0.9f, soft);
  Note(s, 0.45, 0.16, Glide(380, 370), 0.7f, soft);
  Note(s, 0.66, 0.16, Glide(380, 370), 0.7f, soft);
  Note(s, 0.95, 0.65, Glide(390, 340), 1.0f, soft);
}

void Rattle(Signal& s, SynthRandom& r) {
  for (int n = 0; n < 26; ++n) {
    // Each click is a short filtered burst of noise with a faint tone starting at the same moment.
    // At 0.04 s apart they come 25 a second.
    Signal click = WhiteNoise(Samples(0.025), r);
    Envelope(click, 0.001, 0.006);
    Filter(click, Biquad::BandPass(3200, 3));
    MixInto(s, click, Samples(0.02 + n * 0.04), r.Between(0.7f, 1.0f));
    Note(s, 0.02 + n * 0.04, 0.02, Glide(2800, 2500), 0.25f, kRich);
  }
}

void ConkLaRee(Signal& s, SynthRandom&) {
  Note(s, 0.02, 0.08, Glide(2700, 2900), 0.9f, kRich);
  Note(s, 0.13, 0.08, Glide(3400, 3700), 0.8f, kRich);
  // A depth of 0.9 takes the level down to a tenth 42 times a second, which breaks the long note
  // into a fast trill.
  Note(s, 0.25, 0.65, Arch(3900, 4300, 3800), 0.9f, {{0.5f, 0.3f, 0.15f}, 42, 0.9, 0.05});
}

void Killdeer(Signal& s, SynthRandom&) {
  for (int k = 0; k < 2; ++k) {
    const double t = 0.02 + k * 0.75;
    Note(s, t, 0.14, Glide(4300, 3700), 0.9f);
    Note(s, t + 0.22, 0.32, Arch(3100, 4400, 3100), 1.0f);
  }
}

void Meadow(Signal& s, SynthRandom& r) {
  // Paired with the array below by index: the first slur rises from 3500 to 4100 Hz and the other
  // four fall.
  const double from[] = {3500, 3100, 2900, 2400, 2100};
  const double to[] = {4100, 2600, 2700, 2300, 1900};
  double t = 0.02;
  for (int n = 0; n < 5; ++n) {
    const double length = n == 0 ? 0.3 : 0.14;
    Note(s, t, length, Glide(from[n], to[n]), 0.9f, {{0.2f}});
    t += length + 0.05;
  }
  for (int n = 0; n < 5; ++n) Note(s, t + n * 0.045, 0.035, Glide(r.Between(2500, 3500), 2200), 0.5f);
}

void Jay(Signal& s, SynthRandom& r) {
  for (int n = 0; n < 2; ++n) Harsh(s, r, 0.02 + n * 0.5, 0.35, Arch(1500, 2200, 1500), 3000, 0.9f);
}

void Goldfinch(Signal& s, SynthRandom&) {
  for (int n = 0; n < 4; ++n) Note(s, 0.02 + n * 0.13, 0.08, Glide(3500, 5000), n == 3 ? 1.0f : 0.8f);
}

void Croak(Signal& s, SynthRandom& r) {
  Harsh(s, r, 0.02, 0.6, Glide(200, 150), 800, 1.0f);
}

void PeeWee(Signal& s, SynthRandom&) {
  Note(s, 0.02, 0.45, Arch(3500, 4500, 3200), 1.0f);
  Note(s, 0.8, 0.5, Glide(3000, 4200), 0.85f);
}

void Tremolo(Signal& s, SynthRandom&) {
  // The pitch sways 11 times over the note, about 9 times a second in 1.2 s, close to the 9 Hz of
  // the buzz.
  Note(s, 0.02, 1.2, [](double u) { return 1000 + 60 * std::sin(2 * kPi * 11 * u); }, 1.0f,
       {{0.3f, 0.1f}, 9, 0.85, 0.1});
}

}  // namespace

std::string MakeBirdCall(int call) {
  using Recipe = void (*)(Signal&, SynthRandom&);
  // The position is the call number and also sets the seed below, so new recipes belong at the
  // end; the size here, the clamp and the number range in MakeEffect have to grow with them.
  static constexpr Recipe kCalls[20] = {FeeBee, Carol,     Trill, Cheer,     Sparrow,  Caw,    Chickadee,
                                        Cascade, Flute,    Coo,   Hoot,      Rattle,   ConkLaRee, Killdeer,
                                        Meadow,  Jay,      Goldfinch, Croak, PeeWee,   Tremolo};
  // A number outside the table plays the nearest end: -1 gives FeeBee and 25 gives Tremolo.
  const int which = std::clamp(call, 0, 19);
  // A seed fixed by the call number keeps the calls independent of each other and of the order
  // they are made in.
  SynthRandom random(uint32_t(3800 + which));
  Signal s;
  kCalls[which](s, random);
  // Silence added after the last note gives the closing fade room, so it does not cut into the
  // note.
  Signal tail(Samples(0.05), 0.0f);
  MixInto(s, tail, s.size());
  Fade(s, 0.002, 0.02);
  // Comes after the whole call is mixed, so the levels in a recipe count only relative to each
  // other.
  Normalise(s, 0.55f);
  return WaveFile(s);
}
