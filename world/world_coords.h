// World coordinates: signed 32-bit units, one unit one pixel of the fishing view at full scale.
// A tile is 60 x 60 units, a screen 14 x 14 tiles, a section 640 x 480 screens; y grows downward.
#pragma once

#include <cstdint>

constexpr int32_t kTileSize = 60;
constexpr int kScreenTiles = 14;                        // tiles per screen row or column
constexpr int kScreenTileCount = kScreenTiles * kScreenTiles;
constexpr int32_t kScreenSize = kTileSize * kScreenTiles;  // 840
constexpr int kSectionColumns = 640;
constexpr int kSectionRows = 480;
constexpr int32_t kWorldWidth = kScreenSize * kSectionColumns;   // 537600
constexpr int32_t kWorldHeight = kScreenSize * kSectionRows;     // 403200

// Screen column and row of a world position; -1 for a negative coordinate (plain division
// would truncate -1 .. -839 toward screen 0).
constexpr int ScreenColumnOf(int32_t x) { return x < 0 ? -1 : x / kScreenSize; }
constexpr int ScreenRowOf(int32_t y) { return y < 0 ? -1 : y / kScreenSize; }
// Tile column or row inside the screen of a non-negative coordinate.
constexpr int TileInScreenOf(int32_t v) { return (v % kScreenSize) / kTileSize; }
