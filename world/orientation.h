// Orientation codes of screens and tiles: bit 0 mirrors left-right, bit 1 top-bottom, bit 2 a
// quarter turn clockwise, bit 3 a half turn (the blitter's orientation bits). The rotation of a
// code is its bits 2-3; rotation arithmetic never changes the mirror bits.
#pragma once

#include <cstdint>

#include "world/world_coords.h"

constexpr int RotationOf(int code) { return code & 12; }

// Turns a tile (or object, overlay) number's code by r (0, 4, 8, 12) clockwise; a number whose
// low 12 bits are 0 is left alone.
uint16_t TurnTileNumber(uint16_t number, int r);
// Turns a screen number's code back by r (used when the view itself is turned).
uint16_t CounterTurnScreen(uint16_t number, int r);

// A tile position row x column in a 14 x 14 grid.
struct TilePosition {
  int row = 0;
  int column = 0;
  bool operator==(const TilePosition&) const = default;
};

// Where the file's tile (row i, column j) lies once its screen is turned by rotation o:
// 0 (i, j); 4 (j, 13 - i); 8 (13 - i, 13 - j); 12 (13 - j, i).
TilePosition PlaceTurned(int o, TilePosition file);
// The file position that lands on `placed` under rotation o (the inverse of PlaceTurned).
TilePosition UnplaceTurned(int o, TilePosition placed);

// The fishing view's rotation for the angler's heading: the quadrant q of heading + 8192 gives
// 4, 8, 12, 0 for q = 0, 1, 2, 3, so that the angler looks up the view.
int ViewRotationForHeading(int heading);
