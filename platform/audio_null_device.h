// The null audio device: it mixes into nothing, at the pace of its clock, and records every
// call that starts, stops or changes a sound, so tests and headless runs can see what the game
// played. The record outlives the device (the Toolbox closes and reopens it on suspend).
#pragma once

#include <string>
#include <vector>

#include "platform/audio_mixing_device.h"

namespace plat {

class NullAudioDevice : public MixingAudioDevice {
 public:
  static constexpr int kRate = 22050;

  NullAudioDevice();

  std::string Name() const override { return "null"; }
  int CreateSample(const PcmFormat& format, const uint8_t* pcm, size_t bytes, int tag) override;
  void ReleaseSample(int sample) override;
  bool StartVoice(int voice, int sample, const VoiceSettings& settings) override;
  bool StartStream(int voice, const PcmFormat& format, size_t ring_bytes, const VoiceSettings& settings,
                   int tag) override;
  void StopVoice(int voice) override;
  void SetVoiceVolume(int voice, int volume) override;
  void SetVoicePan(int voice, int pan) override;
  void SetVoiceFrequency(int voice, int frequency) override;

  bool MusicAvailable() override { return true; }
  bool PlayMusic(std::string_view midi_file, int tag) override;
  void StopMusic() override;
  bool MusicPlaying() override;
  // A piece plays until it is stopped or until this says it reached its end.
  void FinishMusic();
  void SetPaused(bool paused) override;

 private:
  void CatchUp() override;

  uint32_t last_tick_;
  bool music_playing_ = false;
  bool paused_ = false;
  std::vector<float> scratch_;
};

// The record of every null device, oldest first: lines such as
// "start voice=2 tag=3108 volume=-100 pan=0 frequency=0 loop=0".
std::vector<std::string> NullAudioRecord();
void ClearNullAudioRecord();

// The millisecond clock the null device mixes by (null: the steady clock).
using AudioClock = uint32_t (*)();
void SetNullAudioClock(AudioClock clock);

}  // namespace plat
