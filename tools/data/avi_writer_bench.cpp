// Writing one 320 x 240 film frame that scrolls, as the previews do, beside memcpy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tools/data/avi_writer.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr size_t kBytes = size_t(kWidth) * kHeight;

// Frame n of a landscape that moves two pixels left a frame, with a few pixels that change.
std::vector<uint8_t> Landscape(int n) {
  std::vector<uint8_t> picture(kBytes);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      picture[size_t(y) * kWidth + x] = uint8_t(((x + 2 * n) / 7 * 13 + y / 5 * 7 + ((x + 2 * n) * y) % 11) & 255);
  for (int k = 0; k < 40; ++k) picture[size_t((k * 37 + n * 11) % kHeight) * kWidth + (k * 53) % kWidth] ^= 0x55;
  return picture;
}

void MemcpyFrame(benchmark::State& state) {
  const std::vector<uint8_t> picture = Landscape(0);
  std::vector<uint8_t> out(kBytes);
  for (auto _ : state) {
    std::memcpy(out.data(), picture.data(), kBytes);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void WriteFrame(benchmark::State& state) {
  const AviVideoCodec codec = state.range(0) ? AviVideoCodec::kZmbv : AviVideoCodec::kRaw8;
  std::vector<std::vector<uint8_t>> frames;
  for (int n = 0; n < 16; ++n) frames.push_back(Landscape(n));
  const TBPalette palette;
  AviFormat format;
  format.codec = codec;
  format.sound_rate = 0;
  auto writer = std::make_unique<AviWriter>(format);
  size_t n = 0;
  for (auto _ : state) {
    writer->AddFrame(frames[n % frames.size()], palette, -2, 0);
    // A fresh film now and then keeps the memory of the frames written small.
    if (++n % 256 == 0) {
      state.PauseTiming();
      writer = std::make_unique<AviWriter>(format);
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

BENCHMARK(MemcpyFrame);
BENCHMARK(WriteFrame)->Arg(1)->Arg(0)->ArgName("zmbv");

}  // namespace
