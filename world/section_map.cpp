/*
 * Packs and unpacks section map cells and serves them from a small window over the map file. World
 * positions go through CoarseDepth or CellCurrent to SectionCell and on to one shared
 * SectionMapCache, whose Cell calls Fill when the wanted cell is not in the window. SetSection has
 * to name a river and section first, or the cells read as 0.
 */
#include "world/section_map.h"

#include <algorithm>
#include <cstdio>

#include "toolbox/resources/tb_file.h"
#include "world/world_coords.h"

uint32_t EncodeSectionCell(const SectionCellFields& f) {
  // Masking before the shift keeps an oversized field from spilling into its neighbour. Screen
  // 3905, orientation 12, spare 9, speed 7, direction 15 and depth 11 pack to 0xBF79CF41.
  return (static_cast<uint32_t>(f.screen) & 0xFFF) | (static_cast<uint32_t>(f.orientation & 15) << 12) |
         (static_cast<uint32_t>(f.spare & 15) << 16) | (static_cast<uint32_t>(f.currentSpeed & 15) << 20) |
         (static_cast<uint32_t>(f.currentDirection & 15) << 24) |
         (static_cast<uint32_t>(f.coarseDepth & 15) << 28);
}

SectionCellFields DecodeSectionCell(uint32_t cell) {
  SectionCellFields f;
  f.screen = static_cast<uint16_t>(cell & 0xFFF);
  f.orientation = static_cast<uint8_t>((cell >> 12) & 15);
  f.spare = static_cast<uint8_t>((cell >> 16) & 15);
  f.currentSpeed = static_cast<uint8_t>((cell >> 20) & 15);
  f.currentDirection = static_cast<uint8_t>((cell >> 24) & 15);
  f.coarseDepth = static_cast<uint8_t>((cell >> 28) & 15);
  return f;
}

std::string SectionMapFileName(int river, int section) {
  char name[32];
  std::snprintf(name, sizeof name, "RIV%d%d.SCR", river, section);
  return name;
}

bool WriteSectionMap(const std::vector<uint32_t>& cells, std::string& bytes) {
  bytes.clear();
  if (cells.size() != static_cast<size_t>(kSectionCellCount)) return false;
  bytes.resize(kSectionMapBytes);
  for (size_t i = 0; i < cells.size(); ++i) {
    // Writes the low byte first whatever the host's byte order: 0x04030201 becomes 01 02 03 04.
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((cells[i] >> (8 * b)) & 0xFF);
  }
  return true;
}

void SectionMapCache::SetSection(int river, int section) {
  // Naming the same section again keeps the window; Invalidate is what forces a fresh read then.
  if (river != river_ || section != section_) valid_ = false;
  river_ = river;
  section_ = section;
}

uint32_t SectionMapCache::Cell(int column, int row) {
  if (column < 0 || row < 0 || column >= kSectionColumns || row >= kSectionRows) return 0;
  if (!valid_ || column < origin_column_ || row < origin_row_ || column >= origin_column_ + kSectionCacheSize ||
      row >= origin_row_ + kSectionCacheSize) {
    Fill(column, row);
  }
  return cells_[row - origin_row_][column - origin_column_];
}

void SectionMapCache::Fill(int column, int row) {
  // Starts the window 8 cells before the wanted one but keeps it inside the map: column 100 gives
  // 92 to 107, column 639 gives 624 to 639. The wanted cell is thus always inside, which Cell
  // relies on for its indexing.
  origin_column_ = std::clamp(column - 8, 0, kSectionColumns - kSectionCacheSize);
  origin_row_ = std::clamp(row - 8, 0, kSectionRows - kSectionCacheSize);
  // Set before the file is opened, so a missing map is served as an empty window instead of being
  // opened again for each cell.
  valid_ = true;
  ++fills_;
  // Cleared first, so cells the file cannot supply read as 0 and not as the previous window's.
  for (auto& line : cells_) std::fill(std::begin(line), std::end(line), 0u);
  if (river_ < 0 || section_ < 0) return;
  TBFile file;
  if (!file.Open(SectionMapFileName(river_, section_), "rb")) return;
  uint8_t raw[kSectionCacheSize * 4];
  for (int r = 0; r < kSectionCacheSize; ++r) {
    const int64_t offset = (static_cast<int64_t>(origin_row_ + r) * kSectionColumns + origin_column_) * 4;
    if (file.Seek(offset, 0) != offset) break;
    const size_t got = file.Read(raw, sizeof raw) / 4;  // a short file leaves the rest empty
    for (size_t c = 0; c < got; ++c) {
      // The top byte is widened to unsigned before its shift because it reaches bit 31, the sign
      // bit of an int.
      cells_[r][c] = raw[c * 4] | (raw[c * 4 + 1] << 8) | (raw[c * 4 + 2] << 16) |
                     (static_cast<uint32_t>(raw[c * 4 + 3]) << 24);
    }
  }
}

SectionMapCache& CurrentSectionMap() {
  static SectionMapCache cache;
  return cache;
}

uint32_t SectionCell(int column, int row) { return CurrentSectionMap().Cell(column, row); }

int CoarseDepth(int32_t x, int32_t y) { return CellCoarseDepth(SectionCell(ScreenColumnOf(x), ScreenRowOf(y))); }

void CellCurrent(int32_t x, int32_t y, int& direction, int& speed) {
  // Direction and speed come from one cell, so they belong to the same screen.
  const uint32_t cell = SectionCell(ScreenColumnOf(x), ScreenRowOf(y));
  direction = CellCurrentDirection(cell);
  speed = CellCurrentSpeed(cell);
}
