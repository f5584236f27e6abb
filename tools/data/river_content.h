// Content step "rivers": every generated river with its sections, the shared screens and their
// art. Shared files go into the resource volume; each river's own files into "RIVER%2u.TBV".
#pragma once

#include <string>
#include <vector>

#include "tools/data/data_set.h"
#include "tools/data/river_definitions.h"

namespace rivers {

// "RIVER%2u.TBV"
std::string RiverVolumeName(int river);

// Builds the rivers given (the default data set has all of them; tests may pass fewer).
void AddRivers(const std::vector<RiverDefinition>& rivers, DataSet& data);
// Only what the game reads of the rivers themselves: each river's volume, the section joins and
// the descriptions, without the shared art (screen library, tiles, overlays, objects, whitecaps).
void AddRiverVolumes(const std::vector<RiverDefinition>& rivers, DataSet& data);

}  // namespace rivers
