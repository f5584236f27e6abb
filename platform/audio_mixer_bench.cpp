// One second of 44.1 kHz stereo from 16 voices (mono 22050 Hz 16-bit samples, resampled, each
// at its own volume and pan), beside a plain copy of as many samples.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// One second of repeatable noise, different for each seed. Each 16-bit sample takes its two bytes
// from separate parts of the generator's state.
std::shared_ptr<plat::AudioSample> LoopSample(int seed) {
  auto sample = std::make_shared<plat::AudioSample>();
  sample->format = {1, 16, 22050};
  uint32_t state = uint32_t(seed) * 2654435761u + 1;
  for (int i = 0; i < 22050; ++i) {
    state = state * 1664525u + 1013904223u;
    sample->pcm.push_back(uint8_t(state >> 8));
    sample->pcm.push_back(uint8_t(state >> 24));
  }
  return sample;
}

void BM_MixSixteenVoicesOneSecond(benchmark::State& state) {
  plat::AudioMixer mixer(kRate);
  for (int v = 0; v < plat::AudioMixer::kVoices; ++v) {
    // Voice 0 gets volume 0, pan -4500 and 20000 Hz; voice 15 gets -1500, 4500 and 24500 Hz.
    // Looping keeps all sixteen active however many iterations run.
    mixer.Start(v, LoopSample(v), {-100 * v, 600 * v - 4500, 20000 + 300 * v, true});
  }
  std::vector<float> mix(2 * kBlock);
  std::vector<int16_t> out(2 * kBlock);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBlock) {
      // 44100 frames make 43 full blocks and a last one of 68.
      const int frames = std::min(kBlock, kRate - done);
      // Mix adds to the buffer, so the previous block has to be cleared first.
      std::fill(mix.begin(), mix.begin() + 2 * frames, 0.0f);
      mixer.Mix(mix.data(), frames);
      plat::ConvertToInt16(mix.data(), out.data(), size_t(2 * frames));
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Items are output frames here and in the copy below, so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixSixteenVoicesOneSecond)->Unit(benchmark::kMillisecond);

void BM_CopyOneSecondOfSixteenVoices(benchmark::State& state) {
  const std::vector<int16_t> in(size_t(2 * kRate * plat::AudioMixer::kVoices), 1);
  std::vector<int16_t> out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * sizeof(int16_t));
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the copied memory as read, so the memcpy is not optimised away.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_CopyOneSecondOfSixteenVoices)->Unit(benchmark::kMillisecond);

}  // namespace
