/*
 * Reads, writes and packs the flow grids and keeps one river's five sections in memory for the
 * course queries. LoadFlow fills that single shared course, ReleaseFlow empties it, and without it
 * the queries answer 0.
 */
#include "world/flow_file.h"

#include <array>
#include <cstdio>
#include <optional>

#include "toolbox/resources/tb_file.h"

namespace {

struct LoadedCourse {
  int river = -1;
  std::array<FlowMap, kRiverSections> sections;
};

std::optional<LoadedCourse>& Course() {
  static std::optional<LoadedCourse> course;
  return course;
}

const FlowMap* CourseSection(int section) {
  auto& course = Course();
  if (!course || section < 0 || section >= kRiverSections) return nullptr;
  return &course->sections[size_t(section)];
}

}  // namespace

std::string FlowFileName(int river, int section) {
  char name[32];
  std::snprintf(name, sizeof name, "riv%d%d.flo", river, section);
  return name;
}

uint8_t FlowCell(int speed, int angle) {
  // Adding half a step rounds to the nearest, and the mask wraps the top: 2048 gives step 1, while
  // 63488 + 2048 = 65536 becomes step 0.
  const int step = (((angle + 2048) & 0xFFFF) >> 12) & 15;
  return uint8_t(step << 4 | (speed & 15));
}

void FlowMap::Set(int column, int row, int speed, int angle) {
  if (Inside(column, row)) cells[size_t(column) * kFlowRows + row] = FlowCell(speed, angle);
}

bool ParseFlowFile(std::span<const uint8_t> bytes, FlowMap& map) {
  if (bytes.size() != kFlowFileSize) return false;
  map.cells.assign(bytes.begin(), bytes.end());
  return true;
}

std::string FlowFileBytes(const FlowMap& map) { return std::string(map.cells.begin(), map.cells.end()); }

bool ReadFlowFile(const std::string& name, FlowMap& map) {
  TBFile file;
  if (!file.Open(name, "rb") || file.Length() != int64_t(kFlowFileSize)) return false;
  std::string bytes;
  if (!file.ReadAll(bytes)) return false;
  return ParseFlowFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, map);
}

bool WriteFlowFile(const std::string& path, const FlowMap& map) {
  TBFile file;
  if (!file.Open(path, "wb")) return false;
  const bool written = file.Write(map.cells.data(), map.cells.size()) == map.cells.size();
  // Close stands first so that the file is closed even after a short write.
  return file.Close() == 0 && written;
}

bool LoadFlow(int river) {
  auto& course = Course();
  if (course && course->river == river) return true;
  // The old river goes before reading starts, and the new one is moved in only once all five
  // sections are read, so a failure leaves nothing loaded rather than a mixture. A river already
  // held is not read again until it is released.
  course.reset();
  LoadedCourse loaded;
  loaded.river = river;
  for (int s = 0; s < kRiverSections; ++s) {
    if (!ReadFlowFile(FlowFileName(river, s), loaded.sections[size_t(s)])) return false;
  }
  course = std::move(loaded);
  return true;
}

void ReleaseFlow() { Course().reset(); }

int LoadedFlowRiver() { return Course() ? Course()->river : -1; }

int CourseSpeed(int column, int row, int section) {
  const FlowMap* map = CourseSection(section);
  return map ? map->Speed(column, row) : 0;
}

int CourseDirection(int column, int row, int section) {
  const FlowMap* map = CourseSection(section);
  return map ? map->Direction(column, row) : 0;
}
