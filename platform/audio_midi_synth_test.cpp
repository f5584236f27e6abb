#include "platform/audio_midi_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plat {
namespace {

// Format 0, 96 ticks a quarter, one track: a note for one beat at the default tempo, on a
// channel (the default instrument) or after a program change.
std::string OneNote(int channel = 0, int program = -1) {
  std::string track;
  if (program >= 0) track += {0x00, char(0xC0 | channel), char(program)};
  track += {0x00, char(0x90 | channel), 60, 100, 0x60, char(0x80 | channel), 60, 0, 0x00, char(0xFF), 0x2F, 0x00};
  std::string file = "MThd";
  file += std::string("\0\0\0\6\0\0\0\1\0\x60", 10);
  file += "MTrk";
  file += std::string("\0\0\0", 3) + char(track.size());
  return file + track;
}

TEST(MidiSynthTest, RendersAPieceToItsEnd) {
  const std::string font = FindSoundFont();
  if (font.empty()) GTEST_SKIP() << "no General MIDI sound font on this machine";
  MidiSynth synth(22050);
  EXPECT_FALSE(synth.Play(OneNote()));  // no font yet
  ASSERT_TRUE(synth.LoadSoundFont(font));
  EXPECT_FALSE(synth.Play("MThd"));
  ASSERT_TRUE(synth.Play(OneNote()));
  std::vector<float> out(2 * 22050, 0.0f);
  synth.Render(out.data(), 22050);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.01f);
  // Half a second of music; the player reports its end once the note has died away.
  for (int seconds = 1; synth.Playing() && seconds < 10; ++seconds) synth.Render(out.data(), 22050);
  EXPECT_FALSE(synth.Playing());
}

TEST(MidiSynthTest, EveryChannelSoundsWithTheInstrumentItChoseOrTheDefault) {
  const std::string font = FindSoundFont();
  if (font.empty()) GTEST_SKIP() << "no General MIDI sound font on this machine";
  MidiSynth synth(22050);
  ASSERT_TRUE(synth.LoadSoundFont(font));
  const struct {
    int channel, program;
  } cases[] = {{0, 73}, {3, -1}, {9, -1}, {0, -1}};  // a flute, two pianos, the drum kit
  for (const auto& c : cases) {
    SCOPED_TRACE("channel " + std::to_string(c.channel) + " program " + std::to_string(c.program));
    ASSERT_TRUE(synth.Play(OneNote(c.channel, c.program)));
    std::vector<float> out(2 * 11025, 0.0f);
    synth.Render(out.data(), 11025);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
  }
}

TEST(MidiSynthTest, TheEnvironmentChoosesTheSoundFont) {
  setenv("PONDARA_SOUNDFONT", "/nonexistent/font.sf2", 1);
  EXPECT_EQ(FindSoundFont(), "");
  unsetenv("PONDARA_SOUNDFONT");
}

}  // namespace
}  // namespace plat
