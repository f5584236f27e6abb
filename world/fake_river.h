// For tests: a tiny river put under the world seam. Screens are set one by one; every other
// screen is dry land off the course. Header only, so any test program can use it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "app/app_state.h"
#include "world/flow_file.h"
#include "world/section_joins.h"
#include "world/section_map.h"
#include "world/world_coords.h"
#include "world/world_seam.h"

class FakeRiver : public WorldSeam {
 public:
  // A screen of the current section's map: coarse depth in steps of 20, current speed 0 .. 15
  // and direction in steps of 4096.
  void SetScreen(int column, int row, int depthSteps, int speed, int directionStep) {
    SectionCellFields fields;
    fields.screen = 1;
    fields.coarseDepth = uint8_t(depthSteps);
    fields.currentSpeed = uint8_t(speed);
    fields.currentDirection = uint8_t(directionStep);
    cells[{column, row}] = EncodeSectionCell(fields);
  }
  // A course cell of a section's flow file.
  void SetCourse(int section, int column, int row, int speed, int angle) {
    flows[size_t(section)].Set(column, row, speed, angle);
  }
  // A straight course along a row from one column to another (either way), flowing that way.
  void SetCourseRow(int section, int row, int fromColumn, int toColumn, int speed) {
    const int step = toColumn >= fromColumn ? 1 : -1;
    for (int c = fromColumn; c != toColumn + step; c += step) SetCourse(section, c, row, speed, step > 0 ? 0 : 32768);
  }

  uint32_t SectionCell(int column, int row) override {
    const auto it = cells.find({column, row});
    return it == cells.end() ? 0 : it->second;
  }
  int CoarseDepth(int32_t x, int32_t y) override {
    return CellCoarseDepth(SectionCell(ScreenColumnOf(x), ScreenRowOf(y)));
  }
  void CellCurrent(int32_t x, int32_t y, int& direction, int& speed) override {
    const uint32_t cell = SectionCell(ScreenColumnOf(x), ScreenRowOf(y));
    direction = CellCurrentDirection(cell);
    speed = CellCurrentSpeed(cell);
  }
  bool LoadCourse() override { return courseLoaded; }
  int CourseSpeed(int column, int row, int section) override {
    return section >= 0 && section < kRiverSections ? flows[size_t(section)].Speed(column, row) : 0;
  }
  int CourseDirection(int column, int row, int section) override {
    return section >= 0 && section < kRiverSections ? flows[size_t(section)].Direction(column, row) : 0;
  }
  int WaterDepth(int32_t x, int32_t y) override { return waterDepth >= 0 ? waterDepth : WorldSeam::WaterDepth(x, y); }
  const SectionJoins& Joins() override { return joins; }
  int WaterPixel(int32_t, int32_t) override { return waterPixel; }
  int ObjectAt(int32_t, int32_t, bool (*wanted)(int)) override { return wanted(object & 0xFFF) ? object & 0xFFF : 0; }
  int GameMode() override { return mode; }
  int River() override { return riverNumber; }
  int Section() override { return sectionNumber; }
  bool NetworkGame() override { return network; }
  TripKind Trip() override { return trip; }
  TravelBoat Boat() override { return boat; }
  bool Wading() override { return wading; }
  bool ClockRunning() override { return clockRunning; }

  std::map<std::pair<int, int>, uint32_t> cells;
  std::array<FlowMap, kRiverSections> flows;
  SectionJoins joins;
  bool courseLoaded = true;
  int waterPixel = kNotOnView;
  int waterDepth = -1;  // -1: the real WaterDepth over this river
  int object = 0;
  int mode = kGameModeTravel;
  int riverNumber = 1;
  int sectionNumber = 0;
  bool network = false;
  TripKind trip = TripKind::kTrip;
  TravelBoat boat = TravelBoat::kDriftBoat;
  bool wading = false;
  bool clockRunning = true;
};
