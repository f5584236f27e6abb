// The machine's sound output as the Toolbox sees it: PCM samples played on 16 voices of a
// mixer (volume, pan and frequency per voice, once or looping), stream voices that play a ring
// buffer their owner keeps filling, and one MIDI piece at a time.
//
// There is one device per process, shared by everyone who holds it, and it is closed when the
// last holder lets go. Which device: the null device (it plays nothing and records every call)
// with PONDARA_HOST=headless or when the machine's output cannot be opened, else the SDL output.
// Every operation may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio_mixer.h"

namespace plat {

class AudioDevice {
 public:
  static constexpr int kVoices = AudioMixer::kVoices;
  static constexpr int kFilmVoice = AudioMixer::kFilmVoice;  // a stream voice for films only

  virtual ~AudioDevice() = default;
  virtual std::string Name() const = 0;

  // A sample holds a copy of the PCM (whole frames); the tag (the sound's number) only names it
  // in the null device's record. 0 when the format is invalid or there is no data.
  virtual int CreateSample(const PcmFormat& format, const uint8_t* pcm, size_t bytes, int tag) = 0;
  // A voice playing the sample goes on to its end.
  virtual void ReleaseSample(int sample) = 0;

  virtual bool StartVoice(int voice, int sample, const VoiceSettings& settings) = 0;
  virtual bool StartStream(int voice, const PcmFormat& format, size_t ring_bytes, const VoiceSettings& settings,
                           int tag) = 0;
  virtual bool WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes) = 0;
  virtual uint64_t StreamPlayed(int voice) = 0;  // bytes played since the stream started
  virtual void StopVoice(int voice) = 0;
  virtual bool VoicePlaying(int voice) = 0;
  virtual void SetVoiceVolume(int voice, int volume) = 0;
  virtual void SetVoicePan(int voice, int pan) = 0;
  virtual void SetVoiceFrequency(int voice, int frequency) = 0;

  // False when no MIDI piece can ever play (no synthesiser or no sound font).
  virtual bool MusicAvailable() = 0;
  // Plays a standard MIDI file from its start, replacing the piece that plays.
  virtual bool PlayMusic(std::string_view midi_file, int tag) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() = 0;

  // A paused device mixes nothing and lets the machine's output sleep; voices and music keep
  // their place and go on when it resumes.
  virtual void SetPaused(bool paused) = 0;
};

// The shared device. kind "null" or "sdl" asks for one (an SDL output that cannot be opened
// still gives the null device); anything else chooses by the environment as above. While a
// device is open, every caller gets that one.
std::shared_ptr<AudioDevice> AcquireAudioDevice(std::string_view kind = "");

// Pauses or resumes the shared device, and any device opened while paused starts paused: the
// game's sound is suspended while it is in the background.
void PauseAudioOutput(bool paused);

}  // namespace plat
