/*
 * Feeds SDL's audio output from a callback that mixes voices and music into floats and converts
 * them to 16-bit samples. Open starts the device and a loader thread for the sound font; the
 * game's calls, the loader and SDL's callback then meet under mutex_. Music asked for before the
 * synthesiser exists waits in pending_piece_.
 */
#include "platform/audio_sdl_device.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {
constexpr int kCallbackFrames = 1024;  // about 23 ms
}

SdlAudioDevice::SdlAudioDevice() : MixingAudioDevice(kRate), mix_(2 * kCallbackFrames) {}

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto device = std::make_shared<SdlAudioDevice>();
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kCallbackFrames;
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the machine plays.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device->device_ == 0) {
    // Undoes the init above; the destructor skips its own quit because device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->sound_font_ = FindSoundFont();
  // sound_font_ is set before the thread starts and stays unchanged afterwards, which is why it is
  // read without the lock.
  if (!device->sound_font_.empty()) device->loader_ = std::thread(&SdlAudioDevice::LoadSynth, device.get());
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // The loader and the callback both use members, so both must have ended before those are
  // destroyed; closing the device waits for a running callback.
  if (loader_.joinable()) loader_.join();
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::LoadSynth() {
  // The font is read into a local object without the lock, so the callback is not held up
  // meanwhile.
  auto synth = std::make_unique<MidiSynth>(kRate);
  if (!synth->LoadSoundFont(sound_font_)) return;
  std::lock_guard lock(mutex_);
  synth_ = std::move(synth);
  if (!pending_piece_.empty()) synth_->Play(pending_piece_);
  pending_piece_.clear();
}

bool SdlAudioDevice::PlayMusic(std::string_view midi_file, int) {
  if (sound_font_.empty() || midi_file.substr(0, 4) != "MThd") return false;
  std::lock_guard lock(mutex_);
  if (synth_) return synth_->Play(midi_file);
  pending_piece_.assign(midi_file);
  return true;
}

void SdlAudioDevice::StopMusic() {
  std::lock_guard lock(mutex_);
  pending_piece_.clear();
  if (synth_) synth_->Stop();
}

bool SdlAudioDevice::MusicPlaying() {
  std::lock_guard lock(mutex_);
  // A waiting piece counts as playing, so callers see no gap while the font loads.
  return !pending_piece_.empty() || (synth_ && synth_->Playing());
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  // A stereo frame of 16-bit samples takes 4 bytes.
  static_cast<SdlAudioDevice*>(self)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void SdlAudioDevice::Fill(int16_t* out, int frames) {
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    const int piece = std::min(frames, kCallbackFrames);
    // Voices and music are summed in this buffer, so it has to start silent for each piece.
    std::fill(mix_.begin(), mix_.begin() + 2 * piece, 0.0f);
    mixer_.Mix(mix_.data(), piece);
    if (synth_) synth_->Render(mix_.data(), piece);
    ConvertToInt16(mix_.data(), out, size_t(2 * piece));
    out += 2 * piece;
    frames -= piece;
  }
}

}  // namespace plat
