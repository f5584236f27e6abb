/*
 * Runs the content steps into one DataSet in memory and only then writes it out, so a failing step
 * leaves the output directory untouched. Writing goes through a comparison with the file already
 * on disk, which keeps unchanged files and their times as they are. The resource volume comes
 * first, then the installation files, then the media files; the first failure ends the run, and
 * files written before it stay.
 */
#include "tools/data/data_build.h"

#include <cstdio>

#include "platform/files.h"
#include "tools/data/content_steps.h"
#include "tools/data/volume_writer.h"

namespace {

struct WriteCounts {
  int written = 0;
  int unchanged = 0;
};

// A relative path that stays below the directory it is written into.
bool StaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  size_t pos = 0;
  // The test is <= so that a trailing separator is caught: for "a/" the second round starts at pos
  // 2, the path's size, finds an empty part and refuses it.
  while (pos <= path.size()) {
    size_t end = path.find_first_of("/\\", pos);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(pos, end - pos);
    if (part.empty() || part == "." || part == "..") return false;
    pos = end + 1;
  }
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes, WriteCounts& counts, std::string& error) {
  std::string existing;
  if (plat::ReadWholeFile(path, existing) && existing == bytes) {
    ++counts.unchanged;
    return true;
  }
  // The parent directories must exist before the file is written; a path without a slash has none
  // to make.
  const size_t slash = path.rfind('/');
  if ((slash != std::string::npos && !plat::MakeDirectories(path.substr(0, slash))) ||
      !plat::WriteFileAtomically(path, bytes)) {
    error = path + ": cannot be written";
    return false;
  }
  ++counts.written;
  return true;
}

bool WriteFiles(const std::map<std::string, std::string>& files, const std::string& directory, WriteCounts& counts,
                std::string& error) {
  for (const auto& [name, bytes] : files) {
    if (!StaysInside(name)) {
      error = name + ": not a relative path below " + directory;
      return false;
    }
    if (!WriteIfChanged(directory + "/" + name, bytes, counts, error)) return false;
  }
  return true;
}

}  // namespace

bool MakeDataSet(DataSet& data, std::string& error) {
  for (const ContentStep& step : ContentSteps()) {
    step.build(data);
    // The steps share one data set, so checking after each one lets the message name the step that
    // complained. Only its first complaint is reported.
    if (!data.errors.empty()) {
      error = std::string(step.name) + ": " + data.errors.front();
      return false;
    }
  }
  return true;
}

bool WriteDataSet(const DataSet& data, const std::string& directory, std::string& error) {
  const VolumeEntries entries(data.resource_entries.begin(), data.resource_entries.end());
  std::string volume;
  if (!PackVolume(entries, {}, volume, error)) {
    error = "resource.tbv: " + error;
    return false;
  }
  WriteCounts counts;
  if (!WriteIfChanged(directory + "/install/resource.tbv", volume, counts, error) ||
      !WriteFiles(data.install_files, directory + "/install", counts, error) ||
      !WriteFiles(data.media_files, directory + "/media", counts, error)) {
    return false;
  }
  if (counts.written > 0) {
    std::printf("pondara-data: %s: %d files written, %d left as they were\n", directory.c_str(), counts.written,
                counts.unchanged);
  }
  return true;
}

int RunBuildCommand(const CommandArgs& args) {
  // args[0] is the command's own name, so a complete call has two entries.
  if (args.size() != 2) return ReportUsage("build DIR");
  DataSet data;
  std::string error;
  if (!MakeDataSet(data, error) || !WriteDataSet(data, args[1], error)) return ReportFailure(error);
  return 0;
}
