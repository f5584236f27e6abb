#include "toolbox/audio/tb_sound_direct.h"

#include <gtest/gtest.h>

#include "toolbox/audio/tb_sound_test_files.h"
#include "toolbox/core/tb_status.h"

namespace {

constexpr int kHandle = kTBSoundChannelHandle;

class TBSoundDirectTest : public TBSoundTest {
 protected:
  void SetUp() override {
    TBSoundTest::SetUp();
    for (int n = 3001; n <= 3020; ++n) WriteSound(n, 1000);
    ASSERT_TRUE(CreateDirectDevice(3000, 999, "", false));
  }
};

TEST_F(TBSoundDirectTest, PlaysEndsAndUnloads) {
  WriteSound(3100, 100);
  const int handle = SoundPlay(3100, 0, 0, 0, -1, 0);
  EXPECT_EQ(handle, kHandle | 0);
  EXPECT_EQ(SoundIsPlaying(3100), 1);
  EXPECT_EQ(SoundIsPlaying(handle), 1);
  EXPECT_EQ(TBDirectReferences(3100), 1);
  EXPECT_EQ(TBDirectLoadedBytes(), 1000u);
  Advance(150);
  SoundUpdate();
  EXPECT_EQ(SoundIsPlaying(3100), 0);
  EXPECT_EQ(TBDirectReferences(3100), 0);  // a sound played without Load goes with its channel
  EXPECT_EQ(TBDirectLoadedBytes(), 0u);
  EXPECT_EQ(Recorded("start"), std::vector<std::string>{"start voice=0 tag=3100 volume=0 pan=0 frequency=0 loop=0"});
  EXPECT_EQ(SoundPlay(3999, 0, 0, 0, -1, 0), 0);  // no file
  EXPECT_EQ(SoundPlay(3000, 0, 0, 0, -1, 0), 0);  // the device itself is never played
}

TEST_F(TBSoundDirectTest, TheBaseNumberStopsEverySoundOfTheDevice) {
  for (int n = 3001; n <= 3003; ++n) ASSERT_NE(SoundPlay(n, 0, kTBSoundLoop, 0, -1, 0), 0);
  EXPECT_EQ(SoundIsPlaying(3000), 1);
  SoundStop(3000);
  EXPECT_EQ(SoundIsPlaying(3000), 0);
  EXPECT_EQ(Recorded("stop").size(), 3u);
}

// With every channel busy a sound takes the last channel of the lowest priority not above its
// own, unless that priority equals its own and it asked not to take over.
TEST_F(TBSoundDirectTest, PriorityDecidesWhichChannelIsTaken) {
  for (int c = 0; c < 16; ++c) ASSERT_EQ(SoundPlay(3001 + c % 4, 1000, 0, 0, -1, 0), kHandle | c);
  EXPECT_EQ(SoundPlay(3010, 1000, kTBSoundNoTakeover, 0, -1, 0), 0);
  EXPECT_EQ(SoundPlay(3010, 999, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundPlay(3010, 1000, 0, 0, -1, 0), kHandle | 15);
  EXPECT_EQ(SoundIsPlaying(3004), 1);  // channels 3, 7 and 11 still play it
  SoundStop(kHandle | 7);
  EXPECT_EQ(SoundPlay(3011, 0, 0, 0, -1, 0), kHandle | 7);  // a free channel comes first
  // Priority 0 is lower than the new sound's, so not taking over from an equal one is no bar.
  EXPECT_EQ(SoundPlay(3012, 1000, kTBSoundNoTakeover, 0, -1, 0), kHandle | 7);
  EXPECT_EQ(SoundPlay(3013, 5000, kTBSoundNoTakeover, 0, -1, 0), kHandle | 15);
  EXPECT_EQ(SoundIsPlaying(3010), 0);
}

TEST_F(TBSoundDirectTest, VolumePanAndFrequencyFollowTheTables) {
  struct Case {
    int percent;
    bool played;
    int volume;
  } cases[] = {{4, false, 0}, {5, true, -6000}, {-1, true, 0}, {1000, true, 0}, {50, true, -2000}, {13, true, -5200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    plat::ClearNullAudioRecord();
    const int handle = SoundPlay(3001, 0, 0, 0, c.percent, 0);
    EXPECT_EQ(handle != 0, c.played);
    if (c.played) {
      EXPECT_EQ(Recorded("start")[0], "start voice=" + std::to_string(handle & 15) + " tag=3001 volume=" +
                                          std::to_string(c.volume) + " pan=0 frequency=0 loop=0");
    }
    SoundStop(3000);
  }
  EXPECT_EQ(TBDirectPan(-200), -10000);
  EXPECT_EQ(TBDirectPan(127), 10000);
  EXPECT_EQ(TBDirectPan(64), 5039);
  EXPECT_EQ(TBDirectPan(-1), -78);
  EXPECT_EQ(TBDirectFrequency(0), 0);
  EXPECT_EQ(TBDirectFrequency(50), 100);
  EXPECT_EQ(TBDirectFrequency(22050), 22050);
  EXPECT_EQ(TBDirectFrequency(200000), 100000);

  // The device volume scales every sound of the device; a sound's own volume only its channels.
  const int a = SoundPlay(3001, 0, 0, 0, -1, 0);
  const int b = SoundPlay(3002, 0, 0, 0, 50, 0);
  plat::ClearNullAudioRecord();
  SoundSetVolume(3000, 50);
  SoundSetVolume(3002, 100);
  SoundSetPan(a, -127);
  SoundSetFrequency(3002, 11025);
  const std::vector<std::string> expected = {
      "volume voice=" + std::to_string(a & 15) + " volume=-2000",
      "volume voice=" + std::to_string(b & 15) + " volume=-4000",  // 25 percent
      "volume voice=" + std::to_string(b & 15) + " volume=-2000",
      "pan voice=" + std::to_string(a & 15) + " pan=-10000",
      "frequency voice=" + std::to_string(b & 15) + " frequency=11025",
  };
  EXPECT_EQ(plat::NullAudioRecord(), expected);
  SoundSetVolume(3000, 250);
  EXPECT_EQ(static_cast<TBSoundDeviceDirect*>(TBFindSoundDevice(3000))->Volume(), 100);
}

TEST_F(TBSoundDirectTest, FlagsForRestartAndLoadedSounds) {
  ASSERT_NE(SoundPlay(3001, 0, kTBSoundNoRestart | kTBSoundLoop, 0, -1, 0), 0);
  EXPECT_EQ(SoundPlay(3001, 0, kTBSoundNoRestart, 0, -1, 0), 0);
  EXPECT_NE(SoundPlay(3001, 0, 0, 0, -1, 0), 0);

  EXPECT_EQ(SoundPlay(3002, 0, kTBSoundLoadedOnly, 0, -1, 0), 0);
  ASSERT_EQ(SoundLoad(3002), 1);
  ASSERT_NE(SoundPlay(3002, 0, kTBSoundLoadedOnly, 0, -1, 0), 0);
  EXPECT_EQ(TBDirectReferences(3002), 2);
  Advance(1100);
  SoundUpdate();
  EXPECT_EQ(TBDirectReferences(3002), 1);  // it stays loaded after playing
  EXPECT_EQ(SoundUnload(3002), 1);
  EXPECT_EQ(TBDirectReferences(3002), 0);
}

TEST_F(TBSoundDirectTest, ReferencesCountPastAByteAndUnloadSparesPlayingSounds) {
  for (int i = 0; i < 300; ++i) ASSERT_EQ(SoundLoad(3001), 1);
  for (int i = 0; i < 299; ++i) SoundUnload(3001);
  EXPECT_EQ(TBDirectReferences(3001), 1);
  ASSERT_NE(SoundPlay(3001, 0, kTBSoundLoop, 0, -1, 0), 0);
  SoundUnload(3001);
  SoundUnload(3001);  // only the channel's reference is left, and it is not Unload's to drop
  EXPECT_EQ(TBDirectReferences(3001), 1);
  EXPECT_EQ(SoundIsPlaying(3001), 1);
  SoundLoad(3002);
  SoundLoad(3003);
  SoundUnload(-1);
  EXPECT_EQ(TBDirectReferences(3002), 0);
  EXPECT_EQ(TBDirectReferences(3003), 0);
  EXPECT_EQ(TBDirectReferences(3001), 1);
}

TEST_F(TBSoundDirectTest, HandlesReachTheirOwnDevice) {
  WriteSound(4001, 1000);
  ASSERT_TRUE(CreateDirectDevice(4000, 5, "", true));
  const int effect = SoundPlay(3001, 0, kTBSoundLoop, 0, -1, 0);
  const int music = SoundPlay(4001, 10000, kTBSoundLoop, 0, -1, 0);
  ASSERT_EQ(effect, kHandle | 0);
  ASSERT_EQ(music, kHandle | 1);
  EXPECT_EQ(TBFindSoundDevice(effect)->Base(), 3000);
  EXPECT_EQ(TBFindSoundDevice(music)->Base(), 4000);
  TBSetStatus(kTBOk);
  SoundStop(music);
  EXPECT_EQ(TBGetStatus(), kTBOk);
  EXPECT_EQ(SoundIsPlaying(4001), 0);
  EXPECT_EQ(SoundIsPlaying(effect), 1);
  EXPECT_EQ(SoundIsPlaying(kHandle | 9), 0);  // a free channel belongs to nobody
  EXPECT_EQ(TBGetStatus(), kTBNoSoundDevice);
}

TEST_F(TBSoundDirectTest, EnableSwitchesTheDevice) {
  ASSERT_NE(SoundPlay(3001, 0, kTBSoundLoop, 0, -1, 0), 0);
  EXPECT_EQ(SoundEnable(3000, 0), 1);
  EXPECT_EQ(SoundIsPlaying(3001), 0);
  EXPECT_EQ(SoundPlay(3001, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundEnable(3000, -1), 0);
  EXPECT_EQ(SoundEnable(3000, 1), 0);
  EXPECT_NE(SoundPlay(3001, 0, 0, 0, -1, 0), 0);
}

TEST_F(TBSoundDirectTest, SuspendReleasesTheOutputAndResumeReloads) {
  ASSERT_TRUE(CreateDirectDevice(4000, 5, "", true));
  SoundLoad(3001);
  SoundLoad(3002);
  ASSERT_NE(SoundPlay(3003, 0, kTBSoundLoop, 0, -1, 0), 0);
  SoundSetReloadOnResume(true);
  EXPECT_EQ(SoundSuspend(3000, 1), 0);
  EXPECT_EQ(SoundIsPlaying(3003), 0);  // suspending stops the device's sounds
  EXPECT_EQ(SoundPlay(3001, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(Recorded("release").size(), 1u);  // 3003 went with its channel; the output stays for 4000
  SoundSuspend(4000, 1);
  EXPECT_EQ(Recorded("release").size(), 3u);  // every device suspended: all data released
  EXPECT_EQ(TBDirectLoadedBytes(), 0u);
  EXPECT_EQ(SoundSuspend(3000, -1), 1);
  plat::ClearNullAudioRecord();
  SoundSuspend(-1, 0);
  EXPECT_EQ(Recorded("sample").size(), 2u);  // both remembered sounds loaded again
  EXPECT_EQ(TBDirectReferences(3001), 1);
  EXPECT_EQ(TBDirectLoadedBytes(), 20000u);
  EXPECT_NE(SoundPlay(3001, 0, kTBSoundLoadedOnly, 0, -1, 0), 0);

  // Without reloading, a remembered sound is loaded when it is next played.
  SoundSetReloadOnResume(false);
  SoundSuspend(-1, 1);
  plat::ClearNullAudioRecord();
  SoundSuspend(-1, 0);
  EXPECT_TRUE(Recorded("sample").empty());
  EXPECT_NE(SoundPlay(3002, 0, kTBSoundLoadedOnly, 0, -1, 0), 0);
  EXPECT_EQ(Recorded("sample").size(), 1u);
}

TEST_F(TBSoundDirectTest, TheLoadedTableHolds500Sounds) {
  for (int n = 3100; n < 3601; ++n) WriteSound(n, 1);
  for (int n = 3100; n < 3600; ++n) ASSERT_EQ(SoundLoad(n), 1) << n;
  EXPECT_EQ(SoundLoad(3600), 0);
  EXPECT_EQ(SoundPlay(3600, 0, 0, 0, -1, 0), 0);
  SoundUnload(3100);
  EXPECT_EQ(SoundLoad(3600), 1);
}

}  // namespace
