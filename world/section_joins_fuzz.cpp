/*
 * Parses arbitrary bytes as a joins table and tries to carry one point through sections 0 to 4 of
 * each river.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/section_joins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SectionJoins joins = ParseSectionJoins({reinterpret_cast<const char*>(data), size});
  for (int river = 0; river < kJoinRivers; ++river) {
    // This start lies 100 units inside both the right and the bottom overlap.
    int x = 529300, y = 394900;
    for (int s = 0; s < 4; ++s) ToAdjacentSection(joins, river, s + 1, x, y, s);
  }
  return 0;
}
