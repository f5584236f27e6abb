// The foam the wind raises on the fishing view's water: "whitecap.anm", one sequence per sky,
// wind strength and wind direction (3 x 3 x 8, sky slowest) and a raindrop ring last, over one
// bitmap table.
#pragma once

#include "tools/data/data_set.h"

namespace rivers {

constexpr int kWhitecapFrameSize = 24;  // square frames, the effect's centre in the middle
constexpr int kWhitecapFrames = 6;      // per sequence
constexpr const char* kWhitecapTable = "WHITECAP.TBB";

// Adds the animation and its table; false with the reason in data.
bool AddWhitecaps(DataSet& data);

}  // namespace rivers
