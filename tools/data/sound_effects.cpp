// Recipes for the effects. Every recipe seeds its own random generator, so each file comes out
// the same on every build.
#include "tools/data/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "tools/data/sound_synth.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A short resonant tick: a few milliseconds of noise rung through a band-pass.
Signal Tick(SynthRandom& random, double frequency, double q, double decay) {
  Signal s = WhiteNoise(Samples(decay * 6), random);
  Envelope(s, 0.0005, decay);
  Filter(s, Biquad::BandPass(frequency, q));
  return s;
}

// A water drop: a sine that rises quickly in pitch as the bubble closes.
Signal Plop(double from, double to, double seconds) {
  return Tone(
      seconds, [=](double t) { return from + (to - from) * std::min(1.0, t / seconds); },
      [=](double t) { return std::exp(-t / (seconds * 0.35)) * std::min(1.0, t / 0.002); });
}

std::string Finish(Signal s, float peak) {
  Fade(s, 0.002, 0.01);
  Normalise(s, peak);
  return WaveFile(s);
}

std::string FinishLoop(Signal s, double overlap, float peak) {
  MakeSeamless(s, overlap);
  Normalise(s, peak);
  return WaveFile(s);
}

}  // namespace

std::string MakeClick() {
  SynthRandom random(3108);
  Signal s = Tick(random, 3500, 4, 0.002);
  MixInto(s, Tone(0.02, [](double) { return 1800.0; }, [](double t) { return 0.5 * std::exp(-t / 0.004); }), 0);
  return Finish(s, 0.8f);
}

std::string MakeLureSplash() {
  SynthRandom random(3101);
  Signal s = WhiteNoise(Samples(0.35), random);
  Envelope(s, 0.003, 0.07);
  Filter(s, Biquad::LowPass(2500));
  MixInto(s, Plop(350, 900, 0.08), Samples(0.01), 0.7f);
  MixInto(s, Plop(600, 1400, 0.05), Samples(0.09), 0.35f);
  return Finish(s, 0.8f);
}

std::string MakeDrag(bool fly) {
  // The ratchet of a slipping drag: fast, even clicks over a thin whine of line.
  SynthRandom random(fly ? 3105 : 3102);
  const double rate = fly ? 34 : 24, seconds = 0.7;
  Signal s(Samples(seconds), 0.0f);
  for (double t = 0; t < seconds - 0.02; t += 1.0 / rate) {
    MixInto(s, Tick(random, fly ? 4200 : 3000, 6, 0.0015), Samples(t), random.Between(0.7f, 1.0f));
  }
  Signal whine = WhiteNoise(s.size(), random);
  Filter(whine, Biquad::BandPass(fly ? 5200 : 4000, 12));
  MixInto(s, whine, 0, 0.15f);
  return Finish(s, 0.7f);
}

std::string MakeCast(bool fly) {
  // The rod and line cutting the air: noise through a band-pass that sweeps up and back.
  SynthRandom random(fly ? 3106 : 3103);
  const double seconds = fly ? 0.9 : 0.5;
  Signal s = WhiteNoise(Samples(seconds), random);
  SweptBandPass(s, 2.5, [=](size_t i) {
    const double x = double(i) / double(Samples(seconds));
    return 300 + 2200 * std::sin(kPi * x);
  });
  for (size_t i = 0; i < s.size(); ++i) {
    const double x = double(i) / double(s.size());
    const double swell = fly ? std::pow(std::sin(kPi * x), 2) * (0.6 + 0.4 * std::sin(2 * kPi * x))
                             : std::pow(std::sin(kPi * x), 3);
    s[i] *= float(swell);
  }
  return Finish(s, fly ? 0.5f : 0.6f);
}

std::string MakeReel(bool fly) {
  // A reel being cranked: clicks of the pawl on a gear and a low whirr, in a seamless loop
  // whose length holds a whole number of clicks and turns.
  SynthRandom random(fly ? 3107 : 3104);
  const double seconds = 1.0, rate = fly ? 30 : 40;
  Signal s(Samples(seconds + 0.1), 0.0f);
  for (double t = 0; t < seconds + 0.08; t += 1.0 / rate) {
    MixInto(s, Tick(random, fly ? 3800 : 2600, 5, 0.001), Samples(t), 0.6f);
  }
  Signal whirr = Tone(seconds + 0.1, [=](double) { return fly ? 150.0 : 110.0; },
                      [](double t) { return 0.25 * (0.8 + 0.2 * std::sin(2 * kPi * 4 * t)); }, {0.5f, 0.3f, 0.2f});
  Filter(whirr, Biquad::LowPass(900));
  MixInto(s, whirr, 0);
  return FinishLoop(s, 0.1, fly ? 0.45f : 0.55f);
}

std::string MakeBump() {
  SynthRandom random(3131);
  Signal s = Tone(0.25, [](double t) { return 95 - 40 * std::min(1.0, t / 0.2); },
                  [](double t) { return std::exp(-t / 0.06); }, {0.3f});
  Signal knock = WhiteNoise(Samples(0.1), random);
  Envelope(knock, 0.001, 0.015);
  Filter(knock, Biquad::LowPass(700));
  MixInto(s, knock, 0, 0.8f);
  return Finish(s, 0.9f);
}

std::string MakeEveningLoop() {
  // A warm evening by the water: crickets chirping at their own steady rates, a far trill of
  // katydids, tree frogs creaking, the twang of green frogs and now and then a bullfrog.
  SynthRandom random(3132);
  const double seconds = 12.0, overlap = 1.0;
  Signal s(Samples(seconds + overlap), 0.0f);
  const double end = seconds + overlap - 0.6;
  for (int cricket = 0; cricket < 5; ++cricket) {
    const double carrier = random.Between(3800, 5200), period = random.Between(0.45f, 0.8f);
    const float level = random.Between(0.3f, 1.0f);
    const int pulses = 3 + int(random.Next() % 2);
    for (double t = random.Between(0, 0.4f); t < end; t += period) {
      for (int pulse = 0; pulse < pulses; ++pulse) {
        Signal p = Tone(0.018, [=](double) { return carrier; },
                        [](double u) { return std::sin(kPi * u / 0.018); }, {0.2f});
        MixInto(s, p, Samples(t + pulse * 0.03), level * random.Between(0.8f, 1.0f));
      }
    }
  }
  Signal katydids = Tone(seconds + overlap, [](double) { return 6400.0; },
                         [](double t) {
                           // Bursts of a trill, four to the loop.
                           const double burst = std::max(0.0, std::sin(2 * kPi * t / 3));
                           return (0.5 + 0.5 * std::sin(2 * kPi * 45 * t)) * burst * burst;
                         });
  MixInto(s, katydids, 0, 0.04f);
  // Tree frogs: a creak of quick rising pulses.
  for (int frog = 0; frog < 2; ++frog) {
    const double pitch = random.Between(2200, 2900);
    for (double t = random.Between(0.2f, 1.5f); t < end; t += random.Between(1.6f, 3.2f)) {
      for (int pulse = 0; pulse < 12; ++pulse) {
        Signal p = Tone(0.012, [=](double u) { return pitch * (1 + 3 * u); },
                        [](double u) { return std::sin(kPi * u / 0.012); }, {0.3f});
        MixInto(s, p, Samples(t + pulse * 0.028 * (1 - 0.02 * pulse)), 0.35f);
      }
    }
  }
  // Green frogs: a low plucked note like a loose string.
  for (double t = random.Between(0.5f, 2.0f); t < end; t += random.Between(2.5f, 4.5f)) {
    const double pitch = random.Between(180, 240);
    Signal gunk = Tone(0.18, [=](double u) { return pitch * (1 - 0.3 * u); },
                       [](double u) { return std::min(1.0, u / 0.004) * std::exp(-u / 0.05); }, {0.7f, 0.5f, 0.3f, 0.2f});
    MixInto(s, gunk, Samples(t), 0.7f);
  }
  // A bullfrog: a deep rumbling drone, three times in the loop.
  for (int call = 0; call < 3; ++call) {
    const double t = 1.5 + call * 4.0 + random.Between(0, 0.8f);
    Signal drone = Tone(0.7, [](double u) { return 110 + 15 * std::sin(kPi * u / 0.7); },
                        [](double u) { return std::sin(kPi * u / 0.7) * (0.6 + 0.4 * std::sin(2 * kPi * 28 * u)); },
                        {0.8f, 0.6f, 0.4f, 0.25f, 0.15f});
    Filter(drone, Biquad::LowPass(900));
    MixInto(s, drone, Samples(t), 0.5f);
  }
  Signal air = WhiteNoise(s.size(), random);
  Filter(air, Biquad::LowPass(400));
  MixInto(s, air, 0, 0.05f);
  return FinishLoop(s, overlap, 0.35f);
}

std::string MakeRainLoop() {
  // Steady rain on the river: a soft roar, the patter of drops on leaves and the small plops
  // of drops on the water.
  SynthRandom random(3133);
  const double seconds = 8.0, overlap = 0.8;
  const double length = seconds + overlap;
  Signal s = WhiteNoise(Samples(length), random);
  Filter(s, Biquad::LowPass(4500));
  Filter(s, Biquad::HighPass(250));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSynthRate;
    s[i] *= float(0.22 * (0.85 + 0.15 * std::sin(2 * kPi * t / seconds)));
  }
  for (int drop = 0; drop < 2600; ++drop) {
    MixInto(s, Tick(random, random.Between(2000, 8000), random.Between(2, 4), 0.0015),
            Samples(random.Between(0, float(length - 0.05))), random.Between(0.1f, 0.5f));
  }
  for (int drop = 0; drop < 320; ++drop) {
    const float low = random.Between(900, 2200);
    MixInto(s, Plop(low, low * 1.6f, random.Between(0.01f, 0.03f)), Samples(random.Between(0, float(length - 0.05))),
            random.Between(0.05f, 0.2f));
  }
  return FinishLoop(s, overlap, 0.45f);
}

std::string MakeChime() {
  Signal s;
  const double notes[] = {880.0, 1318.5};
  for (int i = 0; i < 2; ++i) {
    const double f = notes[i];
    MixInto(s, Tone(1.2, [=](double) { return f; }, [](double t) { return std::exp(-t / 0.35); }, {0.3f, 0.1f, 0.05f}),
            Samples(0.18 * i));
  }
  return Finish(s, 0.6f);
}

std::string MakeHookSet() {
  // The rod snapping up: a quick rising swish and the line going taut.
  SynthRandom random(3181);
  Signal s = WhiteNoise(Samples(0.3), random);
  SweptBandPass(s, 3, [](size_t i) { return 600 + 4000.0 * double(i) / double(Samples(0.3)); });
  for (size_t i = 0; i < s.size(); ++i) s[i] *= float(std::sin(kPi * double(i) / double(s.size())));
  MixInto(s, Tone(0.15, [](double) { return 420.0; }, [](double t) { return 0.3 * std::exp(-t / 0.04); }, {0.5f}),
          Samples(0.18));
  return Finish(s, 0.6f);
}

std::string MakeFishSplash(bool big) {
  SynthRandom random(big ? 3182 : 3245);
  const double seconds = big ? 0.9 : 0.6;
  Signal s = WhiteNoise(Samples(seconds), random);
  Envelope(s, 0.005, big ? 0.16 : 0.1);
  Filter(s, Biquad::LowPass(big ? 2200 : 3000));
  for (int bubble = 0; bubble < (big ? 9 : 5); ++bubble) {
    MixInto(s, Plop(random.Between(300, 700), random.Between(900, 1800), random.Between(0.03f, 0.07f)),
            Samples(random.Between(0.02f, float(seconds * 0.7))), random.Between(0.2f, 0.5f));
  }
  return Finish(s, 0.85f);
}

std::string MakePaddle() {
  // A paddle dipped and drawn through the water.
  SynthRandom random(3243);
  Signal s = WhiteNoise(Samples(0.8), random);
  SweptBandPass(s, 1.5, [](size_t i) { return 900 - 500.0 * double(i) / double(Samples(0.8)); });
  for (size_t i = 0; i < s.size(); ++i) {
    const double x = double(i) / double(s.size());
    s[i] *= float(std::pow(std::sin(kPi * x), 2) * (1 + 0.3 * std::sin(2 * kPi * 6 * x)));
  }
  MixInto(s, Plop(250, 700, 0.06), 0, 0.4f);
  return Finish(s, 0.6f);
}

std::string MakeLineStrain(int level) {
  // The line humming and creaking under load: higher, louder and rougher with the level.
  SynthRandom random(uint32_t(3189 + level));
  const double seconds = 0.12 + 0.02 * level, pitch = 260 + 70.0 * level;
  Signal s = Tone(
      seconds, [=](double t) { return pitch * (1 + 0.02 * std::sin(2 * kPi * 23 * t)); },
      [=](double t) { return std::sin(kPi * t / seconds); }, {0.6f, 0.4f, 0.25f});
  Signal grit = WhiteNoise(s.size(), random);
  Filter(grit, Biquad::BandPass(pitch * 3, 4));
  MixInto(s, grit, 0, 0.1f * float(level));
  return Finish(s, 0.3f + 0.08f * float(level));
}

std::string MakeLineSnap(bool breaks) {
  // A crack and a falling twang; a slack line only flicks.
  SynthRandom random(breaks ? 3199 : 3198);
  Signal s = Tick(random, 3000, 1.5, breaks ? 0.004 : 0.002);
  const double seconds = breaks ? 0.45 : 0.2;
  MixInto(s,
          Tone(seconds, [=](double t) { return (breaks ? 1300 : 900) * std::exp(-t / (seconds * 0.5)) + 200; },
               [=](double t) { return 0.6 * std::exp(-t / (seconds * 0.3)); }, {0.4f, 0.2f}),
          Samples(0.003));
  return Finish(s, breaks ? 0.95f : 0.6f);
}

std::string MakeFanfare() {
  // Bells rising through a major chord.
  Signal s;
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) {
    const double f = notes[i];
    MixInto(s, Tone(1.6 - 0.15 * i, [=](double) { return f; }, [](double t) { return std::exp(-t / 0.5); }, {0.4f, 0.15f}),
            Samples(0.16 * i));
  }
  return Finish(s, 0.7f);
}

std::string MakeScrape(bool deep) {
  // A hull dragged over gravel: rumbling noise broken up by grains of stone.
  SynthRandom random(deep ? 3241 : 3242);
  const double seconds = 0.7;
  Signal s = WhiteNoise(Samples(seconds), random);
  Filter(s, Biquad::LowPass(deep ? 500 : 900));
  for (size_t i = 0; i < s.size(); ++i) s[i] *= float(std::sin(kPi * double(i) / double(s.size())));
  for (int grain = 0; grain < 60; ++grain) {
    MixInto(s, Tick(random, random.Between(800, deep ? 2000 : 3500), 2, 0.003),
            Samples(random.Between(0.02f, float(seconds - 0.05))), random.Between(0.2f, 0.6f));
  }
  return Finish(s, 0.7f);
}

std::string MakeWaterLoop(int strength) {
  // Running water: noise shaped by slowly drifting band-passes, with bubbles that grow in
  // number as the water gets faster. The loop length holds whole cycles of every modulation.
  SynthRandom random(uint32_t(3260 + strength));
  const double seconds = 10.0, overlap = 1.0;
  const size_t length = Samples(seconds + overlap);
  Signal body = WhiteNoise(length, random);
  const double centre = 300 + 220.0 * strength, spread = 120 + 90.0 * strength;
  SweptBandPass(body, 0.8 + 0.1 * strength, [=](size_t i) {
    const double t = double(i) / kSynthRate;
    return centre + spread * (0.6 * std::sin(2 * kPi * 0.4 * t) + 0.4 * std::sin(2 * kPi * 1.4 * t + 1.0));
  });
  Signal hiss = WhiteNoise(length, random);
  Filter(hiss, Biquad::HighPass(2000 + 400.0 * strength));
  MixInto(body, hiss, 0, 0.04f * float(strength));
  for (size_t i = 0; i < length; ++i) {
    const double t = double(i) / kSynthRate;
    body[i] *= float(0.75 + 0.25 * std::sin(2 * kPi * 0.2 * t + 0.5 * std::sin(2 * kPi * 0.6 * t)));
  }
  if (strength >= 4) {
    // Rapids: the deep rumble of water over stones.
    Signal rumble = WhiteNoise(length, random);
    Filter(rumble, Biquad::LowPass(160));
    Filter(rumble, Biquad::LowPass(160));
    MixInto(body, rumble, 0, 0.5f * float(strength - 3));
  }
  const int bubbles = 40 + 90 * strength;
  for (int b = 0; b < bubbles; ++b) {
    const float low = random.Between(250, 700);
    MixInto(body, Plop(low, low * random.Between(1.5f, 2.5f), random.Between(0.02f, 0.06f)),
            Samples(random.Between(0, float(seconds + overlap - 0.1))), random.Between(0.05f, 0.2f));
  }
  return FinishLoop(body, overlap, 0.3f + 0.1f * float(strength));
}

std::string MakeExclamation(bool woman, int which) {
  // A voice: a glottal pulse train through three formant resonators gliding between vowels.
  struct Vowel {
    double f1, f2, f3;
  };
  constexpr Vowel kA{730, 1090, 2440}, kE{530, 1840, 2480}, kI{270, 2290, 3010}, kO{570, 840, 2410},
      kU{300, 870, 2240}, kAe{660, 1720, 2410};
  struct Word {
    std::vector<Vowel> glide;
    double seconds;
    bool breath;  // an "h" before the vowel
    double rise;  // pitch change over the word (1 = flat)
  };
  const Word words[7] = {
      {{kE, kI}, 0.35, true, 1.25},      // "hey!"
      {{kU, kO, kA}, 0.55, false, 0.8},  // "whoa"
      {{kI, kE, kAe}, 0.45, false, 0.85},// "yeah"
      {{kO, kU}, 0.4, false, 1.1},       // "oh!"
      {{kA}, 0.25, true, 1.2},           // "ha!"
      {{kU, kA, kU}, 0.5, false, 0.9},   // "wow"
      {{kA, kI}, 0.4, true, 1.15},       // "hi-yah"
  };
  const Word& word = words[std::clamp(which, 0, 6)];
  SynthRandom random(uint32_t((woman ? 3230 : 3220) + which));
  const double f0 = (woman ? 215 : 120) * random.Between(0.95f, 1.05f);
  const double scale = woman ? 1.17 : 1.0;  // shorter vocal tract, higher formants
  const size_t length = Samples(word.seconds);
  Signal source(length);
  double phase = 0;
  for (size_t i = 0; i < length; ++i) {
    const double x = double(i) / double(length);
    const double pitch = f0 * (1 + (word.rise - 1) * x) * (1 + 0.01 * std::sin(2 * kPi * 5.5 * x * word.seconds));
    phase += pitch / kSynthRate;
    phase -= std::floor(phase);
    source[i] = float(1.0 - 2.0 * phase) * float(std::min(1.0, x * 12) * std::min(1.0, (1 - x) * 5));
  }
  Signal out(length, 0.0f);
  Biquad resonators[3];
  for (size_t i = 0; i < length; ++i) {
    const double x = double(i) / double(length) * double(word.glide.size() - 1);
    const size_t k = std::min(size_t(x), word.glide.size() - 1);
    const Vowel& a = word.glide[k];
    const Vowel& b = word.glide[std::min(k + 1, word.glide.size() - 1)];
    const double f = x - double(k);
    const double formants[3] = {a.f1 + (b.f1 - a.f1) * f, a.f2 + (b.f2 - a.f2) * f, a.f3 + (b.f3 - a.f3) * f};
    if (i % 32 == 0) {
      for (int r = 0; r < 3; ++r) {
        Biquad next = Biquad::BandPass(formants[r] * scale, 6 + 3 * r);
        next.x1 = resonators[r].x1, next.x2 = resonators[r].x2, next.y1 = resonators[r].y1, next.y2 = resonators[r].y2;
        resonators[r] = next;
      }
    }
    out[i] = resonators[0].Step(source[i]) + 0.5f * resonators[1].Step(source[i]) + 0.25f * resonators[2].Step(source[i]);
  }
  if (word.breath) {
    Signal h = WhiteNoise(Samples(0.08), random);
    Filter(h, Biquad::BandPass(1500 * scale, 1.2));
    Fade(h, 0.02, 0.04);
    Signal voiced = out;
    out.assign(h.size() - Samples(0.02), 0.0f);
    MixInto(out, h, 0, 0.3f);
    MixInto(out, voiced, out.size() - Samples(0.02));
  }
  return Finish(out, 0.7f);
}
