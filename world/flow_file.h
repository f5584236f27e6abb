// The river's course: one flow file per section ("riv%d%d.flo", river and section), 640 x 480
// cells of one byte, column-major (the cell of screen column c, row r is at c x 480 + r). Low 4
// bits: course speed (0 = off the course; 6 and more is fast water). High 4 bits: the direction
// the water flows (downstream) in steps of 4096 angle units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/river_file.h"

constexpr int kFlowColumns = 640;
constexpr int kFlowRows = 480;
constexpr size_t kFlowFileSize = size_t(kFlowColumns) * kFlowRows;
constexpr int kFastWaterSpeed = 6;

std::string FlowFileName(int river, int section);

// One section's course in memory.
struct FlowMap {
  std::vector<uint8_t> cells = std::vector<uint8_t>(kFlowFileSize, 0);

  static bool Inside(int column, int row) {
    return column >= 0 && column < kFlowColumns && row >= 0 && row < kFlowRows;
  }
  // 0 outside the grid.
  uint8_t Cell(int column, int row) const { return Inside(column, row) ? cells[size_t(column) * kFlowRows + row] : 0; }
  int Speed(int column, int row) const { return Cell(column, row) & 15; }
  // The direction as an angle (0 .. 61440).
  int Direction(int column, int row) const { return (Cell(column, row) >> 4) * 4096; }
  // Speed 0 .. 15; the angle is rounded to the nearest of the 16 steps. Ignored outside the grid.
  void Set(int column, int row, int speed, int angle);
};

// The cell byte for a speed and an angle (rounded to the nearest 4096 step, 16-bit wrap).
uint8_t FlowCell(int speed, int angle);

// A flow file must be exactly 307200 bytes; anything else is refused.
bool ParseFlowFile(std::span<const uint8_t> bytes, FlowMap& map);
std::string FlowFileBytes(const FlowMap& map);
// Through the volumes; false when the file is missing or not a flow file.
bool ReadFlowFile(const std::string& name, FlowMap& map);
bool WriteFlowFile(const std::string& path, const FlowMap& map);

// The five sections' courses of one river, held together. When any of the five cannot be read
// all are released and travel costs nothing.
bool LoadFlow(int river);
void ReleaseFlow();
// The river whose courses are loaded, -1 when none.
int LoadedFlowRiver();
// The low nibble of the flow cell (0 when nothing is loaded or outside the grid or sections).
int CourseSpeed(int column, int row, int section);
// The high nibble as an angle (high nibble x 4096).
int CourseDirection(int column, int row, int section);
