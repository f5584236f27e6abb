// The registry of the menu screens' button ids (tools/data/screens/ids.txt): every id with the
// interface file it belongs to and the name the screens' layouts use for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScreenId {
  uint32_t id = 0;
  std::string interface_file;
  std::string name;
};

// Lines of "id interface-file name"; blank lines and "#" comments are skipped. False, with the
// line in error, for a malformed line, an id outside 1 .. 65535, or an id or a (file, name) pair
// given twice.
bool ParseScreenIds(const std::string& source, std::vector<ScreenId>& ids, std::string& error);

// The registry's directory in the source tree.
std::string ScreenSourceDirectory();
// Reads and parses the registry's ids.txt; false with the path and the reason in error.
bool ReadScreenIds(std::vector<ScreenId>& ids, std::string& error);

class ScreenIdRegistry {
 public:
  explicit ScreenIdRegistry(std::vector<ScreenId> ids) : ids_(std::move(ids)) {}
  // The id of the name in the file, 0 when the registry has none.
  uint32_t Find(const std::string& interface_file, const std::string& name) const;
  const std::vector<ScreenId>& All() const { return ids_; }

 private:
  std::vector<ScreenId> ids_;
};
