// The bird sets file: any bytes are refused or read as 50 sets of 0 or 1.
// fuzz seeds: BIN
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/bird_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<BirdSets> sets = ParseBirdSets(std::span<const uint8_t>(data, size));
  int sum = 0;
  if (sets) {
    for (uint8_t set : *sets) sum += set;
  }
  return sum & 0;
}
