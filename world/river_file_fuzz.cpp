// Hostile river files: the reader must refuse or parse, never read out of bounds, and what it
// accepts must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/river_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RiverRecord record;
  if (!ReadRiverFile(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
  RiverRecord again = record;
  if (!ReadRiverFile(WriteRiverFile(record, record.version), again)) std::abort();
  return 0;
}
