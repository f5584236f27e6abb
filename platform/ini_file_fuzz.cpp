// Settings files: parsing, and a value set in any document reads back as set.
// fuzz seeds: INI
#include <string>

#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::IniFile file;
  file.Parse(text);
  file.Get("PONDARA", "Music");
  if (file.Set("PONDARA", "Fuzz", " a value ")) {
    plat::IniFile again;
    again.Parse(file.Text());
    if (again.Get("PONDARA", "Fuzz") != " a value ") __builtin_trap();
  }
  file.Remove("PONDARA", "Music");
  return 0;
}
