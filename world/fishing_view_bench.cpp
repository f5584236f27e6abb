// The fishing view's drawing on the default data set's river 3 at its start, as the game shows it
// in a 640 x 480 play window: the whole view after a heading change and after a one-tile scroll,
// and one frame of incremental drawing. Compare each with CopyViewPicture, a plain copy of the
// 840 x 840 picture in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/river_section.h"
#include "world/section_map.h"

namespace {

// The scene at river 3's start, or none without the data set.
bool OpenRiverThree(FishingViewScene& scene, benchmark::State& state) {
  TBMountVolume(PONDARA_DEFAULT_DATA_DIR "/install/resource.tbv", 0);
  TBMountVolume(PONDARA_DEFAULT_DATA_DIR "/install/RIVER 3.TBV", 3);
  RiverRecord record;
  if (!ReadRiverSection(3, 0, record)) {
    state.SkipWithError("no default data set: build the data first");
    return false;
  }
  CurrentSectionMap().SetSection(3, 0);
  CurrentSectionMap().Invalidate();
  scene.SetPlaySize(640, 480);
  const FishingViewScene::Stand stand = scene.StandFacingWater(SectionStartPosition(record, 0), 0);
  return scene.Open(stand.at.x, stand.at.y, stand.heading, 0);
}

void Finish(FishingViewScene& scene) {
  scene.Close();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
}

void BM_CopyViewPicture(benchmark::State& state) {
  std::vector<uint8_t> from(840 * 840, 7), to(840 * 840);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 840 * 840);
}
BENCHMARK(BM_CopyViewPicture);

void BM_DrawAfterHeadingChange(benchmark::State& state) {
  FishingViewScene scene;
  if (!OpenRiverThree(scene, state)) return;
  const int headings[2] = {0, 49152};
  int n = 0;
  for (auto _ : state) {
    scene.Turn(headings[n++ & 1]);  // refills the view and draws every visible tile
    benchmark::ClobberMemory();
  }
  Finish(scene);
}
BENCHMARK(BM_DrawAfterHeadingChange);

void BM_DrawAfterOneTileScroll(benchmark::State& state) {
  FishingViewScene scene;
  if (!OpenRiverThree(scene, state)) return;
  int n = 0;
  for (auto _ : state) {
    scene.Scroll((n++ & 1) ? -1 : 1, 0);  // reads one line of tiles, draws every visible tile
    benchmark::ClobberMemory();
  }
  Finish(scene);
}
BENCHMARK(BM_DrawAfterOneTileScroll);

void BM_IncrementalFrame(benchmark::State& state) {
  FishingViewScene scene;
  if (!OpenRiverThree(scene, state)) return;
  TBBuffer play(640, 480, true, 8);
  for (auto _ : state) {
    scene.DrawTiles();       // nothing dirty
    scene.DrawFrame(play);   // the visible part, the objects on top
    benchmark::ClobberMemory();
  }
  Finish(scene);
}
BENCHMARK(BM_IncrementalFrame);

}  // namespace
