// One fishing frame on the default data set's river 3 with the whole fish pool in the water: the
// fish (restock check, lure, every free fish's step, the fight of a hooked fish, drawing every
// fish), the cast (caster and line), the control panel's step and its buttons and instruments
// redrawn, and the view's own frame into the 640 x 480 play window. The
// game's frame lasts 48 ms; the goal is under 1 ms. Compare with BM_CopyPlayWindow
// (fishing_line_bench.cpp), a plain copy of the same play window, in the same run.
#include <benchmark/benchmark.h>

#include "app/app_state.h"
#include "fishing/casting_game.h"
#include "fishing/control_panel.h"
#include "fishing/fight.h"
#include "fishing/fish_drawing.h"
#include "fishing/fish_pool.h"
#include "fishing/fishing_steps.h"
#include "fishing/lure_state.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_hotspot.h"
#include "world/angler.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/river_section.h"
#include "world/section_map.h"

namespace {

constexpr int kPlayWidth = 640, kPlayHeight = 480;

bool OpenRiverThree(benchmark::State& state) {
  TBMountVolume(PONDARA_DEFAULT_DATA_DIR "/install/resource.tbv", 0);
  TBMountVolume(PONDARA_DEFAULT_DATA_DIR "/install/RIVER 3.TBV", 3);
  if (!LoadRiverSection(3, 0)) {
    state.SkipWithError("no default data set: build the data first");
    return false;
  }
  CurrentSectionMap().SetSection(3, 0);
  CurrentSectionMap().Invalidate();
  FishingViewScene& scene = TheFishingViewScene();
  scene.SetPlaySize(kPlayWidth, kPlayHeight);
  const FishingViewScene::Stand stand = scene.StandFacingWater(SectionStartPosition(CurrentRiverRecord(), 0), 0);
  if (!scene.Open(stand.at.x, stand.at.y, stand.heading, 0)) return false;
  Angler().x = scene.view().angler().x;
  Angler().y = scene.view().angler().y;
  return true;
}

// Every free record of the pool into the water, on a grid over the upper half of the view.
void FillTheWater() {
  FishPool& pool = ThePool();
  const FishingView& view = TheFishingViewScene().view();
  int n = 0;
  while (FishRecord* fish = pool.Take()) {
    const TBPoint at = view.ViewToWorld({60 + (n % 10) * 72, 40 + (n / 10) * 50});
    fish->x = at.x;
    fish->y = at.y;
    fish->species = n % 6;
    fish->weight = uint16_t(5 + n % 40);
    fish->active = 1;
    fish->stamina = 2000;
    fish->attention = fish->attentionBase = 120;
    fish->depth = 20;
    pool.PutInWater(*fish);
    ++n;
  }
}

// A cast in the water with the first fish of the water list on it.
void CastAndHook() {
  const TBRect seen = TheFishingViewScene().VisibleRect();
  if (!AnglerCast().InProgress()) DemoCastAt({seen.x + seen.w / 2, seen.y + seen.h / 3});
  for (int i = 0; i < 200 && AnglerCast().State() < kCastInWater; ++i) CastStep();
  FishStep();
  if (!FightOn()) {
    if (FishRecord* fish = ThePool().First(FishList::kWater)) HookFish(*fish);
  }
}

void BM_FishingFrameFullPool(benchmark::State& state) {
  if (!OpenRiverThree(state)) return;
  TBWinBuffer screen(kPlayWidth, kPlayHeight, true, 8);
  App().screen_buffer = &screen;
  App().game_mode = kGameModeFishing;
  const bool panel = CreateControlPanel();
  FishStep();  // the first restock of the river
  FillTheWater();
  CastAndHook();
  FishingViewScene& scene = TheFishingViewScene();
  for (auto _ : state) {
    FishStep();
    CastStep();
    ControlPanelStep();
    scene.DrawTiles();
    scene.DrawFrame(screen);
    DrawHotspots(0, 0);
    benchmark::ClobberMemory();
    if (!FightOn() || !AnglerCast().InProgress()) {
      state.PauseTiming();
      CastAndHook();
      state.ResumeTiming();
    }
  }
  state.counters["fish"] = ThePool().Count(FishList::kWater);
  state.counters["panel"] = panel ? 1 : 0;
  DestroyControlPanel();
  ReleaseCasting();
  ReleaseFishGraphics();
  ResetFight();
  ThePool().Reset();
  scene.Close();
  App().screen_buffer = nullptr;
  App().game_mode = kGameModeMenus;
  ResetAngler();
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
}
BENCHMARK(BM_FishingFrameFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
