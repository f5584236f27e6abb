/*
 * Compares mixed floats with values worked out by hand from very short samples. Sample16 packs
 * 16-bit values into PCM, and Mix runs the mixer over a zeroed buffer, so the result is what the
 * voices alone contribute. The mixer runs at 8000 Hz, which is also Sample16's default rate, so a
 * voice left at its own rate steps exactly one frame per output frame and its samples come out
 * uninterpolated.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plat {
namespace {

constexpr int kRate = 8000;

std::shared_ptr<AudioSample> Sample16(std::vector<int16_t> values, int channels = 1, int rate = kRate) {
  auto s = std::make_shared<AudioSample>();
  s->format = {channels, 16, rate};
  for (int16_t v : values) {
    // Low byte first, the order in which the mixer decodes 16-bit samples.
    s->pcm.push_back(uint8_t(v & 0xFF));
    s->pcm.push_back(uint8_t(uint16_t(v) >> 8));
  }
  return s;
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
  std::vector<float> out(size_t(2 * frames), 0.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, PlaysASampleOnceAtItsOwnRate) {
  AudioMixer mixer(kRate);
  ASSERT_TRUE(mixer.Start(3, Sample16({16384, -16384, 8192}), {}));
  const std::vector<float> out = Mix(mixer, 5);
  // 16384 / 32768 is 0.5. The sample has three frames, so the last two outputs keep the buffer's
  // zeros.
  const float expected[] = {0.5f, -0.5f, 0.25f, 0.0f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i]) << i;
    EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], expected[i]) << i;
  }
  EXPECT_FALSE(mixer.Playing(3));
}

TEST(AudioMixerTest, LoopingWrapsAndAddsToWhatIsThere) {
  AudioMixer mixer(kRate);
  ASSERT_TRUE(mixer.Start(0, Sample16({16384, 0}), {0, 0, 0, true}));
  // Starting from 0.25 tells adding from overwriting: 0.25 + 0.5 is 0.75.
  std::vector<float> out(10, 0.25f);
  mixer.Mix(out.data(), 5);
  const float expected[] = {0.75f, 0.25f, 0.75f, 0.25f, 0.75f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i]) << i;
  EXPECT_TRUE(mixer.Playing(0));
  mixer.Stop(0);
  EXPECT_FALSE(mixer.Playing(0));
}

// Attenuation in hundredths of a decibel: -600 is about half, -2000 a tenth; pan quietens
// one side by its amount.
TEST(AudioMixerTest, VolumeAndPanAttenuate) {
  struct Case {
    int volume, pan;
    float left, right;
  } cases[] = {
      {0, 0, 1.0f, 1.0f},          {-600, 0, 0.501187f, 0.501187f}, {0, -2000, 1.0f, 0.1f},
      {0, 2000, 0.1f, 1.0f},       {-2000, 10000, 0.0f, 0.1f},      {kVolumeSilent, 0, 0.0f, 0.0f},
  };
  // In the case {-2000, 10000} the left side sums to -12000, past silence, while the right keeps
  // -2000, a tenth.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
    AudioMixer mixer(kRate);
    ASSERT_TRUE(mixer.Start(0, Sample16({32767}), {c.volume, c.pan, 0, true}));
    const std::vector<float> out = Mix(mixer, 1);
    // The largest positive 16-bit sample falls just short of full scale, hence 32767 / 32768.
    EXPECT_NEAR(out[0], c.left * 32767 / 32768.0f, 1e-4);
    EXPECT_NEAR(out[1], c.right * 32767 / 32768.0f, 1e-4);
  }
  AudioMixer mixer(kRate);
  ASSERT_TRUE(mixer.Start(0, Sample16({32767}), {0, 0, 0, true}));
  // Changes a voice that has already started, so the setters must recompute its gains. The right
  // side ends at -12000 and is exactly zero.
  mixer.SetVolume(0, -2000);
  mixer.SetPan(0, -10000);
  const std::vector<float> out = Mix(mixer, 1);
  EXPECT_NEAR(out[0], 0.1f, 1e-4);
  EXPECT_EQ(out[1], 0.0f);
}

TEST(AudioMixerTest, FrequencyResamplesByLinearInterpolation) {
  AudioMixer mixer(kRate);
  // Half the rate: every other output frame lies halfway between two samples.
  ASSERT_TRUE(mixer.Start(0, Sample16({0, 16384, 0}), {0, 0, kRate / 2, false}));
  std::vector<float> out = Mix(mixer, 6);
  // Positions run 0, 0.5, 1, 1.5, 2, 2.5. At 2.5 there is no next frame, so the last one is held;
  // the position then reaches 3, the end, and the voice stops within this call.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.25f, 0.0f, 0.0f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i]) << i;
  EXPECT_FALSE(mixer.Playing(0));

  // A sample recorded at twice the rate plays in half the frames; the frequency is clamped.
  ASSERT_TRUE(mixer.Start(1, Sample16(std::vector<int16_t>(100, 1000), 1, 2 * kRate), {}));
  // Two sample frames per output frame: 49 outputs reach frame 98, and the next two pass the end
  // at 100.
  Mix(mixer, 49);
  EXPECT_TRUE(mixer.Playing(1));
  Mix(mixer, 2);
  EXPECT_FALSE(mixer.Playing(1));
  ASSERT_TRUE(mixer.Start(1, Sample16(std::vector<int16_t>(100, 1000)), {0, 0, 1, false}));
  Mix(mixer, 7900);  // 100 Hz at the least: 100 frames last 8000 output frames
  EXPECT_TRUE(mixer.Playing(1));
  // The step is rounded down, so after exactly 8000 frames the position is still a hair short of
  // the end; the 8001st finishes it.
  Mix(mixer, 101);
  EXPECT_FALSE(mixer.Playing(1));
}

TEST(AudioMixerTest, EightBitAndStereoFormats) {
  auto eight = std::make_shared<AudioSample>();
  eight->format = {2, 8, kRate};
  eight->pcm = {0x80, 0xC0, 0x00, 0x80};  // two stereo frames
  AudioMixer mixer(kRate);
  ASSERT_TRUE(mixer.Start(0, eight, {}));
  std::vector<float> out = Mix(mixer, 2);
  // Bytes alternate left and right: 0xC0 is (192 - 128) / 128 = 0.5, and 0x00 is -1.
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[2], -1.0f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);

  ASSERT_TRUE(mixer.Start(0, Sample16({8192, -8192}, 2), {0, -10000, 0, false}));
  out = Mix(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(out[1], 0.0f);
}

TEST(AudioMixerTest, RefusesWhatCannotPlay) {
  AudioMixer mixer(kRate);
  EXPECT_FALSE(mixer.Start(-1, Sample16({1}), {}));
  // kFilmVoice itself is a valid voice, so the first number refused is one past it.
  EXPECT_FALSE(mixer.Start(AudioMixer::kFilmVoice + 1, Sample16({1}), {}));
  EXPECT_FALSE(mixer.Start(0, nullptr, {}));
  EXPECT_FALSE(mixer.Start(0, Sample16({}), {}));
  EXPECT_FALSE(mixer.Start(0, Sample16({1}, 3), {}));
  // A sample's own rate below kFrequencyMinimum is refused, whereas a voice's frequency setting is
  // clamped.
  EXPECT_FALSE(mixer.Start(0, Sample16({1}, 1, 50), {}));
  EXPECT_FALSE(mixer.StartStream(0, {1, 12, kRate}, 100, {}));
  EXPECT_FALSE(mixer.WriteStream(0, 0, nullptr, 0));  // not a stream
  // Calls on voice numbers out of range do nothing.
  mixer.SetVolume(99, 0);
  mixer.Stop(-5);
  EXPECT_FALSE(mixer.Playing(99));
}

TEST(AudioMixerTest, StreamPlaysItsRingAndCountsWhatItPlayed) {
  AudioMixer mixer(kRate);
  ASSERT_TRUE(mixer.StartStream(5, {1, 16, kRate}, 8, {}));  // four frames
  EXPECT_TRUE(mixer.Playing(5));
  std::vector<float> out = Mix(mixer, 2);
  EXPECT_EQ(out[0], 0.0f);  // silent until written
  // Two frames of two bytes each.
  EXPECT_EQ(mixer.StreamPlayed(5), 4u);
  const uint8_t frames[] = {0x00, 0x40, 0x00, 0x20, 0x00, 0xC0};  // 0.5, 0.25, -0.5
  ASSERT_TRUE(mixer.WriteStream(5, 4, frames, sizeof frames));  // wraps to the ring's start
  out = Mix(mixer, 4);
  // Play resumes at frame 2 with 0.5 and 0.25, wraps to frame 0 for -0.5, and ends on frame 1,
  // which was not written. These 8 bytes bring the count from 4 to 12.
  const float expected[] = {0.5f, 0.25f, -0.5f, 0.0f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i]) << i;
  EXPECT_EQ(mixer.StreamPlayed(5), 12u);

  mixer.Stop(5);
  // A half-rate stream counts whole frames only.
  ASSERT_TRUE(mixer.StartStream(6, {1, 8, kRate / 2}, 4, {}));
  // Five outputs at half speed advance 2.5 frames, reported as 2; the sixth completes the third.
  Mix(mixer, 5);
  EXPECT_EQ(mixer.StreamPlayed(6), 2u);
  out.assign(2, 0.0f);
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 0.0f);  // an 8-bit ring starts at its silence, 0x80
  EXPECT_EQ(mixer.StreamPlayed(6), 3u);
}

TEST(AudioMixerTest, ConversionClipsAtFullScale) {
  const float in[] = {0.0f, 0.5f, -1.5f, 2.0f};
  int16_t out[4];
  ConvertToInt16(in, out, 4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 16383);
  EXPECT_EQ(out[2], -32768);
  EXPECT_EQ(out[3], 32767);
}

}  // namespace
}  // namespace plat
