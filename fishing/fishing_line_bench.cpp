// One frame of the line at the longest cast (a full throw of 1047 pixels across the view):
// compare with BM_CopyPlayWindow, the present's plain copy of the 640 x 480 play window, which
// the line must cost a small part of. BM_FitLongestCast is the once-a-cast fitting of every frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "fishing/fishing_line.h"
#include "fishing/line_shape.h"
#include "toolbox/graphics/tb_buffer.h"

namespace {

// A line of 20 frames unrolling along +x, 16 pixels a segment at the end.
LineShape LongShape() {
  LineShape shape;
  shape.frames = 20;
  for (int f = 0; f < shape.frames; ++f)
    for (int i = 0; i < kLinePoints; ++i) shape.stored.push_back({i * 1024 * (f + 1) / 20, (i * 37 % 11) * 64 * (20 - f)});
  return shape;
}

constexpr int32_t kReachX = 740 * 64, kReachY = -740 * 64;  // 1047 pixels up and to the right

void BM_DrawLineAtLongestCast(benchmark::State& state) {
  LineShape shape = LongShape();
  FitShapeToThrow(shape, kReachX, kReachY);
  TBBuffer play(640, 480, true, 8);
  for (auto _ : state) {
    DrawFishingLine(play, shape, shape.frames - 1, {60, 830}, {100, 360});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawLineAtLongestCast);

void BM_FitLongestCast(benchmark::State& state) {
  LineShape shape = LongShape();
  for (auto _ : state) {
    FitShapeToThrow(shape, kReachX, kReachY);
    benchmark::DoNotOptimize(shape.fitted.data());
  }
}
BENCHMARK(BM_FitLongestCast);

void BM_CopyPlayWindow(benchmark::State& state) {
  std::vector<uint8_t> from(640 * 480, 7), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_CopyPlayWindow);

}  // namespace
