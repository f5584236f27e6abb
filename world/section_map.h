// The section map ("RIV%d%d.SCR"): 640 x 480 little-endian 32-bit cells, row-major, no header,
// saying which screen lies where and carrying each screen's current and coarse depth.
//
// Cell bits: 0-11 screen (0 none, 1..3899 shared library, 3901..4095 special screen
// number - 3900), 12-15 orientation code (0, 4, 8, 12), 16-19 spare (kept), 20-23 current
// speed 0..15, 24-27 current direction in steps of 4096 angle units, 28-31 coarse depth in
// steps of 20 depth units (0 dry land).
//
// The map is never held whole: `SectionCell` serves cells from a 16 x 16 window re-read from
// the file when a cell falls outside it or the section changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SectionCellFields {
  uint16_t screen = 0;            // 0..4095
  uint8_t orientation = 0;        // 0..15 (0, 4, 8, 12 in practice)
  uint8_t spare = 0;              // 0..15
  uint8_t currentSpeed = 0;       // 0..15
  uint8_t currentDirection = 0;   // 0..15 compass steps of 4096
  uint8_t coarseDepth = 0;        // 0..15 steps of 20
  bool operator==(const SectionCellFields&) const = default;
};

constexpr int kSectionCellCount = 640 * 480;
constexpr int kSectionMapBytes = kSectionCellCount * 4;
constexpr int kSectionCacheSize = 16;

// Each field is masked to its bits.
uint32_t EncodeSectionCell(const SectionCellFields& fields);
SectionCellFields DecodeSectionCell(uint32_t cell);

constexpr int CellScreenNumber(uint32_t cell) { return static_cast<int>(cell & 0xFFF); }
// The screen number with its orientation code, as `LoadScreen` takes it.
constexpr int CellScreenWithOrientation(uint32_t cell) { return static_cast<int>(cell & 0xFFFF); }
constexpr int CellCurrentSpeed(uint32_t cell) { return static_cast<int>((cell >> 20) & 15); }
constexpr int CellCurrentDirection(uint32_t cell) { return static_cast<int>(((cell >> 24) & 15) * 4096); }
constexpr int CellCoarseDepth(uint32_t cell) { return static_cast<int>((cell >> 28) * 20); }

// "RIV%d%d.SCR" with the river and section numbers, no padding.
std::string SectionMapFileName(int river, int section);

// The file's bytes for a whole map of kSectionCellCount cells (row-major); false and no bytes
// when the count is wrong.
bool WriteSectionMap(const std::vector<uint32_t>& cells, std::string& bytes);

// The 16 x 16 cell window over one section's map file.
class SectionMapCache {
 public:
  // Names the section whose map later reads use; the window is refilled on the next read.
  void SetSection(int river, int section);
  // Forgets the window (a new section was loaded).
  void Invalidate() { valid_ = false; }
  // The cell at (column, row); 0 outside 0..639 x 0..479, and 0 for cells the file lacks.
  uint32_t Cell(int column, int row);
  // The section named last (-1 before any); the current river and section for the world.
  int river() const { return river_; }
  int section() const { return section_; }
  // Reads of the file so far (for tests of the window).
  int fills() const { return fills_; }

 private:
  void Fill(int column, int row);

  int river_ = -1;
  int section_ = -1;
  bool valid_ = false;
  int origin_column_ = 0;
  int origin_row_ = 0;
  int fills_ = 0;
  uint32_t cells_[kSectionCacheSize][kSectionCacheSize] = {};
};

// The current section's map, one instance: the section loader names the section.
SectionMapCache& CurrentSectionMap();
// The cell of the current section's map (as SectionMapCache::Cell).
uint32_t SectionCell(int column, int row);
// Coarse depth of the screen under world (x, y): (cell >> 28) x 20.
int CoarseDepth(int32_t x, int32_t y);
// Current across the screen under world (x, y): direction in angle units, speed 0..15.
void CellCurrent(int32_t x, int32_t y, int& direction, int& speed);
