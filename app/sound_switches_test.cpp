/*
 * Drives the sound switches through the menu commands and reads back which ranges are on. Real
 * devices are created for a headless host, a command flips its option, and the range switches must
 * then follow the music, fight music and effects options. Options and devices are global, so both
 * are cleared after each test.
 */
#include "app/sound_switches.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/settings.h"
#include "app/sound_startup.h"
#include "platform/window_types.h"
#include "toolbox/audio/tb_sound.h"

namespace {

class SoundSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PONDARA_HOST", "headless", 1);
    ResetAppState();
    ResetSettingsState();
    ASSERT_TRUE(CreateDirectDevice(3000, 999, "", false));
    ASSERT_TRUE(CreateMidiDevice(1000, 999));
    // Must follow the settings reset: it reads the Digital Music option, on by default, so 4000
    // and 5000 start as streaming devices.
    StartDigitalSound();
  }
  void TearDown() override {
    SoundShutdown();
    ResetSettingsState();
  }
  struct Ranges {
    int midi, digital, fight;
    bool operator==(const Ranges&) const = default;
  };
  // Passing -1 asks for a range's switch without changing it.
  static Ranges Switched() { return {SoundEnable(1000, -1), SoundEnable(4000, -1), SoundEnable(5000, -1)}; }
  static void Command(uint32_t id) { ASSERT_EQ(HandleCommand(plat::kNoWindow, id, 0), 0) << id; }
};

TEST_F(SoundSwitchTest, MusicAndFightMusicSwitchTheirRangesByOneRule) {
  // Digital music on: every range has a switch of its own.
  Command(kCmdFishFightMusic);
  EXPECT_EQ(Switched(), (Ranges{1, 1, 0})) << "fight music off";
  EXPECT_FALSE(FightMusicOn());
  Command(kCmdAllMusic);
  EXPECT_EQ(Switched(), (Ranges{0, 0, 0})) << "music off";
  Command(kCmdFishFightMusic);
  EXPECT_EQ(Switched(), (Ranges{0, 0, 0})) << "fight music on, but music off";
  EXPECT_FALSE(FightMusicOn());
  Command(kCmdAllMusic);
  EXPECT_EQ(Switched(), (Ranges{1, 1, 1})) << "music on again";
  EXPECT_TRUE(FightMusicOn());
}

TEST_F(SoundSwitchTest, DigitalMusicMakesItsDevicesAgainAndSwitchesThemAsTheMusic) {
  Command(kCmdAllMusic);  // music off first: the new devices must not come up playing
  Command(kCmdDigitalMusic);
  // Given the bare range number, GetFileName returns the device's description, which tells MIDI
  // from streaming.
  EXPECT_EQ(TBFindSoundDevice(4000)->GetFileName(4000), "MIDI audio device");
  EXPECT_EQ(TBFindSoundDevice(5000)->GetFileName(5000), "MIDI audio device");
  EXPECT_EQ(Switched(), (Ranges{0, 0, 0}));
  Command(kCmdDigitalMusic);
  EXPECT_EQ(TBFindSoundDevice(4000)->GetFileName(4000), "DirectSound Streaming audio device");
  EXPECT_EQ(Switched(), (Ranges{0, 0, 0}));
  Command(kCmdAllMusic);
  EXPECT_EQ(Switched(), (Ranges{1, 1, 1}));
}

TEST_F(SoundSwitchTest, MidiFightMusicWithoutItsOptionLeavesTheSharedMidiSwitchOnTheMusic) {
  Options().digital_music = 0;
  Options().fish_fight_music = 0;
  // 5000 is switched off first, then 4000 and 1000 on, so the shared switch ends at 1; the reverse
  // order would leave it at 0 and silence the music.
  RestartDigitalMusic();
  // Every MIDI device shares one switch: the music keeps it, and the fight asks first.
  EXPECT_EQ(SoundEnable(1000, -1), 1);
  EXPECT_FALSE(FightMusicOn());
}

TEST_F(SoundSwitchTest, SoundEffectsFollowTheirOption) {
  Command(kCmdAllSoundEffects);
  EXPECT_EQ(SoundEnable(3000, -1), 0);
  EXPECT_EQ(SoundEnable(1000, -1), 1) << "music is not an effect";
  // The same command toggles, so sending it again restores the effects.
  Command(kCmdAllSoundEffects);
  EXPECT_EQ(SoundEnable(3000, -1), 1);
}

}  // namespace
