// A resource volume: its directory and entry headers, and every entry read through the file
// layer once it is mounted.
// fuzz seeds: TBV
#include <cstdio>
#include <string>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_fuzz_input.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/resources/tb_volume_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TBFuzzInputFile input(data, size, ".tbv");
  std::FILE* file = std::fopen(input.Path().c_str(), "rb");
  if (!file) return 0;
  TBVolumeDirectory directory;
  std::vector<std::string> names;
  if (TBReadVolumeDirectory(file, directory) == TBVolumeError::kNone) {
    for (const TBVolumeRecord& record : directory.records) {
      TBVolumeEntryHeader entry;
      if (TBReadVolumeEntryHeader(file, directory, record.offset, entry)) names.push_back(entry.name);
    }
  }
  std::fclose(file);
  if (TBMountVolume(input.Path(), 7)) {
    for (const std::string& name : names) {
      TBFile entry;
      std::string bytes;
      if (entry.Open(name, "rb")) entry.ReadAll(bytes);
    }
    TBUnmountAllVolumes();
  }
  return 0;
}
