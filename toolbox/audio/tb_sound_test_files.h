// Helpers for the sound tests: wave files built field by field (so tests can spoil them), a
// scratch directory, and the null output's clock under the test's control.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/audio_null_device.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_test_files.h"

// A canonical wave file; data_size overrides the size written in the header when not -1.
inline std::string TBMakeTestWave(int channels, int bits, int rate, const std::string& samples,
                                  int64_t data_size = -1, uint16_t format_tag = 1) {
  std::string bytes = "RIFF";
  TBAppendLE32(bytes, uint32_t(36 + samples.size()));
  bytes += "WAVEfmt ";
  TBAppendLE32(bytes, 16);
  TBAppendLE16(bytes, format_tag);
  TBAppendLE16(bytes, uint16_t(channels));
  TBAppendLE32(bytes, uint32_t(rate));
  TBAppendLE32(bytes, uint32_t(rate * channels * bits / 8));
  TBAppendLE16(bytes, uint16_t(channels * bits / 8));
  TBAppendLE16(bytes, uint16_t(bits));
  bytes += "data";
  TBAppendLE32(bytes, uint32_t(data_size < 0 ? int64_t(samples.size()) : data_size));
  return bytes + samples;
}

// The null output mixes by this clock; tests move it forward to let sounds end.
inline uint32_t g_tb_sound_test_now = 0;
inline uint32_t TBSoundTestClock() { return g_tb_sound_test_now; }

class TBSoundTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    setenv("PONDARA_HOST", "headless", 1);
    g_tb_sound_test_now = 1000;
    plat::SetNullAudioClock(&TBSoundTestClock);
    plat::ClearNullAudioRecord();
  }
  void TearDown() override {
    SoundShutdown();
    plat::SetNullAudioClock(nullptr);
    TBScratchDirTest::TearDown();
  }
  // A mono 8-bit sound of the given length at 10000 Hz.
  void WriteSound(int n, int milliseconds, const char* pattern = "sx_%04d.wav") {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    WriteFile(name, TBMakeTestWave(1, 8, 10000, std::string(size_t(milliseconds * 10), char(0x90))));
  }
  void Advance(uint32_t milliseconds) { g_tb_sound_test_now += milliseconds; }
  // Record lines that start with the prefix.
  static std::vector<std::string> Recorded(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : plat::NullAudioRecord()) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};
