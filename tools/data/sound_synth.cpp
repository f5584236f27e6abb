/*
 * Makes sound as vectors of floats from a seed and a few numbers, then turns it into the bytes of
 * a wave file. Filters and gain curves reshape a signal in place, and mixing adds one into
 * another. Samples may pass full scale on the way, since clipping happens only when the bytes are
 * written, so levelling belongs before that step.
 */
#include "tools/data/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/data/bitmap_bytes.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// A zero state would stay zero for ever under these shifts, which is why the constructor replaces
// a zero seed.
uint32_t SynthRandom::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float SynthRandom::Uniform() { return float(Next() >> 8) / float(1 << 24); }
float SynthRandom::Signed() { return 2.0f * Uniform() - 1.0f; }

Signal WhiteNoise(size_t length, SynthRandom& random) {
  Signal out(length);
  for (float& v : out) v = random.Signed();
  return out;
}

namespace {
Biquad Make(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
  return f;
}
}  // namespace

Biquad Biquad::LowPass(double frequency, double q) {
  // The cap of 0.45 of the rate, 9922.5 Hz at 22050, keeps w below pi, so the sine and with it
  // alpha stay positive.
  const double w = kTwoPi * std::min(frequency, kSynthRate * 0.45) / kSynthRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double frequency, double q) {
  const double w = kTwoPi * std::min(frequency, kSynthRate * 0.45) / kSynthRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double frequency, double q) {
  const double w = kTwoPi * std::clamp(frequency, 20.0, kSynthRate * 0.45) / kSynthRate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Step(float x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values must be overwritten first, or x2 and y2 would receive the new sample.
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return float(y);
}

void Filter(Signal& signal, Biquad filter) {
  for (float& v : signal) v = filter.Step(v);
}

void Envelope(Signal& signal, double attack, double decay) {
  for (size_t i = 0; i < signal.size(); ++i) {
    const double t = double(i) / kSynthRate;
    // With attack 0 the first branch is never taken, so nothing is divided by zero. The decay is
    // the time to fall to 1/e, about 0.37, not to silence.
    const double gain = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    signal[i] *= float(gain);
  }
}

void MixInto(Signal& target, const Signal& source, size_t at, float gain) {
  if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[at + i] += gain * source[i];
}

void Normalise(Signal& signal, float peak) {
  float loudest = 0;
  for (float v : signal) loudest = std::max(loudest, std::fabs(v));
  if (loudest <= 0) return;
  for (float& v : signal) v *= peak / loudest;
}

void Fade(Signal& signal, double in, double out) {
  const size_t fade_in = std::min(Samples(in), signal.size());
  const size_t fade_out = std::min(Samples(out), signal.size());
  for (size_t i = 0; i < fade_in; ++i) signal[i] *= float(i) / float(fade_in);
  for (size_t i = 0; i < fade_out; ++i) signal[signal.size() - 1 - i] *= float(i) / float(fade_out);
}

void MakeSeamless(Signal& signal, double overlap) {
  // Capped at half the length so that head and tail cannot overlap. With 1000 samples and n = 100,
  // keep is 900: the new sample 0 is nearly the old 900, which followed 899, now the last sample.
  const size_t n = std::min(Samples(overlap), signal.size() / 2);
  const size_t keep = signal.size() - n;
  // The tail fades out over the head as the head fades in: equal power keeps the level even.
  for (size_t i = 0; i < n; ++i) {
    const double x = (double(i) + 0.5) / double(n);
    signal[i] = float(signal[i] * std::sin(x * kTwoPi / 4) + signal[keep + i] * std::cos(x * kTwoPi / 4));
  }
  signal.resize(keep);
}

namespace {
// Clamping comes first because a value beyond 16 bits would not survive the cast. -1 maps to
// -32767, so both halves scale alike.
int16_t Pcm(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

std::string Header(int channels, int rate, size_t data_bytes) {
  ByteWriter w;
  w.Tag("RIFF");
  // 36 is the 44-byte header less the 8 bytes of tag and size that this field leaves out.
  w.U32(uint32_t(36 + data_bytes));
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);
  w.U16(uint16_t(channels));
  w.U32(uint32_t(rate));
  w.U32(uint32_t(rate * channels * 2));
  w.U16(uint16_t(channels * 2));
  w.U16(16);
  w.Tag("data");
  w.U32(uint32_t(data_bytes));
  return w.Take();
}
}  // namespace

std::string WaveFile(const Signal& mono, int rate) {
  ByteWriter w;
  w.Bytes(Header(1, rate, mono.size() * 2).data(), 44);
  for (float v : mono) w.U16(uint16_t(Pcm(v)));
  return w.Take();
}

std::string WaveFile(const Signal& left, const Signal& right, int rate) {
  const size_t frames = std::min(left.size(), right.size());
  ByteWriter w;
  w.Bytes(Header(2, rate, frames * 4).data(), 44);
  for (size_t i = 0; i < frames; ++i) {
    w.U16(uint16_t(Pcm(left[i])));
    w.U16(uint16_t(Pcm(right[i])));
  }
  return w.Take();
}
