// Feeds arbitrary bytes as a section map and reads cells across and beyond it.
#include <cstdint>
#include <string>

#include <unistd.h>

#include "platform/files.h"
#include "world/section_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/section-map-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  if (!plat::SetCurrentDirectory(dir)) return 0;
  if (!plat::WriteFileAtomically(dir + "/RIV90.SCR", std::string(reinterpret_cast<const char*>(data), size))) return 0;
  SectionMapCache map;
  map.SetSection(9, 0);
  for (int i = 0; i < 64; ++i) map.Cell(i * 13 - 20, i * 11 - 20);
  return 0;
}
