#include "world/fishing_view_game.h"

#include "app/app_state.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "world/fishing_view_scene.h"
#include "world/game_clock.h"
#include "world/river_section.h"
#include "world/section_map.h"

namespace {
constexpr int kClearSky = 0;  // until the day's conditions choose one
}  // namespace

TBPoint SectionStartPosition(const RiverRecord& river, int section) {
  const RiverAccessPoint* chosen = nullptr;
  for (const RiverAccessPoint& point : river.accessPoints) {
    if (point.name[0] == '\0') break;
    if (chosen == nullptr) chosen = &point;
    if (point.section == section) {
      chosen = &point;
      break;
    }
  }
  const int column = chosen ? chosen->column : kSectionColumns / 2;
  const int row = chosen ? chosen->row : kSectionRows / 2;
  return {column * kScreenSize + kScreenSize / 2, row * kScreenSize + kScreenSize / 2};
}

bool OpenFishingView() {
  AppState& app = App();
  TBWinBuffer* screen = app.screen_buffer;
  if (screen == nullptr || CurrentRiver() < 0) return false;
  FishingViewScene& scene = TheFishingViewScene();
  scene.SetPlaySize(screen->Width(), screen->Height());
  const FishingViewScene::Stand stand =
      scene.StandFacingWater(SectionStartPosition(CurrentRiverRecord(), CurrentSection()), kClearSky);
  if (!scene.Open(stand.at.x, stand.at.y, stand.heading, kClearSky)) {
    scene.Close();
    return false;
  }
  if (app.game_palette) {
    screen->SetPalette(app.game_palette);
    screen->RealizePalette();
  }
  app.game_mode = kGameModeFishing;
  GameClockSetRunning(true);
  FishingViewFrame();
  return true;
}

void CloseFishingView() { TheFishingViewScene().Close(); }

bool FishingViewIsOpen() { return TheFishingViewScene().IsOpen(); }

void FishingViewFrame() {
  FishingViewScene& scene = TheFishingViewScene();
  TBWinBuffer* screen = App().screen_buffer;
  if (!scene.IsOpen() || screen == nullptr) return;
  scene.DrawTiles();
  scene.DrawFrame(*screen);
  screen->AddDirtyRect(0, 0, screen->Width(), screen->Height(), true);
}

int FishingViewWaterPixel(int32_t x, int32_t y) { return TheFishingViewScene().WaterPixelAt(x, y); }
