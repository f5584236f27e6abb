// Music composed by rule into standard MIDI files: a chord progression in a key, a melody that
// walks the scale and lands on chord tones on the strong beats, a bass line and an accompaniment
// in the style of the piece, in an A A' B A form.
#pragma once

#include <cstdint>
#include <string>

struct MusicStyle {
  uint32_t seed;
  int tempo;        // beats per minute
  int tonic;        // MIDI note of the key's tonic, near middle C
  bool minor;
  int bars;         // a multiple of 4
  int melody_program;  // General MIDI programs
  int chord_program;
  int bass_program;
  bool arpeggios;   // broken chords rather than held ones
  bool drums;
};

std::string ComposeMidi(const MusicStyle& style);

// The piece rendered by the General MIDI synthesiser as a 16-bit stereo wave file at 22050 Hz;
// false when there is no sound font to render with.
bool RenderMidiToWave(const std::string& midi, std::string& wave);
