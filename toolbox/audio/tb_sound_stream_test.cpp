/*
 * Tests wave streaming at two levels. The first tests call Service themselves on a null output
 * that copies the ring, moving playback on with Advance, so the sizes and positions of the writes
 * can be checked. The last one plays through a streaming device and lets the real stream thread do
 * the servicing.
 */
#include "toolbox/audio/tb_sound_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "toolbox/audio/tb_sound_direct.h"
#include "toolbox/audio/tb_sound_test_files.h"

namespace {

// Keeps a copy of the ring of voice 0 as the stream writes it.
class RingWatcher : public plat::NullAudioDevice {
 public:
  // Positions wrap at the end of the ring as they do for a real voice, and the size of every write
  // is kept so that tests can count refills.
  bool WriteStream(int voice, size_t offset, const uint8_t* data, size_t bytes) override {
    ring.resize(TBSoundStream::kRingBytes);
    for (size_t i = 0; i < bytes; ++i) ring[(offset + i) % ring.size()] = data[i];
    writes.push_back(bytes);
    return NullAudioDevice::WriteStream(voice, offset, data, bytes);
  }
  std::vector<uint8_t> ring;
  std::vector<size_t> writes;
};

class TBSoundStreamTest : public TBSoundTest {
 protected:
  // Starts voice 0 with an empty ring; the test makes the first Service call itself. Returns null
  // when the file cannot be opened as a stream.
  std::unique_ptr<TBSoundStream> Start(RingWatcher& output, const std::string& wave, bool loop) {
    WriteFile("s.wav", wave);
    std::unique_ptr<TBSoundStream> stream = TBSoundStream::Open("s.wav", loop);
    if (stream) {
      EXPECT_TRUE(output.StartStream(0, stream->Format(), TBSoundStream::kRingBytes, {}, 4001));
    }
    return stream;
  }
};

TEST_F(TBSoundStreamTest, PadsTheEndWithTheSilenceOfItsFormat) {
  const struct {
    int bits;
    uint8_t silence;
  } cases[] = {{8, 0x80}, {16, 0x00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    RingWatcher output;
    std::unique_ptr<TBSoundStream> stream = Start(output, TBMakeTestWave(1, c.bits, 8000, "\x01\x02\x03\x04"), false);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->Service(output, 0));
    // Nothing has been played, so the first call fills all 88064 bytes: 4 of data, then 88060 of
    // silence.
    ASSERT_EQ(output.writes, std::vector<size_t>{TBSoundStream::kRingBytes});
    EXPECT_EQ(output.ring[3], 4);
    EXPECT_EQ(output.ring[4], c.silence);
    EXPECT_EQ(output.ring.back(), c.silence);
  }
}

TEST_F(TBSoundStreamTest, RefillsInPiecesOfAtLeast4096BytesAndLoops) {
  RingWatcher output;
  std::string samples;
  for (int i = 0; i < 1000; ++i) samples += char(i % 200);
  std::unique_ptr<TBSoundStream> stream = Start(output, TBMakeTestWave(1, 8, 10000, samples), true);
  ASSERT_TRUE(stream);
  stream->Service(output, 0);
  EXPECT_EQ(output.ring[1000], output.ring[0]);  // the data again from its start
  // The third run of the 1000 bytes ends at 2999, so its last sample is 999 % 200 = 199.
  EXPECT_EQ(output.ring[2999], uint8_t(999 % 200));
  Advance(300);  // 3000 bytes played: too little to refill
  stream->Service(output, 0);
  EXPECT_EQ(output.writes.size(), 1u);
  Advance(200);  // about 5000 bytes
  EXPECT_TRUE(stream->Service(output, 0));
  ASSERT_EQ(output.writes.size(), 2u);
  EXPECT_GE(output.writes[1], 4096u);
  EXPECT_LE(output.writes[1], 5000u);
  EXPECT_EQ(output.writes[1] % 4, 0u);
}

TEST_F(TBSoundStreamTest, ANonLoopingStreamEndsAfterItsData) {
  RingWatcher output;
  // Two channels of 16 bits at 8000 Hz use 32 bytes per ms, so 3200 bytes last 100 ms. After 90 ms
  // the stream still runs, though 2880 free bytes are too few for a write; after 110 ms it has
  // ended.
  std::unique_ptr<TBSoundStream> stream = Start(output, TBMakeTestWave(2, 16, 8000, std::string(3200, '\x10')), false);
  ASSERT_TRUE(stream);
  EXPECT_TRUE(stream->Service(output, 0));
  Advance(90);  // 2880 of 3200 bytes played
  EXPECT_TRUE(stream->Service(output, 0));
  Advance(20);
  EXPECT_FALSE(stream->Service(output, 0));
}

TEST_F(TBSoundStreamTest, TheStreamThreadStopsTheChannelAfterTheData) {
  WriteFile("sx_4001.wav", TBMakeTestWave(1, 16, 8000, std::string(1600, '\x10')));
  WriteFile("sx_4002.wav", TBMakeTestWave(1, 16, 8000, std::string(1600, '\x10')));
  ASSERT_TRUE(CreateDirectDevice(4000, 5, "", true));
  EXPECT_EQ(TBFindSoundDevice(4000)->GetFileName(4000), "DirectSound Streaming audio device");
  EXPECT_EQ(SoundLoad(4001), 0);  // streams are never loaded whole
  const int once = SoundPlay(4001, 10000, 0, 0, 80, 0);
  const int looping = SoundPlay(4002, 10000, kTBSoundLoop, 0, 80, 0);
  ASSERT_NE(once, 0);
  ASSERT_NE(looping, 0);
  EXPECT_EQ(Recorded("stream").size(), 2u);
  Advance(200);  // the first stream's 100 ms have been played
  // The stream thread ticks every 50 ms of real time, so the test polls for about a second at most
  // instead of expecting the end at once.
  for (int i = 0; i < 100 && SoundIsPlaying(4001); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(SoundIsPlaying(4001), 0);
  EXPECT_EQ(SoundIsPlaying(4002), 1);
  SoundUpdate();
  EXPECT_EQ(TBFindSoundDevice(once), nullptr);  // its channel is free again
  SoundStop(4000);
  EXPECT_EQ(SoundIsPlaying(4002), 0);
}

}  // namespace
