// The river file of a generated section: the river's climate, fish, access points and hatches,
// and the section's start screen.
#pragma once

#include <array>
#include <string>

#include "tools/data/river_course.h"
#include "tools/data/river_definitions.h"

namespace rivers {

std::string RiverFileBytes(const RiverDefinition& river, const std::array<SectionPlan, kSections>& plans, int section);
std::string RiverFileNameOf(int river, int section);

}  // namespace rivers
