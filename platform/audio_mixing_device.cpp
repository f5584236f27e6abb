/*
 * Puts a sample table and a mixer behind one mutex. Operations take the lock, call CatchUp so that
 * a device keeping its own time can mix what is already due, and only then read or change
 * anything. Samples are known by integer ids, which StartVoice turns into shared data for the
 * mixer.
 */
#include "platform/audio_mixing_device.h"

namespace plat {

// Returns 0 on failure, which no sample has as its id because numbering starts at 1. The bytes are
// copied before the lock is taken, so a large sample does not hold up other calls.
int MixingAudioDevice::CreateSample(const PcmFormat& format, const uint8_t* pcm, size_t bytes, int tag) {
  if (!format.Valid() || !pcm) return 0;
  auto data = std::make_shared<AudioSample>();
  data->format = format;
  data->pcm.assign(pcm, pcm + (bytes - bytes % size_t(format.BlockBytes())));
  if (data->pcm.empty()) return 0;
  std::lock_guard lock(mutex_);
  CatchUp();
  const int id = next_sample_++;
  samples_[id] = Sample{std::move(data), tag};
  return id;
}

void MixingAudioDevice::ReleaseSample(int sample) {
  std::lock_guard lock(mutex_);
  CatchUp();
  // Drops only the table's share; a voice playing the sample holds its own and plays on.
  samples_.erase(sample);
}

// Takes no lock itself, so the caller must hold mutex_, as CatchUp does.
int MixingAudioDevice::SampleTag(int sample) const {
  const auto it = samples_.find(sample);
  return it == samples_.end() ? 0 : it->second.tag;
}

bool MixingAudioDevice::StartVoice(int voice, int sample, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  CatchUp();
  const auto it = samples_.find(sample);
  return it != samples_.end() && mixer_.Start(voice, it->second.data, settings);
}

bool MixingAudioDevice::StartStream(int voice, const PcmFormat& format, size_t ring_bytes,
                                    const VoiceSettings& settings, int) {
  std::lock_guard lock(mutex_);
  CatchUp();
  return mixer_.StartStream(voice, format, ring_bytes, settings);
}

bool MixingAudioDevice::WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes) {
  std::lock_guard lock(mutex_);
  CatchUp();
  return mixer_.WriteStream(voice, offset, data, bytes);
}

uint64_t MixingAudioDevice::StreamPlayed(int voice) {
  std::lock_guard lock(mutex_);
  CatchUp();
  return mixer_.StreamPlayed(voice);
}

void MixingAudioDevice::StopVoice(int voice) {
  std::lock_guard lock(mutex_);
  CatchUp();
  mixer_.Stop(voice);
}

// Catching up may end a one-shot, so the answer is read afterwards.
bool MixingAudioDevice::VoicePlaying(int voice) {
  std::lock_guard lock(mutex_);
  CatchUp();
  return mixer_.Playing(voice);
}

// Frames already due are mixed at the old volume before the new one applies.
void MixingAudioDevice::SetVoiceVolume(int voice, int volume) {
  std::lock_guard lock(mutex_);
  CatchUp();
  mixer_.SetVolume(voice, volume);
}

void MixingAudioDevice::SetVoicePan(int voice, int pan) {
  std::lock_guard lock(mutex_);
  CatchUp();
  mixer_.SetPan(voice, pan);
}

void MixingAudioDevice::SetVoiceFrequency(int voice, int frequency) {
  std::lock_guard lock(mutex_);
  CatchUp();
  mixer_.SetFrequency(voice, frequency);
}

}  // namespace plat
