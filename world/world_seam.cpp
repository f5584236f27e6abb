/*
 * Answers the world queries from the running game. Most methods forward to a free function or a
 * piece of global state; WaterPixel and ObjectAt instead work on the picture or tiles now shown,
 * and CellCurrent asks the fishing view while that is on screen. Callers go through World(), which
 * returns the installed seam or else one default object. Inside the methods, GameMode() and
 * River() are virtual calls, so a derived seam that overrides them also changes the answers built
 * on them.
 */
#include "world/world_seam.h"

#include "app/app_state.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap.h"
#include "world/angler.h"
#include "world/current.h"
#include "world/depth.h"
#include "world/fishing_view_game.h"
#include "world/fishing_view_scene.h"
#include "world/flow_file.h"
#include "world/game_clock.h"
#include "world/section_joins.h"
#include "world/section_map.h"

namespace {

// Borrowed, not owned; null selects the default seam in World().
WorldSeam* g_installed = nullptr;

// Holds only a pointer to the caller's picture, which must be replaced or cleared before that
// picture is destroyed.
struct TravelViewPicture {
  const TBBitmap* picture = nullptr;
  int32_t originX = 0;
  int32_t originY = 0;
};
TravelViewPicture g_travel_view;

// The fishing view when it is what the player sees.
FishingViewScene* ShownFishingView(WorldSeam& world) {
  FishingViewScene& scene = TheFishingViewScene();
  // The mode alone is not enough: the scene must also be open before its view is used.
  return world.GameMode() == kGameModeFishing && scene.IsOpen() ? &scene : nullptr;
}

}  // namespace

// The leading :: matters here and below: without it the name would find the member itself and
// recurse without end.
uint32_t WorldSeam::SectionCell(int column, int row) { return ::SectionCell(column, row); }
int WorldSeam::CoarseDepth(int32_t x, int32_t y) { return ::CoarseDepth(x, y); }
void WorldSeam::CellCurrent(int32_t x, int32_t y, int& direction, int& speed) {
  if (FishingViewScene* scene = ShownFishingView(*this)) {
    scene->view().CellCurrent(x, y, direction, speed);
  } else {
    ::CellCurrent(x, y, direction, speed);
  }
}
int WorldSeam::WaterDepth(int32_t x, int32_t y) { return ::WaterDepth(x, y); }
void WorldSeam::Current(int32_t x, int32_t y, int smoothing, int& dx, int& dy) { CurrentVector(x, y, smoothing, dx, dy); }
// A negative river means no section is loaded, so LoadFlow is not tried.
bool WorldSeam::LoadCourse() { return River() >= 0 && LoadFlow(River()); }
int WorldSeam::CourseSpeed(int column, int row, int section) { return ::CourseSpeed(column, row, section); }
int WorldSeam::CourseDirection(int column, int row, int section) { return ::CourseDirection(column, row, section); }
const SectionJoins& WorldSeam::Joins() { return LoadedSectionJoins(); }
int WorldSeam::WaterPixel(int32_t x, int32_t y) {
  if (GameMode() == kGameModeFishing) return FishingViewWaterPixel(x, y);
  const TBBitmap* travel = g_travel_view.picture;
  if (GameMode() != kGameModeTravel || !travel) return kNotOnView;
  // The travelling view is drawn at half scale.
  const int32_t vx = (x - g_travel_view.originX) / 2;
  const int32_t vy = (y - g_travel_view.originY) / 2;
  // The left and top edges are compared in world units, because one unit outside gives -1 / 2 = 0
  // and would pass as column 0.
  if (x < g_travel_view.originX || y < g_travel_view.originY || vx >= travel->width || vy >= travel->height) {
    return kNotOnView;
  }
  return IsWaterPixel(*travel, vx, vy);
}

// Tiles are searched row by row from the top left, so where two accepted pictures overlap, the
// earlier tile wins. The filter is a plain function pointer and cannot carry state.
int WorldSeam::ObjectAt(int32_t x, int32_t y, bool (*wanted)(int object)) {
  FishingViewScene* scene = ShownFishingView(*this);
  if (!scene) return 0;
  const TBPoint point = scene->view().WorldToView({x, y});
  const auto& tiles = scene->view().tiles();
  for (int p = 0; p < kScreenTileCount; ++p) {
    const ViewTile& tile = tiles[size_t(p)];
    const int object = tile.record.object & 0xFFF;
    // The filter runs before the box test, so it is also asked about objects that do not cover the
    // point.
    if (object == 0 || !tile.anim || !wanted(object)) continue;
    // Object frames are square, so the picture's box is the same in every orientation.
    const TBRect box{(p % kScreenTiles) * kTileSize + tile.record.objectX, (p / kScreenTiles) * kTileSize + tile.record.objectY,
                     tile.anim->Width(), tile.anim->Height()};
    if (box.Contains(point.x, point.y)) return object;
  }
  return 0;
}
int WorldSeam::GameMode() { return App().game_mode; }
int WorldSeam::River() { return CurrentSectionMap().river(); }
int WorldSeam::Section() { return CurrentSectionMap().section(); }
bool WorldSeam::NetworkGame() { return App().network_game != 0; }
TripKind WorldSeam::Trip() { return TripKind::kTrip; }
TravelBoat WorldSeam::Boat() { return Angler().boatType == kCanoe ? TravelBoat::kCanoe : TravelBoat::kDriftBoat; }
bool WorldSeam::Wading() { return Angler().wading; }
bool WorldSeam::ClockRunning() { return GameClockRunning(); }

WorldSeam& World() {
  static WorldSeam real;
  // Chosen anew on each call, so installing or removing a seam takes effect at once, unless a
  // caller has kept the old reference.
  return g_installed ? *g_installed : real;
}

void InstallWorldSeam(WorldSeam* seam) { g_installed = seam; }

// Passing a null picture makes WaterPixel answer kNotOnView in travel mode.
void SetTravelViewPicture(const TBBitmap* picture, int32_t originX, int32_t originY) {
  g_travel_view = {picture, originX, originY};
}
