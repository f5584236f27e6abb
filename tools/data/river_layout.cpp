#include "tools/data/river_layout.h"

namespace rivers {

int QuarterTurnsFor(Shape shape, int sideA, int sideB) {
  if (shape == Shape::kLand) return 0;
  // The canonical screens join the south side with north (straight) or east (bend).
  const int partner = shape == Shape::kStraight ? kNorth : kEast;
  for (int turns = 0; turns < 4; ++turns) {
    const int a = TurnSide(kSouth, turns), b = TurnSide(partner, turns);
    if ((a == sideA && b == sideB) || (a == sideB && b == sideA)) return turns;
  }
  return -1;
}

}  // namespace rivers
