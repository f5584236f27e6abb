// Turning 16 x 16 tiles of 8-bit pixels a quarter turn in registers, several side by side where
// the processor has wide vectors: the inner step of the turned draws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tb_kernel {

struct WideBlock;

// True when 32-byte byte vectors can be used here.
bool HaveWideVectors();
// True when 64-byte byte vectors with byte masks can be used here.
bool HaveWiderVectors();

// Where a turned tile goes and how: rows of the destination, stride bytes apart; transparent
// keeps the destination's pixel wherever the source pixel is 0.
struct TileTarget {
  uint8_t* d = nullptr;
  ptrdiff_t stride = 0;
  bool transparent = false;
};

// Two neighbouring tiles from 16 source rows: rows[k] + column .. + 31 holds column k of both
// tiles, the first 16 bytes for `first`, the next 16 for `second`. Destination row t of a tile
// takes the bytes t of the rows, or 15 - t when reversed. Only with wide vectors.
void TurnTilePair(const uint8_t* const (&rows)[16], int32_t column, bool reversed, const TileTarget& first,
                  const TileTarget& second);
// Four tiles side by side in the destination, 16 rows of 64: rows[k] + column .. + 15 is
// destination column k. Only with wider vectors.
void TurnTileRun(const uint8_t* const (&rows)[64], int32_t column, bool reversed, const TileTarget& target);
// Four tiles of a stretched turn: the block's 64 picks of rows[k] are column k of the four
// tiles. Only with wider vectors and wide permutes, and a usable block.
void GatherTurnedQuad(const uint8_t* const (&rows)[16], const WideBlock& block, const TileTarget (&targets)[4]);

}  // namespace tb_kernel
