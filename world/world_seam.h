// The queries the river world answers for the movement, fishing and insect code, behind one
// interface so that tests can put a tiny fake river under them. The default seam answers from the
// real section map, flow files, view pictures and game state; a test derives from it and overrides
// what its fake river provides (the depth, current and travel functions then run over the fake).
#pragma once

#include <cstdint>

struct SectionJoins;
struct TBBitmap;

// What WaterPixel says when no view picture shows the point.
constexpr int kNotOnView = -1;

enum class TripKind { kTrip, kTournament, kCareer };
enum class TravelBoat { kDriftBoat, kCanoe };

class WorldSeam {
 public:
  virtual ~WorldSeam() = default;

  // The section map's cell of screen (column, row) of the current section; 0 outside the map.
  virtual uint32_t SectionCell(int column, int row);
  // The coarse depth of the screen under (x, y): 0 (dry) to 300 in steps of 20.
  virtual int CoarseDepth(int32_t x, int32_t y);
  // The screen's current: direction in angle units (relative to the fishing view's turn while it
  // is shown), speed 0 .. 15.
  virtual void CellCurrent(int32_t x, int32_t y, int& direction, int& speed);
  // The refined depth for movement and fishing (WaterDepth of world/depth.h).
  virtual int WaterDepth(int32_t x, int32_t y);
  // The current in world units per step x 16 (CurrentVector of world/current.h).
  virtual void Current(int32_t x, int32_t y, int smoothing, int& dx, int& dy);
  // Loads the current river's five flow files if they are not in memory; false when they cannot be.
  virtual bool LoadCourse();
  // The flow file's course speed (0 off the course) and direction of a screen of a section.
  virtual int CourseSpeed(int column, int row, int section);
  virtual int CourseDirection(int column, int row, int section);
  // How the sections of the rivers join ("MAPS.RES").
  virtual const SectionJoins& Joins();
  // The palette index of the current view picture at world (x, y) when it is a water colour, 0
  // when the point is drawn in another colour, kNotOnView when no view picture shows it.
  virtual int WaterPixel(int32_t x, int32_t y);
  // The object number (low 12 bits) of the fishing view's first tile whose object picture covers
  // world (x, y) and that `wanted` accepts; 0 for none or outside the fishing view.
  virtual int ObjectAt(int32_t x, int32_t y, bool (*wanted)(int object));
  // The game mode (kGameModeRiverMap, kGameModeTravel, kGameModeFishing, kGameModeMenus).
  virtual int GameMode();
  // The current river and section (-1 before one is loaded).
  virtual int River();
  virtual int Section();
  virtual bool NetworkGame();
  virtual TripKind Trip();
  virtual TravelBoat Boat();
  virtual bool Wading();
  virtual bool ClockRunning();
};

// The travelling view registers its half-scale picture and the world point at its corner, so
// that the default seam reads water from it; none while there is no travelling view.
void SetTravelViewPicture(const TBBitmap* picture, int32_t originX, int32_t originY);

// The seam in use: the installed one, else the default.
WorldSeam& World();
// Installs a seam (a test's fake river); nullptr puts the default back. The caller keeps it alive.
void InstallWorldSeam(WorldSeam* seam);

// Puts a fake under the world for one scope.
class ScopedWorldSeam {
 public:
  explicit ScopedWorldSeam(WorldSeam& seam) { InstallWorldSeam(&seam); }
  ~ScopedWorldSeam() { InstallWorldSeam(nullptr); }
  ScopedWorldSeam(const ScopedWorldSeam&) = delete;
  ScopedWorldSeam& operator=(const ScopedWorldSeam&) = delete;
};
