// Reading resource volumes in the data builder's tools, with messages for a person.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "toolbox/resources/tb_volume_format.h"

// What a lookup sees of a volume: its hash parameters and its names in directory order.
struct VolumeNames {
  TBVolumeHashParams params;
  std::vector<std::string> names;
};

class VolumeFile {
 public:
  VolumeFile() = default;
  ~VolumeFile();
  VolumeFile(const VolumeFile&) = delete;
  VolumeFile& operator=(const VolumeFile&) = delete;

  // Errors read "<path>: <what is wrong>".
  bool Open(const std::string& path, std::string& error);
  const TBVolumeDirectory& directory() const { return directory_; }
  bool ReadEntryHeader(size_t index, TBVolumeEntryHeader& entry, std::string& error);
  bool ReadEntryData(const TBVolumeEntryHeader& entry, std::string& bytes, std::string& error);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  TBVolumeDirectory directory_;
};

// The names and hash parameters of a volume file, for use as a neighbour when packing.
bool ReadVolumeNames(const std::string& path, VolumeNames& names, std::string& error);
