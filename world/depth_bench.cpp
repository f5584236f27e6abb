// The cost of the river queries the fishing and travel code make many times a frame: the refined
// depth of every detail pixel of a screen (compare with CopyScreenOfDetail, a plain copy of the
// same pixels), and a travel cost over 100 screens of course (compare with SumCourseCells, the
// same cells read straight from the flow map).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "world/depth.h"
#include "world/fake_river.h"
#include "world/travel_cost.h"

namespace {

void BM_DetailDepthOfAScreen(benchmark::State& state) {
  ForgetDepthDetail();
  FakeRiver river;
  river.riverNumber = 47;  // no pictures: the window reads as the coarse depth
  river.SetScreen(5, 5, 6, 0, 0);
  ScopedWorldSeam seam(river);
  for (auto _ : state) {
    int sum = 0;
    for (int py = 0; py < 28; ++py)
      for (int px = 0; px < 28; ++px) sum += DetailDepth(5 * 840 + px * 30, 5 * 840 + py * 30);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 28 * 28);
  ForgetDepthDetail();
}
BENCHMARK(BM_DetailDepthOfAScreen);

void BM_CopyScreenOfDetail(benchmark::State& state) {
  std::vector<uint8_t> window(840 * 840, 255), screen(28 * 28);
  for (auto _ : state) {
    for (int y = 0; y < 28; ++y) std::memcpy(&screen[size_t(y) * 28], &window[size_t(140 + y) * 840 + 140], 28);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 28 * 28);
}
BENCHMARK(BM_CopyScreenOfDetail);

void BM_TravelCostOf100Screens(benchmark::State& state) {
  FakeRiver river;
  river.mode = kGameModeRiverMap;
  river.SetCourseRow(0, 100, 0, 639, 2);
  ScopedWorldSeam seam(river);
  for (auto _ : state) {
    RiverPoint to{0, 300 * 840, 100 * 840};
    benchmark::DoNotOptimize(TravelCost({0, 200 * 840, 100 * 840}, to));
  }
}
BENCHMARK(BM_TravelCostOf100Screens);

void BM_SumCourseCells(benchmark::State& state) {
  FlowMap flow;
  for (int c = 0; c < 640; ++c) flow.Set(c, 100, 2, 0);
  for (auto _ : state) {
    int sum = 0;
    for (int c = 200; c < 310; ++c) sum += flow.Speed(c, 100);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SumCourseCells);

}  // namespace
