/*
 * Resamples PCM voices and adds them into one stereo float buffer. Start fills a voice slot and
 * Recompute derives a fixed-point step and two linear gains from its settings; the setters change
 * one setting and recompute, so the frame loop reads only derived values. Mix passes each active
 * voice to MixVoice, which picks the MixFrames instance for its format and clears the slot when a
 * one-shot ends. A stream is an ordinary looping voice whose sample is also held as a writable
 * ring.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {

// One frame in 32.32 fixed point. Masking a position with kOne - 1 leaves its fraction, which
// kFractionScale brings into 0 to 1.
constexpr uint64_t kOne = uint64_t(1) << 32;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// A factor of ten is 2000 hundredths of a decibel, so -600 gives 10^-0.3, about 0.501. Positive
// input counts as 0, so nothing is amplified, and kVolumeSilent gives exact zero instead of
// 0.00001.
float Gain(int hundredths_db) {
  if (hundredths_db <= kVolumeSilent) return 0.0f;
  return float(std::pow(10.0, double(std::min(hundredths_db, 0)) / 2000.0));
}

template <int Bits>
float Decode(const uint8_t* p) {
  if constexpr (Bits == 8) {
    return float(int(p[0]) - 128) * (1.0f / 128.0f);
  } else {
    // Joining the bytes low first works on any host byte order and alignment; the int16_t cast
    // restores the sign, so 0x00 0xC0 becomes -16384, or -0.5.
    return float(int16_t(uint16_t(p[0] | (p[1] << 8)))) * (1.0f / 32768.0f);
  }
}

// Mixes one voice; false when a non-looping sample ran out.
template <int Bits, int Channels>
bool MixFrames(const uint8_t* pcm, uint64_t frame_count, bool loop, uint64_t& position, uint64_t step,
               float gain_left, float gain_right, float* out, int frames) {
  constexpr int kBlock = Channels * Bits / 8;
  // Zero for mono, so both sides decode the same sample.
  constexpr int kRightOffset = Channels == 2 ? Bits / 8 : 0;
  const uint64_t end = frame_count << 32;
  for (int i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!loop) return false;
      // A step can be longer than the whole loop, so one subtraction would not do: a 2-frame loop
      // stepped by 5 wraps from 5 to 1, keeping its fraction.
      position %= end;
    }
    const uint64_t index = position >> 32;
    // The last frame of a loop blends into frame 0; that of a one-shot blends with itself, so
    // nothing past the end is read.
    const uint64_t next = index + 1 < frame_count ? index + 1 : (loop ? 0 : index);
    const float fraction = float(position & (kOne - 1)) * kFractionScale;
    const uint8_t* a = pcm + index * kBlock;
    const uint8_t* b = pcm + next * kBlock;
    const float left_a = Decode<Bits>(a);
    const float left_b = Decode<Bits>(b);
    const float right_a = Decode<Bits>(a + kRightOffset);
    const float right_b = Decode<Bits>(b + kRightOffset);
    out[2 * i] += gain_left * (left_a + (left_b - left_a) * fraction);
    out[2 * i + 1] += gain_right * (right_a + (right_b - right_a) * fraction);
    position += step;
  }
  // A one-shot that reaches its end on the last output frame is reported finished now, not on the
  // next call.
  return loop || position < end;
}

}  // namespace

bool PcmFormat::Valid() const {
  return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= kFrequencyMinimum &&
         rate <= kFrequencyMaximum;
}

// Recompute divides by this rate, so it must not be zero.
AudioMixer::AudioMixer(int output_rate) : output_rate_(std::max(output_rate, 1)) {}

AudioMixer::Voice* AudioMixer::Find(int voice) {
  return voice >= 0 && voice <= kFilmVoice ? &voices_[size_t(voice)] : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
  return voice >= 0 && voice <= kFilmVoice ? &voices_[size_t(voice)] : nullptr;
}

// Needs voice.sample to be set, as a frequency of 0 takes the sample's rate. Playing at half the
// output rate gives a step of 2^31, half a frame.
void AudioMixer::Recompute(Voice& voice) const {
  const VoiceSettings& s = voice.settings;
  const int rate = s.frequency > 0 ? std::clamp(s.frequency, kFrequencyMinimum, kFrequencyMaximum)
                                   : voice.sample->format.rate;
  voice.step = (uint64_t(rate) << 32) / uint64_t(output_rate_);
  const int pan = std::clamp(s.pan, -10000, 10000);
  voice.gain_left = Gain(s.volume - std::max(pan, 0));
  voice.gain_right = Gain(s.volume + std::min(pan, 0));
}

bool AudioMixer::Start(int voice, std::shared_ptr<const AudioSample> sample, const VoiceSettings& settings) {
  Voice* v = Find(voice);
  // Valid comes before Frames, which divides by the block size, and an empty sample would make the
  // loop's modulo divide by zero. A refused start leaves the slot as it was.
  if (!v || !sample || !sample->format.Valid() || sample->Frames() == 0) return false;
  *v = Voice{};
  v->sample = std::move(sample);
  v->settings = settings;
  v->active = true;
  Recompute(*v);
  return true;
}

bool AudioMixer::StartStream(int voice, const PcmFormat& format, size_t ring_bytes, const VoiceSettings& settings) {
  if (!format.Valid() || ring_bytes < size_t(format.BlockBytes())) return false;
  auto ring = std::make_shared<AudioSample>();
  ring->format = format;
  // A trailing partial frame is dropped: 7 bytes of 16-bit mono make a 6-byte ring.
  ring->pcm.assign(ring_bytes - ring_bytes % size_t(format.BlockBytes()), format.bits == 8 ? 0x80 : 0);
  VoiceSettings looping = settings;
  looping.loop = true;
  if (!Start(voice, ring, looping)) return false;
  // Set after Start, which clears the whole slot and has checked the voice number.
  voices_[size_t(voice)].ring = std::move(ring);
  return true;
}

bool AudioMixer::WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes) {
  Voice* v = Find(voice);
  if (!v || !v->active || !v->ring) return false;
  std::vector<uint8_t>& pcm = v->ring->pcm;
  // An unwrapped running count works as an offset: 10 in an 8-byte ring writes at 2.
  offset %= pcm.size();
  while (bytes > 0) {
    const size_t piece = std::min(bytes, pcm.size() - offset);
    std::memcpy(pcm.data() + offset, data, piece);
    data += piece;
    bytes -= piece;
    offset = 0;
  }
  return true;
}

uint64_t AudioMixer::StreamPlayed(int voice) const {
  const Voice* v = Find(voice);
  return v && v->ring ? v->frames_played * uint64_t(v->ring->format.BlockBytes()) : 0;
}

void AudioMixer::Stop(int voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

void AudioMixer::StopAll() {
  for (Voice& v : voices_) v = Voice{};
}

bool AudioMixer::Playing(int voice) const {
  const Voice* v = Find(voice);
  return v && v->active;
}

void AudioMixer::SetVolume(int voice, int volume) {
  Voice* v = Find(voice);
  // An idle voice has no sample for Recompute to read.
  if (!v || !v->active) return;
  v->settings.volume = volume;
  Recompute(*v);
}

void AudioMixer::SetPan(int voice, int pan) {
  Voice* v = Find(voice);
  if (!v || !v->active) return;
  v->settings.pan = pan;
  Recompute(*v);
}

void AudioMixer::SetFrequency(int voice, int frequency) {
  Voice* v = Find(voice);
  if (!v || !v->active) return;
  v->settings.frequency = frequency;
  Recompute(*v);
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
  const AudioSample& s = *voice.sample;
  const uint8_t* pcm = s.pcm.data();
  const uint64_t count = s.Frames();
  const bool loop = voice.settings.loop;
  bool more;
  if (s.format.bits == 8) {
    more = s.format.channels == 1
               ? MixFrames<8, 1>(pcm, count, loop, voice.position, voice.step, voice.gain_left, voice.gain_right, out, frames)
               : MixFrames<8, 2>(pcm, count, loop, voice.position, voice.step, voice.gain_left, voice.gain_right, out, frames);
  } else {
    more = s.format.channels == 1
               ? MixFrames<16, 1>(pcm, count, loop, voice.position, voice.step, voice.gain_left, voice.gain_right, out, frames)
               : MixFrames<16, 2>(pcm, count, loop, voice.position, voice.step, voice.gain_left, voice.gain_right, out, frames);
  }
  if (!more) {
    // This drops the voice's share of the sample, so s and pcm must not be used afterwards.
    voice = Voice{};
    return;
  }
  // Frames advanced in total, however often the position wrapped (a stream's owner needs it).
  const uint64_t advanced = voice.played_fraction + voice.step * uint64_t(frames);
  // Five output frames at half speed advance 2.5 frames: 2 are counted and the half is carried to
  // the next call.
  voice.frames_played += advanced >> 32;
  voice.played_fraction = advanced & (kOne - 1);
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  for (Voice& v : voices_) {
    if (v.active) MixVoice(v, out, frames);
  }
}

void ConvertToInt16(const float* in, int16_t* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) {
    const float scaled = in[i] * 32767.0f;
    // Clamped before the cast, because converting an out-of-range float to int16_t is undefined.
    // The cast truncates: 0.5 gives 16383.
    out[i] = int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
  }
}

}  // namespace plat
