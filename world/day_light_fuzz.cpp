#include <cstddef>
#include <cstdint>

#include "world/day_light.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  LightRecord record;
  // The first byte picks the record; the rest is the file.
  ReadLightRecord({data + 1, size - 1}, int(data[0]) - 40, record);
  return 0;
}
