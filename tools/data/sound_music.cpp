/*
 * Composes a piece of music as the bytes of a MIDI file, and separately plays such a file through
 * a software synthesiser into a stereo wave. ComposeMidi picks chord progressions, writes two
 * four-bar themes over them and lays melody, chords, bass and drums into Track objects. Tunes stay
 * in scale degrees until Pitch turns them into note numbers. Tracks collect events at absolute
 * ticks and are sorted and encoded at the end. The random choices come from one generator seeded
 * by the style, so a style gives the same file again.
 */
#include "tools/data/sound_music.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/audio_midi_synth.h"
#include "tools/data/bitmap_bytes.h"
#include "tools/data/sound_synth.h"

namespace {

// An eighth is 240 ticks and a bar 1920. The header carries this number too, but the small gaps
// cut from note lengths below are in plain ticks and do not scale with it.
constexpr int kTicksPerBeat = 480;
// Channels count from 0 here, so 9 is the one General MIDI calls channel 10 and reserves for
// percussion.
constexpr int kMelodyChannel = 0, kChordChannel = 1, kBassChannel = 2, kDrumChannel = 9;

struct Event {
  int tick;
  int order;  // note-offs before note-ons at one tick
  std::string bytes;
};

class Track {
 public:
  void Add(int tick, std::string bytes, int order = 1) { events_.push_back({tick, order, std::move(bytes)}); }
  // Adds the start and the end of a note together. Velocity stays at 1 or more because a note-on
  // with velocity 0 means note-off.
  void Note(int channel, int tick, int length, int note, int velocity) {
    note = std::clamp(note, 0, 127);
    Add(tick, {char(0x90 | channel), char(note), char(std::clamp(velocity, 1, 127))});
    // Order 0 puts the end before a new start of the same pitch at the same tick; the other way
    // round, the new note would be cut off at once.
    Add(tick + length, {char(0x80 | channel), char(note), 0}, 0);
  }
  // Call this before adding notes: at tick 0 only the order of insertion puts the program ahead of
  // the first note.
  void Program(int channel, int program) { Add(0, {char(0xC0 | channel), char(program)}); }
  void Controller(int channel, int controller, int value) {
    Add(0, {char(0xB0 | channel), char(controller), char(value)});
  }
  std::string Encode() {
    // The sort must be stable, so that events with equal tick and order keep the order in which
    // they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    int last = 0;
    for (const Event& e : events_) {
      VariableLength(body, uint32_t(e.tick - last));
      body += e.bytes;
      last = e.tick;
    }
    VariableLength(body, 0);
    body += std::string("\xFF\x2F\x00", 3);
    ByteWriter w;
    w.Tag("MTrk");
    const uint32_t size = uint32_t(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) w.U8(uint8_t(size >> shift));
    w.Bytes(body.data(), body.size());
    return w.Take();
  }

 private:
  // Writes seven bits a byte, highest group first, with the top bit set on all but the last byte:
  // 240 becomes 0x81 0x70. Five bytes are enough for 32 bits.
  static void VariableLength(std::string& out, uint32_t value) {
    char bytes[5];
    int n = 0;
    bytes[n++] = char(value & 0x7F);
    while (value >>= 7) bytes[n++] = char(0x80 | (value & 0x7F));
    while (n > 0) out += bytes[--n];
  }
  std::vector<Event> events_;
};

// Scale steps of the major and natural minor keys.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// The octave is rounded down, so degrees below the tonic work too. In major with tonic 60, degree
// 9 gives 60 + 12 + 4 = 76 and degree -1 gives 60 - 12 + 11 = 59.
int Pitch(const MusicStyle& style, int degree) {
  const int* scale = style.minor ? kMinor : kMajor;
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return style.tonic + 12 * octave + scale[degree - 7 * octave];
}

// Four-bar progressions as scale degrees of the chord roots (0 = the tonic).
const std::vector<std::vector<int>>& Progressions(bool minor) {
  static const std::vector<std::vector<int>> major = {{0, 4, 5, 3}, {0, 3, 4, 0}, {0, 5, 3, 4}, {3, 0, 4, 0}};
  static const std::vector<std::vector<int>> minor_keys = {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 3, 6, 2}};
  return minor ? minor_keys : major;
}

// Rhythms of one 4/4 bar in eighths (lengths add up to 8).
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {4, 2, 2}, {1, 1, 2, 1, 1, 2}, {2, 2, 4}, {3, 1, 4}};

// The two lists run in parallel: a length in eighths and the scale degree sounding for it.
struct Bar {
  std::vector<int> rhythm;
  std::vector<int> degrees;
};

// Moves a degree to the closest root, third or fifth of the chord, in any octave. On a tie the
// lower one wins, as it is tried first: over root 0, degree 8 becomes 7, not 9.
int NearestChordTone(int degree, int root) {
  int best = degree, distance = 99;
  for (int offset = -3; offset <= 3; ++offset) {
    const int d = degree + offset;
    const int relative = ((d - root) % 7 + 7) % 7;
    if ((relative == 0 || relative == 2 || relative == 4) && std::abs(offset) < distance) {
      best = d;
      distance = std::abs(offset);
    }
  }
  return best;
}

// The degree is passed on from bar to bar, so the tune continues from where the last bar left it.
Bar MelodyBar(SynthRandom& random, int root, int& degree) {
  Bar bar;
  bar.rhythm = kRhythms[random.Next() % kRhythms.size()];
  int position = 0;
  for (int length : bar.rhythm) {
    const int step = int(random.Next() % 5) - 2;
    degree = std::clamp(degree + step, 5, 16);
    // Notes starting on the first and third beats are pulled onto the chord. This can leave the
    // clamped range by a step: 5 over root 0 becomes 4.
    if (position % 4 == 0) degree = NearestChordTone(degree, root);
    bar.degrees.push_back(degree);
    position += length;
  }
  return bar;
}

}  // namespace

std::string ComposeMidi(const MusicStyle& style) {
  // The order of draws matters: one more or one fewer changes what follows it in the piece.
  SynthRandom random(style.seed);
  const auto& choices = Progressions(style.minor);
  const std::vector<int> verse = choices[random.Next() % choices.size()];
  const std::vector<int> bridge = choices[random.Next() % choices.size()];
  // Whole four-bar phrases only: 18 bars become 16, and fewer than four become four.
  const int bars = std::max(4, style.bars - style.bars % 4);
  const int bar_ticks = 4 * kTicksPerBeat, eighth = kTicksPerBeat / 2;

  // The A section's tune, written once and varied on its return; B gets its own.
  std::vector<Bar> theme_a, theme_b;
  int degree = 9;
  for (int i = 0; i < 4; ++i) theme_a.push_back(MelodyBar(random, verse[size_t(i)], degree));
  for (int i = 0; i < 4; ++i) theme_b.push_back(MelodyBar(random, bridge[size_t(i)], degree));

  Track meta, melody, chords, bass, drums;
  // Microseconds per beat, 428571 at 140. The floor of 20 beats a minute keeps the value at
  // 3000000 or less, which fits the three bytes written.
  const uint32_t tempo = uint32_t(60000000 / std::max(style.tempo, 20));
  meta.Add(0, {char(0xFF), 0x51, 3, char(tempo >> 16), char(tempo >> 8), char(tempo)});
  meta.Add(0, {char(0xFF), 0x58, 4, 4, 2, 24, 8});
  const int programs[3][2] = {{kMelodyChannel, style.melody_program},
                              {kChordChannel, style.chord_program},
                              {kBassChannel, style.bass_program}};
  const int volumes[3] = {100, 72, 90};
  for (int i = 0; i < 3; ++i) {
    Track& t = i == 0 ? melody : i == 1 ? chords : bass;
    t.Program(programs[i][0], programs[i][1]);
    t.Controller(programs[i][0], 7, volumes[i]);
    t.Controller(programs[i][0], 91, 50);  // reverb
  }

  for (int b = 0; b < bars; ++b) {
    // Bars 0 to 15 run through the four sections, and longer pieces start over from there.
    const int section = (b / 4) % 4;  // A A' B A
    const bool in_bridge = section == 2;
    const int root = (in_bridge ? bridge : verse)[size_t(b % 4)];
    const int start = b * bar_ticks;
    const bool last = b == bars - 1;
    // Melody.
    Bar bar = (in_bridge ? theme_b : theme_a)[size_t(b % 4)];
    // The second and fourth bars of the return shift by up to one degree and settle on a chord
    // tone. Bar is a copy, so the theme itself stays unchanged.
    if (section == 1 && b % 2 == 1) {
      for (int& d : bar.degrees) d = NearestChordTone(d + int(random.Next() % 3) - 1, root);
    }
    // The ending is one whole note on the tonic, with the tonic chord below, whatever the
    // progression asks for.
    if (last) bar = {{8}, {7}};
    int position = 0;
    for (size_t i = 0; i < bar.rhythm.size(); ++i) {
      const int accent = position % 4 == 0 ? 12 : 0;
      melody.Note(kMelodyChannel, start + position * eighth, bar.rhythm[i] * eighth - 20, Pitch(style, bar.degrees[i]),
                  80 + accent + int(random.Next() % 10));
      position += bar.rhythm[i];
    }
    // Accompaniment: the triad on the chord root, held or broken.
    const int chord_root = last ? 0 : root;
    // Stacking every other scale degree lets the key decide whether the chord is major or minor.
    const int triad[3] = {Pitch(style, chord_root), Pitch(style, chord_root + 2), Pitch(style, chord_root + 4)};
    if (style.arpeggios && !last) {
      const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int e = 0; e < 8; ++e) {
        // Notes last two eighths and overlap. The middle note ends on the fourth eighth just as it
        // starts again, which relies on ends sorting first.
        chords.Note(kChordChannel, start + e * eighth, eighth * 2, triad[pattern[e]] - (e == 0 ? 12 : 0), 62);
      }
    } else {
      for (int note : triad) chords.Note(kChordChannel, start, bar_ticks - 30, note, 58);
    }
    // Bass: root and fifth, with a walk up into the next bar in faster pieces.
    const int low = Pitch(style, chord_root) - 24;
    if (last) {
      bass.Note(kBassChannel, start, bar_ticks, low, 90);
    } else if (style.drums) {
      for (int e = 0; e < 8; ++e) bass.Note(kBassChannel, start + e * eighth, eighth - 10, e % 4 == 3 ? low + 7 : low, 88);
    } else {
      bass.Note(kBassChannel, start, 2 * kTicksPerBeat - 20, low, 90);
      bass.Note(kBassChannel, start + 2 * kTicksPerBeat, 2 * kTicksPerBeat - 20, low + 7, 80);
    }
    if (style.drums) {
      for (int e = 0; e < 8; ++e) {
        const int tick = start + e * eighth;
        drums.Note(kDrumChannel, tick, eighth / 2, 42, e % 2 ? 60 : 80);  // closed hi-hat
        if (e == 0 || e == 4 || (e == 5 && b % 2)) drums.Note(kDrumChannel, tick, eighth / 2, 36, 100);
        if (e == 2 || e == 6) drums.Note(kDrumChannel, tick, eighth / 2, 38, 95);
      }
      // Placed on the last eighth of a phrase, except at the end of the piece.
      if (b % 4 == 3 && !last) drums.Note(kDrumChannel, start + 7 * eighth, eighth, 49, 90);  // crash into the next phrase
    }
  }

  std::vector<Track*> tracks = {&meta, &melody, &chords, &bass};
  if (style.drums) tracks.push_back(&drums);
  ByteWriter w;
  w.Tag("MThd");
  // Six bytes of data follow the length: format 1, the number of tracks and the ticks per beat,
  // high byte first.
  const uint8_t header[10] = {0, 0, 0, 6, 0, 1, 0, uint8_t(tracks.size()), uint8_t(kTicksPerBeat >> 8),
                              uint8_t(kTicksPerBeat & 0xFF)};
  w.Bytes(header, sizeof header);
  std::string file = w.Take();
  for (Track* t : tracks) file += t->Encode();
  return file;
}

// Returns false, with wave left as it was, when there is no sound font, loading or playing fails,
// or no sound was rendered.
bool RenderMidiToWave(const std::string& midi, std::string& wave) {
  const std::string font = plat::FindSoundFont();
  if (font.empty()) return false;
  plat::MidiSynth synth(kSynthRate);
  if (!synth.LoadSoundFont(font) || !synth.Play(midi)) return false;
  Signal left, right;
  // 1024 frames with left and right samples alternating.
  std::vector<float> block(2 * 1024);
  // Until the piece has ended and its last notes have died away (and never beyond ten minutes).
  for (int blocks = 0; synth.Playing() && blocks < 10 * 60 * kSynthRate / 1024; ++blocks) {
    std::fill(block.begin(), block.end(), 0.0f);
    synth.Render(block.data(), 1024);
    for (size_t i = 0; i < 1024; ++i) {
      left.push_back(block[2 * i]);
      right.push_back(block[2 * i + 1]);
    }
  }
  if (left.empty()) return false;
  wave = WaveFile(left, right);
  return true;
}
