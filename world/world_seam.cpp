#include "world/world_seam.h"

#include "app/app_state.h"
#include "world/current.h"
#include "world/depth.h"
#include "world/flow_file.h"
#include "world/game_clock.h"
#include "world/section_joins.h"
#include "world/section_map.h"

namespace {

WorldSeam* g_installed = nullptr;

}  // namespace

uint32_t WorldSeam::SectionCell(int column, int row) { return ::SectionCell(column, row); }
int WorldSeam::CoarseDepth(int32_t x, int32_t y) { return ::CoarseDepth(x, y); }
void WorldSeam::CellCurrent(int32_t x, int32_t y, int& direction, int& speed) { ::CellCurrent(x, y, direction, speed); }
int WorldSeam::WaterDepth(int32_t x, int32_t y) { return ::WaterDepth(x, y); }
void WorldSeam::Current(int32_t x, int32_t y, int smoothing, int& dx, int& dy) { CurrentVector(x, y, smoothing, dx, dy); }
bool WorldSeam::LoadCourse() { return River() >= 0 && LoadFlow(River()); }
int WorldSeam::CourseSpeed(int column, int row, int section) { return ::CourseSpeed(column, row, section); }
int WorldSeam::CourseDirection(int column, int row, int section) { return ::CourseDirection(column, row, section); }
const SectionJoins& WorldSeam::Joins() { return LoadedSectionJoins(); }
// The views that draw the river register their pictures here as they come; none does yet.
int WorldSeam::WaterPixel(int32_t, int32_t) { return kNotOnView; }
int WorldSeam::ObjectAt(int32_t, int32_t) { return 0; }
int WorldSeam::GameMode() { return App().game_mode; }
int WorldSeam::River() { return CurrentSectionMap().river(); }
int WorldSeam::Section() { return CurrentSectionMap().section(); }
bool WorldSeam::NetworkGame() { return App().network_game != 0; }
TripKind WorldSeam::Trip() { return TripKind::kTrip; }
TravelBoat WorldSeam::Boat() { return TravelBoat::kDriftBoat; }
bool WorldSeam::Wading() { return false; }
bool WorldSeam::ClockRunning() { return GameClockRunning(); }

WorldSeam& World() {
  static WorldSeam real;
  return g_installed ? *g_installed : real;
}

void InstallWorldSeam(WorldSeam* seam) { g_installed = seam; }
