// Decoding a compressed 640 x 480 8-bit picture, beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "toolbox/graphics/tb_pixel_block.h"
#include "tools/data/bitmap_writer.h"

namespace {
constexpr size_t kBytes = 640 * 480;
// Source and destination of the same alignment within a page make some memcpy
// implementations crawl; a cache line apart they do not.
constexpr size_t kApart = 64;

// A picture of short runs and repeated rows, like the game's scenery.
std::vector<uint8_t> Scenery() {
  std::mt19937 rng(4);
  std::vector<uint8_t> picture(kBytes);
  for (size_t i = 0; i < kBytes; ++i)
    picture[i] = i >= 640 && rng() % 4 ? picture[i - 640] : uint8_t(rng() % 6 == 0 ? rng() : i / 9);
  return picture;
}

void MemcpyScreen(benchmark::State& state) {
  const std::vector<uint8_t> picture = Scenery();
  std::vector<uint8_t> out(kBytes + kApart);
  for (auto _ : state) {
    std::memcpy(out.data() + kApart, picture.data(), kBytes);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void DecodeCompressed(benchmark::State& state) {
  const std::vector<uint8_t> picture = Scenery();
  const std::string packed = EncodeCompressed(picture);
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
  std::vector<uint8_t> out(kBytes + kApart);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TBDecodeCompressed(data, {out.data() + kApart, kBytes}));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
  state.counters["ratio"] = double(packed.size()) / double(kBytes);
}
}  // namespace

BENCHMARK(MemcpyScreen);
BENCHMARK(DecodeCompressed);
