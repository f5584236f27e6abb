/*
 * Keeps each name in a vector slot whose index plus one is its id, which leaves 0 free to mean
 * "not found". Freed slots stay empty until a new name takes the lowest.
 */
#include "toolbox/resources/tb_name_list.h"

#include <strings.h>

int TBNameList::Add(std::string_view text) {
  if (const int id = Find(text)) return id;
  size_t free = 0;
  while (free < names_.size() && names_[free]) ++free;
  if (free == names_.size()) names_.emplace_back();
  names_[free] = std::string(text);
  return static_cast<int>(free) + 1;
}

int TBNameList::Find(std::string_view text) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    const auto& name = names_[i];
    // The sizes must match too, or "fonts.tb" would equal "fonts.tbf" by its first 8 characters.
    if (name && name->size() == text.size() && ::strncasecmp(name->data(), text.data(), text.size()) == 0) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void TBNameList::Remove(int id) {
  if (id < 1 || static_cast<size_t>(id) > names_.size()) return;
  // Only free slots at the end are dropped; closing a gap further down would change the ids after
  // it.
  names_[id - 1].reset();
  while (!names_.empty() && !names_.back()) names_.pop_back();
}

const std::string* TBNameList::Get(int id) const {
  if (id < 1 || static_cast<size_t>(id) > names_.size() || !names_[id - 1]) return nullptr;
  return &*names_[id - 1];
}
