// Turning 16 x 16 tiles of 8-bit pixels a quarter turn in registers, two tiles at a time where
// the processor has 32-byte vectors: the inner step of the unscaled turned draws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tb_kernel {

// True when 32-byte byte vectors (and their interleaves) can be used here.
bool HaveWideVectors();

// Where a turned tile goes and how: rows of the destination, stride bytes apart; transparent
// keeps the destination's pixel wherever the source pixel is 0.
struct TileTarget {
  uint8_t* d = nullptr;
  ptrdiff_t stride = 0;
  bool transparent = false;
};

// True when 64-byte byte vectors with byte masks can be used here.
bool HaveWiderVectors();

// Two neighbouring tiles from 16 source rows: rows[k] + column .. + 31 holds column k of both
// tiles, the first 16 bytes for `first`, the next 16 for `second`. Destination row t of a tile
// takes the bytes t of the rows, or 15 - t when reversed. Only with wide vectors.
void TurnTilePair(const uint8_t* const (&rows)[16], int32_t column, bool reversed, const TileTarget& first,
                  const TileTarget& second);

}  // namespace tb_kernel

namespace tb_kernel {
// Four neighbouring tiles the same way, from rows[k] + column .. + 63. Only with wider vectors.
void TurnTileQuad(const uint8_t* const (&rows)[16], int32_t column, bool reversed, const TileTarget (&targets)[4]);
}  // namespace tb_kernel
