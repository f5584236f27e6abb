#include "platform/audio_midi_synth.h"

#include <fluidsynth.h>

#include <cstdlib>

#include "platform/files.h"

namespace plat {
namespace {

constexpr int kScratchFrames = 1024;

void QuietLogs() {
  static const bool quiet = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    return true;
  }();
  (void)quiet;
}

}  // namespace

std::string FindSoundFont() {
  if (const char* chosen = std::getenv("PONDARA_SOUNDFONT"); chosen && *chosen) {
    return FileExists(chosen) ? chosen : "";
  }
  for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
    if (FileExists(path)) return path;
  }
  return "";
}

struct MidiSynth::Engine {
  static constexpr int kChannels = 16;

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  bool instrument_chosen[kChannels] = {};

  // A piece's events on their way to the synthesiser. Instruments load when first chosen, and a
  // channel that plays without choosing one gets the General MIDI default (a piano, or the
  // standard drum kit on channel 10) only then, so a piece costs the memory of what it plays.
  static int HandleEvent(void* data, fluid_midi_event_t* event) {
    auto* engine = static_cast<Engine*>(data);
    const int channel = fluid_midi_event_get_channel(event);
    if (channel >= 0 && channel < kChannels) {
      const int type = fluid_midi_event_get_type(event);
      if (type == 0xC0) {
        engine->instrument_chosen[channel] = true;
      } else if (type == 0x90 && fluid_midi_event_get_velocity(event) > 0 && !engine->instrument_chosen[channel]) {
        engine->instrument_chosen[channel] = true;
        fluid_synth_program_change(engine->synth, channel, 0);
      }
    }
    return fluid_synth_handle_midi_event(engine->synth, event);
  }

  // Every channel starts the piece with no instrument, so the last piece's ones are let go.
  void ResetChannels() {
    for (int channel = 0; channel < kChannels; ++channel) {
      fluid_synth_all_sounds_off(synth, channel);
      fluid_synth_cc(synth, channel, 121, 0);  // reset all controllers
      fluid_synth_unset_program(synth, channel);
      instrument_chosen[channel] = false;
    }
  }

  ~Engine() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

MidiSynth::MidiSynth(int rate) : engine_(std::make_unique<Engine>()), scratch_(new float[2 * kScratchFrames]) {
  QuietLogs();
  engine_->settings = new_fluid_settings();
  if (!engine_->settings) return;
  fluid_settings_setnum(engine_->settings, "synth.sample-rate", double(rate));
  fluid_settings_setnum(engine_->settings, "synth.gain", 0.5);
  // The synthesiser runs inside the mixer's callback, which already serialises every call.
  fluid_settings_setint(engine_->settings, "synth.threadsafe-api", 0);
  // A General MIDI font holds well over a hundred megabytes of samples and a piece uses a few
  // instruments: read an instrument's samples when a channel first selects it.
  fluid_settings_setint(engine_->settings, "synth.dynamic-sample-loading", 1);
  // The game's pieces send nothing to the chorus, which would otherwise run on every frame.
  fluid_settings_setint(engine_->settings, "synth.chorus.active", 0);
  // A reset would give every channel its default instrument and load it; Play resets instead.
  fluid_settings_setint(engine_->settings, "player.reset-synth", 0);
  engine_->synth = new_fluid_synth(engine_->settings);
}

MidiSynth::~MidiSynth() = default;

bool MidiSynth::LoadSoundFont(const std::string& path) {
  if (!engine_->synth || path.empty()) return false;
  font_loaded_ = fluid_synth_sfload(engine_->synth, path.c_str(), 0) != FLUID_FAILED;
  return font_loaded_;
}

bool MidiSynth::Play(std::string_view midi_file) {
  Stop();
  if (!font_loaded_ || midi_file.size() < 14 || midi_file.substr(0, 4) != "MThd") return false;
  engine_->player = new_fluid_player(engine_->synth);
  if (!engine_->player) return false;
  engine_->ResetChannels();
  fluid_player_set_playback_callback(engine_->player, &Engine::HandleEvent, engine_.get());
  if (fluid_player_add_mem(engine_->player, midi_file.data(), midi_file.size()) != FLUID_OK ||
      fluid_player_play(engine_->player) != FLUID_OK) {
    Stop();
    return false;
  }
  return true;
}

void MidiSynth::Stop() {
  if (!engine_->player) return;
  fluid_player_stop(engine_->player);
  delete_fluid_player(engine_->player);
  engine_->player = nullptr;
  for (int channel = 0; channel < Engine::kChannels; ++channel) fluid_synth_all_sounds_off(engine_->synth, channel);
}

bool MidiSynth::Playing() {
  return engine_->player && fluid_player_get_status(engine_->player) == FLUID_PLAYER_PLAYING;
}

void MidiSynth::Render(float* out, int frames) {
  if (!font_loaded_) return;
  while (frames > 0) {
    const int piece = frames < kScratchFrames ? frames : kScratchFrames;
    float* scratch = scratch_.get();
    if (fluid_synth_write_float(engine_->synth, piece, scratch, 0, 2, scratch, 1, 2) != FLUID_OK) return;
    for (int i = 0; i < 2 * piece; ++i) out[i] += scratch[i];
    out += 2 * piece;
    frames -= piece;
  }
}

}  // namespace plat
