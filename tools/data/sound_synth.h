// Small signal-processing pieces the sound recipes are built from: seeded noise, oscillators,
// filters, envelopes, seamless loops and the 16-bit wave file writer. Signals are mono float
// at kSynthRate, full scale 1.0.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSynthRate = 22050;

using Signal = std::vector<float>;

inline size_t Samples(double seconds) { return size_t(seconds * kSynthRate + 0.5); }

// A deterministic generator (xorshift); every recipe seeds its own.
class SynthRandom {
 public:
  explicit SynthRandom(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  float Uniform();   // 0 .. 1
  float Signed();    // -1 .. 1
  float Between(float low, float high) { return low + (high - low) * Uniform(); }

 private:
  uint32_t state_;
};

Signal WhiteNoise(size_t length, SynthRandom& random);

// RBJ biquad filters; frequency in Hz.
struct Biquad {
  static Biquad LowPass(double frequency, double q = 0.707);
  static Biquad HighPass(double frequency, double q = 0.707);
  static Biquad BandPass(double frequency, double q);
  float Step(float x);
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
void Filter(Signal& signal, Biquad filter);
// A band-pass whose centre moves: centre(i) gives the frequency at sample i.
template <typename Centre>
void SweptBandPass(Signal& signal, double q, Centre centre) {
  Biquad filter;
  for (size_t i = 0; i < signal.size(); ++i) {
    if (i % 32 == 0) {
      Biquad next = Biquad::BandPass(centre(i), q);
      next.x1 = filter.x1, next.x2 = filter.x2, next.y1 = filter.y1, next.y2 = filter.y2;
      filter = next;
    }
    signal[i] = filter.Step(signal[i]);
  }
}

// A tone whose frequency and amplitude follow functions of time in seconds; harmonics gives
// the relative level of partials 2, 3, ...
template <typename Frequency, typename Amplitude>
Signal Tone(double seconds, Frequency frequency, Amplitude amplitude, std::vector<float> harmonics = {}) {
  Signal out(Samples(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSynthRate;
    phase += frequency(t) / kSynthRate;
    phase -= double(int64_t(phase));
    double v = std::sin(6.283185307179586 * phase);
    for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(6.283185307179586 * phase * double(h + 2));
    out[i] = float(v * amplitude(t));
  }
  return out;
}

// Multiplies by an attack-then-exponential-decay envelope (times in seconds).
void Envelope(Signal& signal, double attack, double decay);
// Adds source into target starting at a sample offset (target grows when needed).
void MixInto(Signal& target, const Signal& source, size_t at, float gain = 1.0f);
// Scales so the loudest sample has the given peak.
void Normalise(Signal& signal, float peak);
// Fades in and out over the given seconds, so a sound starts and ends without a click.
void Fade(Signal& signal, double in, double out);
// Folds the last overlap seconds over the start, so the signal repeats without a seam.
void MakeSeamless(Signal& signal, double overlap);

// A canonical 16-bit wave file (mono, or stereo from two signals of one length).
std::string WaveFile(const Signal& mono, int rate = kSynthRate);
std::string WaveFile(const Signal& left, const Signal& right, int rate = kSynthRate);
