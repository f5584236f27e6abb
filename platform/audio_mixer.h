// The digital mixer behind every audio device: 16 voices, each playing a PCM sample (8-bit
// unsigned or 16-bit signed, mono or stereo, any rate) at its own volume, pan and frequency,
// once or looping, resampled by linear interpolation into stereo float frames.
//
// Volume and pan follow the usual hardware-mixer model: volume is an attenuation in
// hundredths of a decibel (0 full, -10000 silent); pan attenuates one side by |pan| hundredths
// of a decibel (negative pan quietens the right side, positive the left).
//
// A stream voice plays a ring buffer that its owner keeps filling ahead of the play position.
//
// Not thread-safe: the device that owns a mixer serialises the calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct PcmFormat {
  int channels = 1;   // 1 or 2
  int bits = 16;      // 8 (unsigned) or 16 (signed, little-endian)
  int rate = 22050;   // frames per second

  int BlockBytes() const { return channels * bits / 8; }
  bool Valid() const;
};

struct VoiceSettings {
  int volume = 0;     // hundredths of a decibel, -10000 .. 0
  int pan = 0;        // -10000 .. 10000
  int frequency = 0;  // playback rate in Hz; 0 plays at the sample's own rate
  bool loop = false;
};

constexpr int kVolumeSilent = -10000;
constexpr int kFrequencyMinimum = 100;
constexpr int kFrequencyMaximum = 100000;

struct AudioSample {
  PcmFormat format;
  std::vector<uint8_t> pcm;  // whole frames only
  size_t Frames() const { return pcm.size() / size_t(format.BlockBytes()); }
};

class AudioMixer {
 public:
  static constexpr int kVoices = 16;
  // One voice more, past the game's sixteen, for the sound of a film.
  static constexpr int kFilmVoice = kVoices;

  explicit AudioMixer(int output_rate);

  int OutputRate() const { return output_rate_; }

  // False for a voice number out of range, an invalid format or an empty sample.
  bool Start(int voice, std::shared_ptr<const AudioSample> sample, const VoiceSettings& settings);
  // A looping voice over a ring of ring_bytes (whole frames), silent until written.
  bool StartStream(int voice, const PcmFormat& format, size_t ring_bytes, const VoiceSettings& settings);
  // Copies bytes into the ring at offset, wrapping at its end. False when not a stream voice.
  bool WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes);
  // Bytes of the ring played since the stream started (not wrapped).
  uint64_t StreamPlayed(int voice) const;

  void Stop(int voice);
  void StopAll();
  bool Playing(int voice) const;

  void SetVolume(int voice, int volume);
  void SetPan(int voice, int pan);
  void SetFrequency(int voice, int frequency);

  // Adds frames of interleaved stereo to out (2 * frames floats; full scale is 1.0).
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioSample> sample;
    std::shared_ptr<AudioSample> ring;  // set for stream voices (sample points at it too)
    VoiceSettings settings;
    uint64_t position = 0;  // 32.32 fixed-point frame position
    uint64_t step = 0;      // 32.32 frames per output frame
    uint64_t frames_played = 0;
    uint64_t played_fraction = 0;  // 32-bit fraction of a frame
    float gain_left = 0;
    float gain_right = 0;
    bool active = false;
  };

  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void Recompute(Voice& voice) const;
  void MixVoice(Voice& voice, float* out, int frames);

  int output_rate_;
  std::array<Voice, kFilmVoice + 1> voices_{};
};

// Converts mixed float frames to 16-bit signed samples, clipping at full scale.
void ConvertToInt16(const float* in, int16_t* out, size_t samples);

}  // namespace plat
