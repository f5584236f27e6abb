// Headless automation scripts and key names.
// fuzz seeds: SCRIPT
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  plat::ParseScript(source, "/tmp");
  plat::KeyStroke stroke;
  plat::ParseKeyName(source.substr(0, 32), stroke);
  return 0;
}
