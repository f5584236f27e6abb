/*
 * Turns the text of ids.txt into checked id entries and answers lookups by interface file and
 * name. ReadScreenIds loads the file from the source tree and passes its text to ParseScreenIds,
 * which stops at the first bad line; each adds its own prefix to the error, so a message has the
 * path, then the line number, then the reason. ScreenIdRegistry takes a finished list and checks
 * nothing itself, so the uniqueness its lookup relies on comes from the parser.
 */
#include "tools/data/screens_registry.h"

#include <set>
#include <sstream>
#include <utility>

#include "platform/files.h"

// Entries are appended line by line, so after a failure ids still holds those from the lines
// before the bad one.
bool ParseScreenIds(const std::string& source, std::vector<ScreenId>& ids, std::string& error) {
  std::istringstream lines(source);
  std::string line;
  std::set<uint32_t> seen_ids;
  std::set<std::pair<std::string, std::string>> seen_names;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto where = [&] { return "ids.txt:" + std::to_string(number) + ": "; };
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    long long id = 0;
    ScreenId entry;
    std::string extra;
    // The read of extra has to fail: a fourth field, even a trailing "#" remark, makes the line
    // malformed.
    if (!(fields >> id >> entry.interface_file >> entry.name) || (fields >> extra)) {
      error = where() + "expected an id, an interface file and a name";
      return false;
    }
    // Tested while still a long long, so 65536 is refused here and not cut down by the cast.
    // Starting at 1 keeps 0 free as Find's answer for no match.
    if (id < 1 || id > 65535) {
      error = where() + "the id " + std::to_string(id) + " is not a 16-bit button id";
      return false;
    }
    entry.id = uint32_t(id);
    if (!seen_ids.insert(entry.id).second) {
      error = where() + "the id " + std::to_string(id) + " is given twice";
      return false;
    }
    if (!seen_names.insert({entry.interface_file, entry.name}).second) {
      error = where() + entry.interface_file + " has \"" + entry.name + "\" twice";
      return false;
    }
    ids.push_back(std::move(entry));
  }
  return true;
}

std::string ScreenSourceDirectory() {
  // The sources sit beside this file in the source tree.
  const std::string self = __FILE__;
  return self.substr(0, self.rfind('/')) + "/screens";
}

uint32_t ScreenIdRegistry::Find(const std::string& interface_file, const std::string& name) const {
  for (const ScreenId& entry : ids_) {
    if (entry.interface_file == interface_file && entry.name == name) return entry.id;
  }
  return 0;
}

bool ReadScreenIds(std::vector<ScreenId>& ids, std::string& error) {
  const std::string path = ScreenSourceDirectory() + "/ids.txt";
  std::string source;
  if (!plat::ReadWholeFile(path, source)) {
    error = path + ": cannot be read";
    return false;
  }
  if (!ParseScreenIds(source, ids, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
