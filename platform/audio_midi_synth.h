// A General MIDI synthesiser that renders standard MIDI files into stereo float frames, for
// mixing into the digital output (and for rendering music offline). It needs a sound font:
// $PONDARA_SOUNDFONT, else the system's General MIDI font.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

// The sound font to use, or "" when there is none.
std::string FindSoundFont();

class MidiSynth {
 public:
  explicit MidiSynth(int rate);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Loads the sound font (slow: seconds for a large font). False when it cannot be read.
  bool LoadSoundFont(const std::string& path);
  bool Ready() const { return font_loaded_; }

  // Starts a standard MIDI file from its beginning (the bytes are copied). False when the
  // synthesiser is not ready or the file is not a MIDI file.
  bool Play(std::string_view midi_file);
  void Stop();
  bool Playing();

  // Adds frames of interleaved stereo to out.
  void Render(float* out, int frames);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<float[]> scratch_;
  bool font_loaded_ = false;
};

}  // namespace plat
