// The audio device of a real machine: SDL's output at 44.1 kHz stereo, fed by the mixer and by
// the MIDI synthesiser. The sound font loads on a thread of its own, so opening the device never
// keeps the game waiting; a piece asked for meanwhile starts once the font is in.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio_midi_synth.h"
#include "platform/audio_mixing_device.h"

namespace plat {

class SdlAudioDevice : public MixingAudioDevice {
 public:
  static constexpr int kRate = 44100;

  // None when the machine has no audio output that SDL can open.
  static std::shared_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;

  std::string Name() const override { return "sdl"; }
  bool MusicAvailable() override { return !sound_font_.empty(); }
  bool PlayMusic(std::string_view midi_file, int tag) override;
  void StopMusic() override;
  bool MusicPlaying() override;
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  SdlAudioDevice();  // use Open

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(int16_t* out, int frames);
  void LoadSynth();

  SDL_AudioDeviceID device_ = 0;
  std::vector<float> mix_;
  std::string sound_font_;
  std::unique_ptr<MidiSynth> synth_;  // set once its font is loaded
  std::string pending_piece_;
  std::thread loader_;
};

}  // namespace plat
