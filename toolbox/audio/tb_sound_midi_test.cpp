/*
 * Tests the MIDI device through the general sound calls, with files written by the fixture and a
 * null output that records what it is told. The fixture holds that output too, so a test can end a
 * piece at will with FinishMusic and see how Update reacts.
 */
#include "toolbox/audio/tb_sound_midi.h"

#include <gtest/gtest.h>

#include "toolbox/audio/tb_sound_test_files.h"

namespace {

// The length is passed because the text contains zero bytes, and without it the string would end
// after the first four characters. The same 26 appears in the recorded starts.
const std::string kPiece = std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);

class TBSoundMidiTest : public TBSoundTest {
 protected:
  void SetUp() override {
    TBSoundTest::SetUp();
    for (int n = 1001; n <= 1003; ++n) WriteFile("sx_" + std::to_string(n) + ".mid", kPiece);
    WriteFile("sx_1004.mid", "not a piece of music");
    ASSERT_TRUE(CreateMidiDevice(1000, 999));
    output_ = std::dynamic_pointer_cast<plat::NullAudioDevice>(plat::AcquireAudioDevice());
    ASSERT_TRUE(output_);
  }
  void TearDown() override {
    // The fixture object outlives TearDown, so its hold on the output is dropped by hand before
    // the base class cleans up.
    output_.reset();
    TBSoundTest::TearDown();
  }
  std::shared_ptr<plat::NullAudioDevice> output_;
};

TEST_F(TBSoundMidiTest, PriorityDecidesWhetherAPieceReplacesTheCurrentOne) {
  EXPECT_EQ(SoundPlay(1000, 5, 0, 0, -1, 0), 0);
  EXPECT_NE(SoundPlay(1001, 5, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundPlay(1002, 4, 0, 0, -1, 0), 0);                   // lower: not started
  EXPECT_EQ(SoundPlay(1002, 5, kTBSoundNoTakeover, 0, -1, 0), 0);  // equal, and asked not to
  EXPECT_EQ(SoundIsPlaying(1001), 1);
  EXPECT_NE(SoundPlay(1002, 5, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundIsPlaying(1001), 0);
  EXPECT_EQ(SoundIsPlaying(1000), 1);
  SoundStop(1001);  // not the current piece
  EXPECT_EQ(SoundIsPlaying(1002), 1);
  SoundStop(1000);
  EXPECT_EQ(SoundIsPlaying(1002), 0);
  EXPECT_NE(SoundPlay(1003, 0, 0, 0, -1, 0), 0);  // priority went back to 0 with the stop
  EXPECT_EQ(SoundPlay(1004, 9, 0, 0, -1, 0), 0);  // not a MIDI file
  EXPECT_EQ(SoundPlay(1005, 9, 0, 0, -1, 0), 0);  // no file
  // The two refused plays of 1002 leave no trace, as they return before anything is stopped. The
  // last stop comes from 1004, which outranks 1003 and ends it before being refused itself; 1005
  // then finds nothing to stop.
  const std::vector<std::string> expected = {"music tag=1001 bytes=26", "music stop", "music tag=1002 bytes=26",
                                             "music stop", "music tag=1003 bytes=26", "music stop"};
  EXPECT_EQ(Recorded("music"), expected);
}

TEST_F(TBSoundMidiTest, UpdateRestartsALoopingPieceAndEndsAnother) {
  ASSERT_NE(SoundPlay(1001, 0, kTBSoundLoop, 0, -1, 0), 0);
  output_->FinishMusic();
  EXPECT_EQ(SoundIsPlaying(1001), 1);  // a looping piece counts as playing between its runs
  SoundUpdate();
  EXPECT_TRUE(output_->MusicPlaying());
  EXPECT_EQ(Recorded("music tag=1001").size(), 2u);

  ASSERT_NE(SoundPlay(1002, 0, 0, 0, -1, 0), 0);
  output_->FinishMusic();
  EXPECT_EQ(SoundIsPlaying(1002), 0);
  SoundUpdate();
  // Priority -1 would lose to a current piece of priority 0, so this start proves that Update
  // cleared the finished one.
  EXPECT_EQ(SoundPlay(1003, -1, 0, 0, -1, 0), 1);  // nothing current any more
}

TEST_F(TBSoundMidiTest, EnableAndMuteAreSharedByEveryMidiDevice) {
  WriteFile("sx_4001.mid", kPiece);
  ASSERT_TRUE(CreateMidiDevice(4000, 5));
  ASSERT_NE(SoundPlay(4001, 0, 0, 0, -1, 0), 0);
  // The switch is thrown through one device while the piece belongs to the other, and the piece
  // stops all the same.
  EXPECT_EQ(SoundEnable(1000, 0), 1);
  EXPECT_FALSE(output_->MusicPlaying());
  EXPECT_EQ(SoundPlay(4001, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundEnable(4000, -1), 0);
  SoundEnable(-1, 1);
  ASSERT_NE(SoundPlay(1001, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundSuspend(4000, 1), 0);
  EXPECT_FALSE(output_->MusicPlaying());
  EXPECT_EQ(SoundPlay(1001, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(SoundSuspend(1000, -1), 1);
  EXPECT_TRUE(Recorded("output").empty());  // one device alone leaves the output running
  SoundSuspend(-1, 1);
  SoundSuspend(-1, 0);
  EXPECT_EQ(Recorded("output"), (std::vector<std::string>{"output paused", "output resumed"}));
  EXPECT_NE(SoundPlay(1001, 0, 0, 0, -1, 0), 0);
}

}  // namespace
