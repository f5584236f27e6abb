#include "platform/audio_sdl_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace plat {
namespace {

// SDL's dummy driver pulls frames in real time without a sound card, so the whole output path
// (callback, mixer, synthesiser) runs as it does on a real machine.
TEST(SdlAudioDeviceTest, PlaysThroughTheOutputCallback) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
  unsetenv("SDL_AUDIODRIVER");
  if (!device) GTEST_SKIP() << "SDL has no audio driver here";
  const std::vector<uint8_t> pcm(2205, 0x80);  // 100 ms of 8-bit mono at 22050 Hz
  const int sample = device->CreateSample({1, 8, 22050}, pcm.data(), pcm.size(), 3108);
  ASSERT_TRUE(device->StartVoice(4, sample, {}));
  EXPECT_TRUE(device->VoicePlaying(4));
  for (int i = 0; i < 200 && device->VoicePlaying(4); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(device->VoicePlaying(4));
  EXPECT_FALSE(device->PlayMusic("not music", 1001));
  if (device->MusicAvailable()) {
    EXPECT_TRUE(device->PlayMusic(std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26), 1001));
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());
  }
}

}  // namespace
}  // namespace plat
