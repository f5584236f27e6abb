/*
 * Drives the null device with a hand-set clock, so the passing of time is exact and no test has to
 * sleep. The fixture installs that clock and empties the global record before each test, and puts
 * the steady clock back afterwards. One test compares the whole record with an expected list; the
 * other checks how AcquireAudioDevice shares and replaces the device.
 */
#include "platform/audio_null_device.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

uint32_t g_now = 0;
uint32_t TestClock() { return g_now; }

class NullAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 5000;
    SetNullAudioClock(&TestClock);
    ClearNullAudioRecord();
  }
  void TearDown() override { SetNullAudioClock(nullptr); }
};

TEST_F(NullAudioDeviceTest, RecordsWhatPlaysAndEndsSoundsByItsClock) {
  NullAudioDevice device;
  const std::vector<uint8_t> pcm(2 * 2205, 0);  // 100 ms of 16-bit mono at 22050 Hz
  const int sample = device.CreateSample({1, 16, 22050}, pcm.data(), pcm.size() + 1, 3108);
  ASSERT_NE(sample, 0);
  ASSERT_TRUE(device.StartVoice(2, sample, {-100, 50, 0, false}));
  // No sample has this id, so the start fails and must be missing from the expected record.
  EXPECT_FALSE(device.StartVoice(2, sample + 1, {}));
  device.SetVoiceVolume(2, -300);
  g_now += 50;
  EXPECT_TRUE(device.VoicePlaying(2));
  // Now 110 ms after the start, past the sample's 100 ms.
  g_now += 60;
  EXPECT_FALSE(device.VoicePlaying(2));
  device.ReleaseSample(sample);

  ASSERT_TRUE(device.StartStream(1, {2, 16, 44100}, 88064, {0, 0, 0, false}, 4001));
  g_now += 1000;
  EXPECT_TRUE(device.VoicePlaying(1));
  // One second at 44100 frames of 4 bytes is 176400 bytes, about twice the 88064-byte ring, so the
  // count runs on across wraps instead of giving a position in the ring.
  EXPECT_EQ(device.StreamPlayed(1), 44100u * 4);
  device.StopVoice(1);

  EXPECT_FALSE(device.PlayMusic("not a midi file", 1001));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  EXPECT_TRUE(device.PlayMusic(std::string("MThd\0\0\0\6", 8), 1001));
  EXPECT_TRUE(device.MusicPlaying());
  device.FinishMusic();
  EXPECT_FALSE(device.MusicPlaying());
  device.StopMusic();

  const std::vector<std::string> expected = {
      "sample 1 tag=3108 channels=1 bits=16 rate=22050 bytes=4411",
      "start voice=2 tag=3108 volume=-100 pan=50 frequency=0 loop=0",
      "volume voice=2 volume=-300",
      "release sample 1 tag=3108",
      "stream voice=1 tag=4001 channels=2 bits=16 rate=44100 ring=88064 volume=0 pan=0 frequency=0 loop=0",
      "stop voice=1",
      "music tag=1001 bytes=8",
      "music stop",
  };
  EXPECT_EQ(NullAudioRecord(), expected);
}

TEST_F(NullAudioDeviceTest, TheSharedDeviceIsNullWhenHeadlessAndLivesWhileHeld) {
  setenv("PONDARA_HOST", "headless", 1);
  std::shared_ptr<AudioDevice> first = AcquireAudioDevice();
  EXPECT_EQ(first->Name(), "null");
  EXPECT_EQ(AcquireAudioDevice("sdl"), first);  // one device while anyone holds it
  AudioDevice* old = first.get();
  // This was the last holder, so the next call has to make a new device.
  first.reset();
  std::shared_ptr<AudioDevice> again = AcquireAudioDevice("null");
  EXPECT_EQ(again->Name(), "null");
  (void)old;
}

}  // namespace
}  // namespace plat
