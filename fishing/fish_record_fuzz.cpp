#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fishing/fish_record.h"
#include "fishing/fish_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<uint8_t, kFishRecordBytes> bytes{};
  std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
  FishRecord fish;
  if (!ReadFishRecord(bytes, fish)) return 0;
  // Whatever the game looks up with a read fish lies in its tables.
  if (!IsFishType(fish.species) || fish.animGroup < 0 || fish.animGroup >= kFishGroups || fish.direction < 0 ||
      fish.direction > 15)
    __builtin_trap();
  // Written back, everything but the links (always zero) is as it was read.
  std::array<uint8_t, kFishRecordBytes> again{};
  WriteFishRecord(fish, again);
  if (std::memcmp(again.data() + 8, bytes.data() + 8, kFishRecordBytes - 8) != 0) __builtin_trap();
  return FishLength(fish.weight) & 0;
}
