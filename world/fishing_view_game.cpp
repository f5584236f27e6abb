/*
 * Connects the fishing view's scene to the running game: it picks a starting place, opens the view
 * in the space above the control panel and draws each frame to the screen buffer. OpenFishingView
 * finds a stand and passes it to OpenFishingViewAt, which sets everything up and draws the first
 * frame itself. After that, FishingViewFrame is the step to repeat while the scene is open. The
 * whitecap animation is held here from opening to closing, and the callbacks given to the
 * whitecaps read it at the time of the call.
 */
#include "world/fishing_view_game.h"

#include <algorithm>

#include "app/app_state.h"
#include "fishing/control_panel.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "world/conditions.h"
#include "world/fishing_view_scene.h"
#include "world/game_clock.h"
#include "world/river_section.h"
#include "world/section_map.h"
#include "world/travel_controls.h"
#include "world/whitecaps.h"

namespace {
// The day's sky, held to the kinds that have tile sets.
int DaySky() { return std::clamp<int>(Conditions().sky, 0, kSkyKinds - 1); }

TBAnim* whitecapAnimation = nullptr;  // while the view is open
int missingSky = -1;                  // a sky whose tile set would not open: not tried every frame

// Does no harm when nothing is loaded. The pointer is cleared because the frame code and the
// sequenceFrames callback test it.
void ReleaseWhitecaps() {
  if (whitecapAnimation) whitecapAnimation->Release();
  whitecapAnimation = nullptr;
  TheWhitecaps().Reset();
}

// The callbacks hold a reference to the scene's view, so the result must not outlive the scene;
// FishingViewFrame builds a new one each time.
WhitecapScene WhitecapSceneOf(FishingViewScene& scene) {
  WhitecapScene w;
  w.seen = scene.VisibleRect();
  const FishingView& view = scene.view();
  w.viewToWorld = [&view](TBPoint p) { return view.ViewToWorld(p); };
  w.worldToView = [&view](TBPoint p) { return view.WorldToView(p); };
  w.overlayAt = [&view](TBPoint p) {
    // Points outside the view count as covered, which also keeps the tile index below in range.
    // Inside, (130, 70) is row 1, column 2, so tile 16.
    if (p.x < 0 || p.y < 0 || p.x >= kScreenSize || p.y >= kScreenSize) return true;
    const ViewTile& tile = view.tiles()[size_t((p.y / kTileSize) * kScreenTiles + p.x / kTileSize)];
    return tile.record.featureActive != 0 && (tile.record.overlay & 0xFFF) != 0;
  };
  w.sequenceFrames = [](int sequence) {
    TBAnim* anim = whitecapAnimation;
    if (anim == nullptr || sequence < 0 || sequence >= anim->SequenceCount()) return 0;
    return anim->FrameCount(anim->GetSequence(sequence).id);
  };
  return w;
}
}  // namespace

// Takes the section's first access point, else the river's first one, else the middle of the map;
// an empty name ends the list. The result is the centre of that screen, so column 3 gives x = 3 x
// 840 + 420 = 2940.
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
  TBWinBuffer* screen = App().screen_buffer;
  if (screen == nullptr || CurrentRiver() < 0) return false;
  FishingViewScene& scene = TheFishingViewScene();
  scene.SetPlaySize(screen->Width(), screen->Height() - ControlPanelHeight());
  const FishingViewScene::Stand stand =
      scene.StandFacingWater(SectionStartPosition(CurrentRiverRecord(), CurrentSection()), DaySky());
  return OpenFishingViewAt(stand.at.x, stand.at.y, stand.heading);
}

bool OpenFishingViewAt(int32_t x, int32_t y, int heading) {
  AppState& app = App();
  TBWinBuffer* screen = app.screen_buffer;
  if (screen == nullptr || CurrentRiver() < 0) return false;
  FishingViewScene& scene = TheFishingViewScene();
  // The control panel takes the bottom of the play window; the view is what lies above it.
  CreateControlPanel();
  scene.SetPlaySize(screen->Width(), screen->Height() - ControlPanelHeight());
  // The panel already exists at this point and has to be removed again on failure. The map is
  // closed only after success, so a failed opening leaves it in place.
  if (!scene.Open(x, y, heading, DaySky())) {
    scene.Close();
    DestroyControlPanel();
    return false;
  }
  CloseRiverMap();  // the view takes the play window from the map
  if (app.game_palette) {
    screen->SetPalette(app.game_palette);
    screen->RealizePalette();
  }
  // Frees the animation of a view that was still open, whose pointer the load would otherwise
  // overwrite.
  ReleaseWhitecaps();
  whitecapAnimation = TBAnim::Load(kWhitecapAnimation);
  app.game_mode = kGameModeFishing;
  GameClockSetRunning(true);
  FishingViewFrame();
  return true;
}

void CloseFishingView() {
  ReleaseWhitecaps();
  TheFishingViewScene().Close();
}

bool FishingViewIsOpen() { return TheFishingViewScene().IsOpen(); }

void FishingViewFrame() {
  FishingViewScene& scene = TheFishingViewScene();
  TBWinBuffer* screen = App().screen_buffer;
  if (!scene.IsOpen() || screen == nullptr) return;
  // The conditions window may change the sky during a trip.
  if (DaySky() != missingSky && !scene.UseSky(DaySky())) missingSky = DaySky();
  scene.DrawTiles();
  scene.DrawFrame(*screen);
  const WhitecapScene whitecaps = WhitecapSceneOf(scene);
  // Runs after the view is drawn, so that the whitecaps lie on top of it. It steps even without an
  // animation, in which case each sequence reports 0 frames.
  TheWhitecaps().Step(whitecaps, Conditions());
  if (whitecapAnimation) {
    const TBRect seen = scene.VisibleRect();
    // The corner of the visible part is passed along because whitecap positions are worked out in
    // view terms, while the screen shows the view from that corner on.
    TheWhitecaps().Draw(*whitecapAnimation, *screen, {seen.x, seen.y}, whitecaps);
  }
  screen->AddDirtyRect(0, 0, screen->Width(), screen->Height(), true);
  ControlPanelStep();
}

int FishingViewWaterPixel(int32_t x, int32_t y) { return TheFishingViewScene().WaterPixelAt(x, y); }
