// Travel along the river's course: the time a boat trip takes, measured one flow cell (one
// screen) at a time along the course in the flow files, with fast water blocking the way
// upstream and a limit on going back up the river in one day.
#pragma once

#include <cstdint>

// The special results of TravelCost.
constexpr int kTravelUnreachable = -1;  // upstream beyond today's limit
// Any result below -1 is a move blocked by fast water: its time is the magnitude.

// A point of the river: the section and the world coordinates inside it.
struct RiverPoint {
  int section = -1;
  int32_t x = 0;
  int32_t y = 0;
};

// The cost in hundredths of a second of travelling from `from` to `to` by boat: 0 when it cannot
// be measured (the clock stopped, a network trip, no course, a point off the grid); -1 when the
// target lies upstream beyond today's limit; below -1 when fast water blocks the way upstream, and
// then `to` is moved to the screen's corner where the water turns fast.
int TravelCost(RiverPoint from, RiverPoint& to);
// Whether the course from one point to the other goes upstream.
bool TravelGoesUpstream(RiverPoint from, RiverPoint to);

// ToAdjacentSection over the current river's joins (world/section_joins.h).
bool ToAdjacentSection(int target, int32_t& x, int32_t& y, int section);

// The furthest point downstream reached today.
void SetTravelReference(int32_t x, int32_t y, int section);
void ClearTravelReference();
// The reference, section -1 when there is none.
RiverPoint TravelReference();
