// The part every audio device shares: the sample table and the mixer, behind one lock. A
// concrete device decides where the mixed frames go and how music is made.
#pragma once

#include <map>
#include <mutex>

#include "platform/audio_device.h"

namespace plat {

class MixingAudioDevice : public AudioDevice {
 public:
  explicit MixingAudioDevice(int output_rate) : mixer_(output_rate) {}

  int CreateSample(const PcmFormat& format, const uint8_t* pcm, size_t bytes, int tag) override;
  void ReleaseSample(int sample) override;
  bool StartVoice(int voice, int sample, const VoiceSettings& settings) override;
  bool StartStream(int voice, const PcmFormat& format, size_t ring_bytes, const VoiceSettings& settings,
                   int tag) override;
  bool WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes) override;
  uint64_t StreamPlayed(int voice) override;
  void StopVoice(int voice) override;
  bool VoicePlaying(int voice) override;
  void SetVoiceVolume(int voice, int volume) override;
  void SetVoicePan(int voice, int pan) override;
  void SetVoiceFrequency(int voice, int frequency) override;

 protected:
  struct Sample {
    std::shared_ptr<const AudioSample> data;
    int tag = 0;
  };

  // Called with the lock held, before each operation, so a device that keeps its own time
  // can bring the mixer up to date.
  virtual void CatchUp() {}

  // The tag of a sample, or 0.
  int SampleTag(int sample) const;

  std::mutex mutex_;
  AudioMixer mixer_;

 private:
  std::map<int, Sample> samples_;
  int next_sample_ = 1;
};

}  // namespace plat
