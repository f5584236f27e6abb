/*
 * Checks how sound devices claim ranges of sound numbers and what a call on an unclaimed number
 * does. Devices made in a test stay registered, so later steps depend on earlier ones. Outcomes
 * are read through the global status and through the names the owning device reports.
 */
#include "toolbox/audio/tb_sound.h"

#include <gtest/gtest.h>

#include "toolbox/audio/tb_sound_direct.h"
#include "toolbox/audio/tb_sound_test_files.h"
#include "toolbox/core/tb_status.h"

namespace {

using TBSoundRangeTest = TBSoundTest;

// A range runs from base to base + count inclusive: base 1000 with count 999 owns 1000 to 1999, so
// base 990 with count 10 collides at 1000.
TEST_F(TBSoundRangeTest, RangesMayNotShareANumber) {
  ASSERT_TRUE(CreateMidiDevice(1000, 999));
  struct Case {
    int32_t base, count;
    bool created;
  } cases[] = {
      {1999, 10, false},  // 1999 is owned
      {990, 10, false},   // 1000 is owned
      {500, 5000, false}, // encloses the whole older range
      {1200, 5, false},   // inside it
      {2000, 999, true},
      {980, 19, true},    // 980 .. 999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // The status keeps its last value, so it is cleared before the call; an overlap left by an
    // earlier row could otherwise pass for this one.
    TBSetStatus(kTBOk);
    EXPECT_EQ(CreateDirectDevice(c.base, c.count, "", false), c.created);
    EXPECT_EQ(TBGetStatus(), c.created ? kTBOk : kTBSoundRangeOverlap);
  }
  EXPECT_EQ(TBFindSoundDevice(1999)->Base(), 1000);
  EXPECT_EQ(TBFindSoundDevice(999)->Base(), 980);
  EXPECT_EQ(TBFindSoundDevice(1000)->GetFileName(1000), "MIDI audio device");
  EXPECT_EQ(TBFindSoundDevice(1500)->GetFileName(1500), "sx_1500.mid");
  EXPECT_EQ(TBFindSoundDevice(2000)->GetFileName(2000), "DirectSound audio device");
  EXPECT_EQ(TBFindSoundDevice(2001)->GetFileName(2001), "sx_2001.wav");

  // A range given up can be taken again, as another kind of device.
  EXPECT_TRUE(TBRemoveSoundDevice(1500));
  // The first call gave up the whole range although 1500 is not its base, so nothing is left to
  // remove.
  EXPECT_FALSE(TBRemoveSoundDevice(1500));
  EXPECT_TRUE(CreateDirectDevice(1000, 999, "", true));
  EXPECT_EQ(TBFindSoundDevice(1000)->GetFileName(1000), "DirectSound Streaming audio device");
}

TEST_F(TBSoundRangeTest, UnownedNumbersSetStatus15AndDoNothing) {
  ASSERT_TRUE(CreateDirectDevice(3000, 999, "", false));
  for (auto call : std::initializer_list<int (*)(int)>{
           [](int n) { return SoundPlay(n, 0, 0, 0, -1, 0); }, [](int n) { return SoundStop(n); },
           [](int n) { return SoundLoad(n); }, [](int n) { return SoundIsPlaying(n); },
           [](int n) { return SoundEnable(n, 0); }, [](int n) { return SoundSetVolume(n, 50); }}) {
    TBSetStatus(kTBOk);
    EXPECT_EQ(call(5000), 0);
    EXPECT_EQ(TBGetStatus(), kTBNoSoundDevice);
  }
  TBSetStatus(kTBOk);
  // Unlike 5000, the number -1 needs no owner and leaves the status at kTBOk.
  SoundStop(-1);
  SoundSuspend(-1, 0);
  EXPECT_EQ(TBGetStatus(), kTBOk);
  EXPECT_EQ(SoundEnable(3000, -1), 1);  // still enabled: the unowned call reached nothing
}

}  // namespace
