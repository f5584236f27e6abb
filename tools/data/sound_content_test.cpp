/*
 * Checks the list from GameSounds() against the text registry, then makes sounds and inspects the
 * bytes that come out. Effects and loops are parsed as wave files and measured sample by sample;
 * music is walked chunk by chunk as MIDI. Sounds are made into a fresh DataSet, whose
 * resource_entries and media_files hold file contents by file name, so nothing carries over
 * between tests.
 */
#include "tools/data/sound_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "toolbox/audio/tb_sound_wave.h"
#include "toolbox/resources/tb_endian.h"
#include "tools/data/sound_music.h"

namespace {

// Strips the space character only. A field of nothing but spaces gives an empty string, because
// the first search then finds no position.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

TEST(SoundContentTest, TheRegistryListsEverySoundOnceWithItsMeaning) {
  std::ifstream file(std::string(PONDARA_SOURCE_DIR) + "/tools/data/sounds/sounds.txt");
  ASSERT_TRUE(file);
  std::map<int, std::pair<std::string, std::string>> registry;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream stream(line);
    // Nothing after the last bar yields no field: "1|a|b|" splits into three and fails the count
    // below, so the fourth column must hold something.
    for (std::string field; std::getline(stream, field, '|');) fields.push_back(Trim(field));
    ASSERT_EQ(fields.size(), 4u) << line;
    const int number = std::stoi(fields[0]);
    EXPECT_TRUE(registry.emplace(number, std::make_pair(fields[1], fields[2])).second) << "twice: " << number;
  }
  std::set<int> made;
  for (const GameSound& sound : GameSounds()) {
    EXPECT_TRUE(made.insert(sound.number).second) << "twice: " << sound.number;
    const auto entry = registry.find(sound.number);
    ASSERT_NE(entry, registry.end()) << sound.number << " is not in the registry";
    EXPECT_EQ(entry->second.first, sound.name) << sound.number;
    EXPECT_EQ(entry->second.second, SoundKindName(sound.kind)) << sound.number;
  }
  // The loop above found each made number in the registry, so equal sizes prove that the registry
  // has no extra entries either.
  EXPECT_EQ(made.size(), registry.size());
  // The effects that start-up keeps loaded.
  std::vector<int> preloaded = {3108, 3261, 3262, 3263, 3265, 3800, 3801, 3803};
  for (int n = 3101; n <= 3107; ++n) preloaded.push_back(n);
  for (int n = 3805; n <= 3819; ++n) preloaded.push_back(n);
  for (int n : preloaded) EXPECT_TRUE(made.count(n)) << n;
}

// How far the signal jumps from one sample to the next, at most, and across the loop's seam.
void Steps(const TBWave& wave, double& largest, double& seam) {
  const uint8_t* p = wave.Samples();
  const size_t frames = wave.data_size / 2;
  // The cast to int16_t brings back the sign, so 0x8000 reads as -1.0. Frames are counted as two
  // bytes, which fits mono 16-bit sound only.
  auto at = [&](size_t i) { return double(int16_t(TBGetLE16(p + 2 * i))) / 32768.0; };
  largest = 0;
  for (size_t i = 1; i < frames; ++i) largest = std::max(largest, std::fabs(at(i) - at(i - 1)));
  // The jump a player makes from the last sample back to the first. At least one frame is needed,
  // or frames - 1 wraps around.
  seam = std::fabs(at(0) - at(frames - 1));
}

TEST(SoundContentTest, EffectsAreCanonicalWaveFilesAndLoopsHaveNoSeam) {
  for (const GameSound& sound : GameSounds()) {
    if (sound.kind != SoundKind::kEffect && sound.kind != SoundKind::kLoop) continue;
    SCOPED_TRACE(sound.number);
    DataSet data;
    ASSERT_TRUE(MakeGameSound(sound, data));
    ASSERT_EQ(data.resource_entries.size(), 1u);
    const std::string& bytes = data.resource_entries.begin()->second;
    TBWave wave;
    ASSERT_TRUE(TBParseWaveHeader(bytes, bytes.size(), wave));
    EXPECT_EQ(wave.format.rate, 22050);
    EXPECT_EQ(wave.data_size + kTBWaveHeaderSize, bytes.size());
    wave.bytes = bytes;
    double largest = 0, seam = 0;
    Steps(wave, largest, seam);
    // A hundredth of full scale is about 328 steps of a 16-bit sample.
    EXPECT_GT(largest, 0.01) << "silent";
    if (sound.kind == SoundKind::kLoop) {
      // The repeat may be as abrupt as the sharpest step inside the sound, but no more.
      EXPECT_LE(seam, largest) << "the loop clicks where it repeats";
    }
  }
}

// A standard MIDI file whose chunks fill the file exactly, each track closed by its end event.
void CheckMidi(const std::string& midi) {
  ASSERT_GE(midi.size(), 14u);
  ASSERT_EQ(midi.substr(0, 4), "MThd");
  // Going through uint8_t keeps a byte of 0x80 or above from spreading its sign over the higher
  // bytes.
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(midi[at])) << 24 | uint32_t(uint8_t(midi[at + 1])) << 16 |
           uint32_t(uint8_t(midi[at + 2])) << 8 | uint8_t(midi[at + 3]);
  };
  const int tracks = uint8_t(midi[10]) << 8 | uint8_t(midi[11]);
  size_t at = 14;
  for (int t = 0; t < tracks; ++t) {
    ASSERT_LE(at + 8, midi.size());
    ASSERT_EQ(midi.substr(at, 4), "MTrk");
    const size_t size = be32(at + 4);
    ASSERT_LE(at + 8 + size, midi.size());
    // The length is given because the literal contains a zero byte, which would otherwise end the
    // string early.
    EXPECT_EQ(midi.substr(at + 8 + size - 3, 3), std::string("\xFF\x2F\x00", 3));
    at += 8 + size;
  }
  EXPECT_EQ(at, midi.size());
}

TEST(SoundContentTest, MusicIsComposedIntoValidMidiFilesTheSameEveryTime) {
  for (const GameSound& sound : GameSounds()) {
    if (sound.kind != SoundKind::kMusic) continue;
    SCOPED_TRACE(sound.number);
    DataSet first, second;
    ASSERT_TRUE(MakeGameSound(sound, first));
    ASSERT_TRUE(MakeGameSound(sound, second));
    EXPECT_EQ(first.resource_entries, second.resource_entries);
    CheckMidi(first.resource_entries.begin()->second);
  }
}

TEST(SoundContentTest, DigitalMusicIsAlsoAStreamableWaveFile) {
  DataSet data;
  const auto fight = std::find_if(GameSounds().begin(), GameSounds().end(), [](const GameSound& s) { return s.number == 5001; });
  ASSERT_NE(fight, GameSounds().end());
  // Without a rendering the whole test is skipped, the MIDI check included.
  if (!MakeGameSound(*fight, data)) GTEST_SKIP() << data.errors[0];
  CheckMidi(data.resource_entries.at("sx_5001.mid"));
  const std::string& bytes = data.media_files.at("sx_5001.wav");
  TBWave wave;
  ASSERT_TRUE(TBParseWaveHeader(bytes, bytes.size(), wave));
  EXPECT_EQ(wave.format.channels, 2);
  // Four bytes a frame for two 16-bit channels, so the bound is 20 seconds; 64 beats at 140 last
  // about 27.
  EXPECT_GT(wave.data_size, 20u * 22050 * 4);  // sixteen bars at 140 beats a minute, and the tail
}

}  // namespace
