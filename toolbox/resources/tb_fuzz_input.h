// For fuzz targets: the input bytes as a file of their own, for readers that take a name.
//
// Each target's source says which files of the generated data set seed it, in a line
// "// fuzz seeds: EXT EXT..." (file extensions, in any case; TBV is the resource volume itself,
// INI and SCRIPT are samples scripts/fuzz.sh writes); scripts/fuzz.sh reads that line.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

class TBFuzzInputFile {
 public:
  TBFuzzInputFile(const uint8_t* data, size_t size, const char* extension) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/pondara_fuzz_" + std::to_string(::getpid()) + extension;
    if (std::FILE* f = std::fopen(path_.c_str(), "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
  }
  ~TBFuzzInputFile() { std::remove(path_.c_str()); }
  TBFuzzInputFile(const TBFuzzInputFile&) = delete;
  TBFuzzInputFile& operator=(const TBFuzzInputFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
