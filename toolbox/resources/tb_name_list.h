// An interning table of strings: equal strings (without regard to case, as file names are)
// share one id, and a new string gets the smallest id from 1 up that is not in use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBNameList {
 public:
  int Add(std::string_view text);             // the id, new or existing
  int Find(std::string_view text) const;      // the id, or 0
  void Remove(int id);
  const std::string* Get(int id) const;       // none for an unused id
  void Clear() { names_.clear(); }

 private:
  std::vector<std::optional<std::string>> names_;  // id - 1 -> name, or a free id
};
