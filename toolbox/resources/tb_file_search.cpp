/*
 * Turns names into paths in two separate ways. One looks for something that exists: the name is
 * tried as a stream, then in the program's directory, then along two environment lists, and the
 * first hit wins. The other builds an absolute path as text, and the file need not exist. Both
 * take "/" and "\" as separators.
 */
#include "toolbox/resources/tb_file_search.h"

#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "toolbox/resources/tb_file.h"

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// Drops ".", "..", empty components and backslashes from an absolute path.
std::string Normalise(std::string_view path) {
  // Works as a stack of components: ".." takes the last one off and does nothing at the root.
  // "/a/../b\c" passes through [a], [] and [b] to [b, c], which gives "/b/c".
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsSlash(path[end])) ++end;
    const std::string_view part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string result;
  for (const std::string_view part : parts) {
    result += '/';
    result += part;
  }
  return result.empty() ? "/" : result;
}

size_t LastSlash(std::string_view path) { return path.find_last_of("/\\"); }

// True when the last component of the path has a ".", so it names a file.
bool NamesAFile(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = LastSlash(path);
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

std::string ProgramBaseName() {
  std::string base = plat::ProgramPath();
  // The directory goes first, so that a dot in it is not taken for the extension: "/opt/v1.2/game"
  // must give "game".
  if (const size_t slash = LastSlash(base); slash != std::string::npos) base.erase(0, slash + 1);
  if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.erase(dot);
  return base;
}

std::optional<std::string> FindInSearchPath(const char* variable, const std::string& name) {
  const char* value = std::getenv(variable);
  if (!value) return std::nullopt;
  const std::string_view list = value;
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t end = list.find_first_of(":;", pos);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view directory = list.substr(pos, end - pos);
    // An empty item, as after a trailing ":", is skipped; joined with the name it would point into
    // the root directory.
    if (!directory.empty()) {
      const std::string candidate = std::string(directory) + "/" + name;
      if (plat::FileExists(candidate)) return plat::ResolvePath(candidate);
    }
    pos = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TBFindFile(std::string_view requested) {
  if (requested.empty()) return std::nullopt;
  const std::string name = requested[0] == '.' ? ProgramBaseName() + std::string(requested) : std::string(requested);
  TBFile file;
  // The name comes back as it was asked for, since a volume entry has no path of its own on disk.
  if (file.Open(name, "rb")) return name;
  const std::string beside_program = plat::ProgramDirectory() + "/" + name;
  if (plat::FileExists(beside_program)) return plat::ResolvePath(beside_program);
  if (auto found = FindInSearchPath("PATH", name)) return found;
  return FindInSearchPath("DPATH", name);
}

bool TBSetMediaDirectory(std::string_view path) {
  // Tried as a directory first, so a real directory with a dot in its name is entered itself.
  if (plat::SetCurrentDirectory(path)) return true;
  if (!NamesAFile(path)) return false;
  const size_t slash = LastSlash(path);
  return plat::SetCurrentDirectory(slash == std::string_view::npos ? std::string_view(".") : path.substr(0, slash));
}

std::string TBFullPath(std::optional<std::string_view> directory, std::string_view name) {
  if (!name.empty() && IsSlash(name[0])) return Normalise(name);
  std::string base = directory ? plat::AbsolutePath(*directory) : plat::CurrentDirectory();
  // A file is cut back to its directory: "/data/install/resource.tbv" becomes "/data/install". An
  // existing directory such as "real.d" stays whole.
  if (directory && NamesAFile(base) && !plat::DirectoryExists(base)) base.erase(LastSlash(base));
  return Normalise(base + "/" + std::string(name));
}
