#include "tools/data/volume_commands.h"

#include <cstdio>

#include "platform/files.h"

namespace {

// A hostile volume must not write outside the directory it is extracted into.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

}  // namespace

bool ListVolume(const std::string& volume_path, std::string& listing, std::string& error) {
  VolumeFile file;
  if (!file.Open(volume_path, error)) return false;
  const TBVolumeDirectory& directory = file.directory();
  listing = "volume " + volume_path + "\nversion " + std::to_string(directory.version) + "\nentries " +
            std::to_string(directory.records.size()) + "\nhash positions";
  for (const uint8_t p : directory.params.positions) listing += " " + std::to_string(p);
  listing += "\nhash weights";
  for (const uint8_t w : directory.params.weights) listing += " " + std::to_string(w);
  listing += "\n";
  for (size_t k = 0; k < directory.records.size(); ++k) {
    TBVolumeEntryHeader entry;
    if (!file.ReadEntryHeader(k, entry, error)) return false;
    char line[64];
    std::snprintf(line, sizeof line, "%10u ", entry.size);
    listing += line + entry.name + "\n";
  }
  return true;
}

bool PackDirectory(const std::string& directory, const std::string& volume_path, const VolumeNeighbours& neighbours,
                   std::string& error) {
  if (!plat::DirectoryExists(directory)) {
    error = directory + ": no such directory";
    return false;
  }
  VolumeEntries entries;
  for (const std::string& name : plat::ListDirectory(directory)) {
    const std::string path = directory + "/" + name;
    if (!plat::FileExists(path)) continue;
    std::string bytes;
    if (!plat::ReadWholeFile(path, bytes)) {
      error = path + ": cannot be read";
      return false;
    }
    entries.emplace_back(name, std::move(bytes));
  }
  std::string volume;
  if (!PackVolume(entries, neighbours, volume, error)) {
    error = directory + ": " + error;
    return false;
  }
  if (!plat::WriteFileAtomically(volume_path, volume)) {
    error = volume_path + ": cannot be written";
    return false;
  }
  return true;
}

bool ExtractVolume(const std::string& volume_path, const std::string& directory, std::string& error) {
  VolumeFile file;
  if (!file.Open(volume_path, error)) return false;
  if (!plat::MakeDirectories(directory)) {
    error = directory + ": cannot be created";
    return false;
  }
  for (size_t k = 0; k < file.directory().records.size(); ++k) {
    TBVolumeEntryHeader entry;
    std::string bytes;
    if (!file.ReadEntryHeader(k, entry, error) || !file.ReadEntryData(entry, bytes, error)) return false;
    if (!IsPlainFileName(entry.name)) {
      error = volume_path + ": entry " + std::to_string(k + 1) + " has no usable file name";
      return false;
    }
    const std::string path = directory + "/" + entry.name;
    if (!plat::WriteFileAtomically(path, bytes)) {
      error = path + ": cannot be written";
      return false;
    }
  }
  return true;
}

int RunListCommand(const CommandArgs& args) {
  if (args.size() != 2) return ReportUsage("list VOLUME");
  std::string listing, error;
  if (!ListVolume(args[1], listing, error)) return ReportFailure(error);
  std::fputs(listing.c_str(), stdout);
  return 0;
}

int RunPackCommand(const CommandArgs& args) {
  constexpr const char* kUsage = "pack DIR VOLUME [--above VOLUME]... [--below VOLUME]...";
  if (args.size() < 3 || args.size() % 2 == 0) return ReportUsage(kUsage);
  std::vector<VolumeNames> neighbour_names((args.size() - 3) / 2);
  VolumeNeighbours neighbours;
  for (size_t k = 3; k < args.size(); k += 2) {
    VolumeNames& names = neighbour_names[(k - 3) / 2];
    std::string error;
    if (args[k] == "--above") {
      neighbours.searched_before.push_back(&names);
    } else if (args[k] == "--below") {
      neighbours.searched_after.push_back(&names);
    } else {
      return ReportUsage(kUsage);
    }
    if (!ReadVolumeNames(args[k + 1], names, error)) return ReportFailure(error);
  }
  std::string error;
  if (!PackDirectory(args[1], args[2], neighbours, error)) return ReportFailure(error);
  return 0;
}

int RunExtractCommand(const CommandArgs& args) {
  if (args.size() != 3) return ReportUsage("extract VOLUME DIR");
  std::string error;
  if (!ExtractVolume(args[1], args[2], error)) return ReportFailure(error);
  return 0;
}
