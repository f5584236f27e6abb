// The course of a generated river: per section, which screen lies on each cell of the 640 x 480
// map, turned how, with what current and coarse depth. The course is one 4-connected chain of
// screens from the section's upstream edge to its downstream edge, meandering, with pools, runs,
// riffles and fast water; a band of land screens two cells wide follows it on both sides.
// Neighbouring sections share their ten overlapping screens exactly.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/data/river_definitions.h"
#include "tools/data/river_layout.h"
#include "world/river_file.h"
#include "world/section_joins.h"
#include "world/world_coords.h"

namespace rivers {

constexpr int kSections = kRiverSections;
constexpr int kOverlapScreens = kOverlapUnits / kScreenSize;

enum class Reach : uint8_t { kPool, kRun, kRiffle, kRapid };

// One cell of a section: what the section map and the flow file hold there.
struct PlacedScreen {
  uint16_t screen = 0;    // 0 none, shared 1 .. 3899, special 3901 ..
  uint8_t rotation = 0;   // 0, 4, 8 or 12
  uint8_t speed = 0;      // current and course speed, 0 .. 15 (0 off the course)
  uint16_t direction = 0; // flow angle, 65536 a turn
  uint8_t depthSteps = 0; // coarse depth in steps of 20
};

struct CourseStep {
  int column, row;
  int entry, exit;  // sides; the first cell enters and the last leaves by the map's edge
  Reach reach;
};

struct SectionPlan {
  int section = 0;
  int landType = 0;
  std::vector<PlacedScreen> cells = std::vector<PlacedScreen>(size_t(kSectionColumns) * kSectionRows);
  std::vector<CourseStep> course;  // downstream order
  int startColumn = 0, startRow = 0;
  struct Access {
    int column, row;
    const AccessPointPlace* place;
  };
  std::vector<Access> access;

  PlacedScreen& At(int column, int row) { return cells[size_t(row) * kSectionColumns + column]; }
  const PlacedScreen& At(int column, int row) const { return cells[size_t(row) * kSectionColumns + column]; }
  static bool Inside(int column, int row) {
    return column >= 0 && row >= 0 && column < kSectionColumns && row < kSectionRows;
  }
};

// The five sections of a river, upstream first.
std::array<SectionPlan, kSections> LayOutRiver(const RiverDefinition& river);

// The land types of a river in the order of their first use (special screens go by this index).
std::vector<int> LandTypesInUse(const RiverDefinition& river);

}  // namespace rivers
