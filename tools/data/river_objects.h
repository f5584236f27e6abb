// The animated objects of the river screens: boulders that break the current, in a calm, a
// running and a rough form (the game picks the form from the current), as "riv%03d.anm"
// animations over one bitmap table, and their single pictures for the navigation view.
#pragma once

#include <string>

#include "tools/data/data_set.h"

namespace rivers {

constexpr int kObjectFrameSize = 40;  // square frames
constexpr const char* kObjectTable = "RIVOBJ.TBB";
constexpr const char* kNavigationPictures = "WATERANM.TBB";

// "riv%03d.anm"
std::string ObjectAnimationName(int object);

// Adds the animations, their table and the navigation pictures; false with the reason in data.
bool AddRiverObjects(DataSet& data);

}  // namespace rivers
