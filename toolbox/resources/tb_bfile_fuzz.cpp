// Chunk files: every way of finding chunks, at both levels, and reading what was found.
// fuzz seeds: TBB ANM ITF TBF
#include <string>

#include "toolbox/resources/tb_bfile.h"
#include "toolbox/resources/tb_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TBFuzzInputFile input(data, size, ".tbb");
  TBBFile file;
  if (!file.Open(input.Path(), "rb")) return 0;
  std::string bytes(64, '\0');
  for (const char* path : {"INF:", "BMP:", "ANM:", "TAG:", "ITF:", "TBF:", "ITF:INF:", "ITF:BUT:", "ANM:INF:"}) {
    for (int occurrence : {1, 2, 0}) {
      if (file.FindChunk(path, occurrence)) file.Read(bytes.data(), bytes.size());
    }
    for (int next = 0; next < 16 && file.FindChunk(path, -1); ++next) file.Read(bytes.data(), bytes.size());
  }
  return 0;
}
