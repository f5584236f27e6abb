/*
 * Does arithmetic on the rotation bits in the top four bits of a number, and maps grid positions
 * to match.
 */
#include "world/orientation.h"

uint16_t TurnTileNumber(uint16_t number, int r) {
  if ((number & 0xFFF) == 0) return number;
  const int code = number >> 12;
  // The mask wraps the sum: 0x9123 turned by 12 has rotation 8 + 12 = 20, kept as 4, giving
  // 0x5123.
  const int turned = ((RotationOf(code) + r) & 12) | (code & 3);
  return static_cast<uint16_t>((number & 0xFFF) | (turned << 12));
}

uint16_t CounterTurnScreen(uint16_t number, int r) {
  const int code = number >> 12;
  // Adding 16 keeps the difference from going negative: 0 - 4 + 16 = 12.
  const int turned = ((RotationOf(code) - r + 16) & 12) | (code & 3);
  return static_cast<uint16_t>((number & 0xFFF) | (turned << 12));
}

TilePosition PlaceTurned(int o, TilePosition f) {
  constexpr int last = kScreenTiles - 1;
  switch (RotationOf(o)) {
    case 4: return {f.column, last - f.row};
    case 8: return {last - f.row, last - f.column};
    case 12: return {last - f.column, f.row};
    default: return f;
  }
}

TilePosition UnplaceTurned(int o, TilePosition placed) { return PlaceTurned((16 - RotationOf(o)) & 12, placed); }

int ViewRotationForHeading(int heading) {
  // The mask wraps a full turn: 57344 + 8192 = 65536 gives q = 0.
  const int q = ((heading + 8192) & 0xC000) >> 14;
  static constexpr int kRotation[4] = {4, 8, 12, 0};
  return kRotation[q];
}
