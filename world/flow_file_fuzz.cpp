/*
 * Feeds arbitrary bytes to the flow parser and, when they are accepted, reads cells across the
 * whole column range.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/flow_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FlowMap map;
  if (ParseFlowFile(std::span<const uint8_t>(data, size), map)) {
    int sum = 0;
    for (int c = 0; c < kFlowColumns; c += 7) sum += map.Speed(c, c % kFlowRows) + map.Direction(c, 0);
    return sum & 0;
  }
  return 0;
}
