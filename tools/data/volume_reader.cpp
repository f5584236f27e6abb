#include "tools/data/volume_reader.h"

#include <sys/types.h>

#include "platform/files.h"

VolumeFile::~VolumeFile() {
  if (file_) std::fclose(file_);
}

bool VolumeFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  file_ = plat::OpenFile(path, "rb");
  if (!file_) {
    error = path + ": cannot be opened";
    return false;
  }
  const TBVolumeError problem = TBReadVolumeDirectory(file_, directory_);
  if (problem != TBVolumeError::kNone) {
    error = path + ": " + TBVolumeErrorText(problem);
    return false;
  }
  return true;
}

bool VolumeFile::ReadEntryHeader(size_t index, TBVolumeEntryHeader& entry, std::string& error) {
  if (TBReadVolumeEntryHeader(file_, directory_, directory_.records[index].offset, entry)) return true;
  error = path_ + ": entry " + std::to_string(index + 1) + " runs past the end of the file";
  return false;
}

bool VolumeFile::ReadEntryData(const TBVolumeEntryHeader& entry, std::string& bytes, std::string& error) {
  bytes.resize(entry.size);
  if (::fseeko(file_, static_cast<off_t>(entry.data_offset), SEEK_SET) == 0 &&
      std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size()) {
    return true;
  }
  error = path_ + ": " + entry.name + " cannot be read";
  return false;
}

bool ReadVolumeNames(const std::string& path, VolumeNames& names, std::string& error) {
  VolumeFile file;
  if (!file.Open(path, error)) return false;
  names.params = file.directory().params;
  names.names.clear();
  for (size_t k = 0; k < file.directory().records.size(); ++k) {
    TBVolumeEntryHeader entry;
    if (!file.ReadEntryHeader(k, entry, error)) return false;
    names.names.push_back(entry.name);
  }
  return true;
}
