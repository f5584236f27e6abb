/*
 * Keeps a global list of registered resources and finds them by a pair of name ids, one for the
 * directory and one for the file name. Registration normalises the path, interns both parts and
 * links the object; lookup takes the same path without adding names. An object is deleted once its
 * references and locks are both 0, and it leaves the list and gives up its names first.
 */
#include "toolbox/resources/tb_resource.h"

#include <algorithm>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_file_search.h"
#include "toolbox/resources/tb_name_list.h"

namespace {

std::vector<TBResource*> g_resources;  // newest first
TBNameList g_directories;
TBNameList g_file_names;

struct SplitName {
  std::string directory;
  std::string file_name;
};

SplitName SplitFullPath(std::string_view name) {
  const std::string full = TBFullPath(std::nullopt, name);
  const size_t slash = full.rfind('/');
  // A file in the root gives an empty directory, and FullName puts the "/" back.
  return {full.substr(0, slash), full.substr(slash + 1)};
}

}  // namespace

void TBResource::RegisterName(std::string_view file_name) {
  ++references_;
  // An object registered again under another name must first give up its old ids; it keeps its
  // place in the list.
  DropNames();
  const SplitName split = SplitFullPath(file_name);
  directory_id_ = g_directories.Add(split.directory);
  file_name_id_ = g_file_names.Add(split.file_name);
  if (!linked_) {
    g_resources.insert(g_resources.begin(), this);
    linked_ = true;
  }
}

TBResource* TBResource::FindByName(std::string_view file_name) {
  const SplitName split = SplitFullPath(file_name);
  const int directory = g_directories.Find(split.directory);
  const int file = g_file_names.Find(split.file_name);
  // A part that was never interned belongs to no registered object, so the list need not be
  // walked.
  if (!directory || !file) return nullptr;
  for (TBResource* resource : g_resources) {
    if (resource->directory_id_ == directory && resource->file_name_id_ == file) return resource;
  }
  return nullptr;
}

void TBResource::DestroyAll() {
  // Oldest first: an object that holds another one (a font its bitmap table) was usually
  // loaded before it and lets it go in its destructor.
  while (!g_resources.empty()) {
    TBResource* oldest = g_resources.back();
    // The base destructor does not touch the list, so the object must be taken out before it is
    // deleted. The end of the list is read afresh each round, as a destructor may release other
    // objects.
    oldest->Unlink();
    delete oldest;
  }
}

int TBResource::Release() {
  if (references_ > 0) --references_;
  // With one reference and one lock, this leaves 0 references and returns 0; the later Lock(-1)
  // then deletes the object.
  if (references_ > 0 || locks_ > 0) return 0;
  if (!linked_) TBFatalReport("TBResource::Remove()\nA invalid resource pointer is being used!");
  Unlink();
  delete this;
  return 1;
}

int TBResource::AddReference(int n) {
  references_ = std::max(0, references_ + n);
  return references_;
}

int TBResource::Lock(int n) {
  locks_ = std::max(0, locks_ + n);
  if (references_ == 0 && locks_ == 0) {
    // The count is already 0 and stays there, so this call goes on to the deletion. No member may
    // be read afterwards, hence the constant result.
    Release();
    return 0;
  }
  return locks_;
}

std::string TBResource::FullName() const {
  const std::string* directory = g_directories.Get(directory_id_);
  const std::string* file = g_file_names.Get(file_name_id_);
  if (!directory || !file) return {};
  return *directory + "/" + *file;
}

void TBResource::Unlink() {
  std::erase(g_resources, this);
  linked_ = false;
  DropNames();
}

// Gives the object's name strings back unless another registered object uses them too.
void TBResource::DropNames() {
  // Ids are shared by all objects with an equal directory or file name. Removing one still in use
  // would free it for a different name, and lookups would then find the wrong object.
  const auto used_elsewhere = [this](int TBResource::*id) {
    return std::any_of(g_resources.begin(), g_resources.end(),
                       [&](const TBResource* other) { return other != this && other->*id == this->*id; });
  };
  if (directory_id_ && !used_elsewhere(&TBResource::directory_id_)) g_directories.Remove(directory_id_);
  if (file_name_id_ && !used_elsewhere(&TBResource::file_name_id_)) g_file_names.Remove(file_name_id_);
  directory_id_ = file_name_id_ = 0;
}
