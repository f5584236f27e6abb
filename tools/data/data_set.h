// What a content step of the data builder produces: named entries for the resource volume and
// loose files for the installation and media directories. The builder writes them out at the end.
#pragma once

#include <map>
#include <string>
#include <vector>

struct DataSet {
  // Entry name (upper or mixed case, no directory) -> bytes, packed into install/resource.tbv.
  std::map<std::string, std::string> resource_entries;
  // Relative path -> bytes, written below install/ and media/.
  std::map<std::string, std::string> install_files;
  std::map<std::string, std::string> media_files;
  // A step that cannot make its content says why here; the build then fails with these.
  std::vector<std::string> errors;

  void AddResource(const std::string& name, std::string bytes) { resource_entries[name] = std::move(bytes); }
  void Fail(std::string message) { errors.push_back(std::move(message)); }
};
