/*
 * Gives the program POSIX file access under names that may use backslashes and the wrong letter
 * case. Most functions pass the name through ResolvePath to get the path as it is on disk, then
 * make the system call and report failure as false, null or an empty result. The functions at the
 * end choose the configuration and data directories from environment variables, with fixed places
 * to fall back on.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace plat {
namespace {

std::string WithSlashes(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// stat follows symbolic links, so a link to a directory counts as a directory.
bool StatIs(const std::string& path, mode_t kind) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds an entry of dir whose name equals component without regard to case.
bool MatchComponent(const std::string& dir, const std::string& component, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    // If several entries differ only in case, the first one read wins. Without a match found is
    // left alone, and ResolvePath relies on that to keep the name as given.
    if (::strcasecmp(e->d_name, component.c_str()) == 0) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The directory the program started in, taken before anything can move away from it (the game
// makes its media directory the current one).
const std::string g_start_directory = CurrentDirectory();

// A directory named by the environment: a relative one means the start directory's, so that
// every file under it lands in one place however the current directory changes.
std::string FromEnvironment(const char* dir, const char* below = nullptr) {
  // With the start directory /games, "cfg" and below "saves" give /games/cfg/saves; a path that
  // starts with a slash is kept.
  std::string path = dir[0] == '/' ? std::string(dir) : Join(g_start_directory, dir);
  return below ? Join(path, below) : path;
}

}  // namespace

// Corrects the case one component at a time. If data/Maps is on disk without a.txt,
// "DATA\maps\a.txt" gives data/Maps/a.txt, so a new file lands in the existing directory.
std::string ResolvePath(std::string_view name) {
  const std::string path = WithSlashes(name);
  // An exact match is taken first, so it wins over names that differ in case and needs no
  // directory search.
  if (path.empty() || Exists(path)) return path;
  std::string result = path[0] == '/' ? "/" : "";
  bool resolving = true;  // stops at the first component that is on disk in no case
  size_t pos = 0;
  while (pos < path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string component = path.substr(pos, next - pos);
    pos = next + 1;
    // Skips the empty piece before a leading slash or between doubled ones.
    if (component.empty()) continue;
    std::string actual = component;
    if (resolving && !Exists(Join(result, component)) &&
        !MatchComponent(result.empty() ? "." : result, component, actual)) {
      resolving = false;
    }
    result = Join(result, actual);
  }
  return result;
}

std::FILE* OpenFile(std::string_view name, const char* mode) {
  if (name.empty()) return nullptr;
  const std::string path = ResolvePath(name);
  // On Linux fopen can open a directory for reading and only the reads fail, so it is refused
  // here.
  if (StatIs(path, S_IFDIR)) return nullptr;
  return std::fopen(path.c_str(), mode);
}

bool FileExists(std::string_view name) { return !name.empty() && StatIs(ResolvePath(name), S_IFREG); }
bool DirectoryExists(std::string_view name) { return !name.empty() && StatIs(ResolvePath(name), S_IFDIR); }

bool MakeDirectories(std::string_view name) {
  std::string path = ResolvePath(name);
  // Makes each prefix in turn: "a", "a/b", then "a/b/c". Starting at 1 steps over a leading slash.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string prefix = path.substr(0, i);
      // Another process may create the directory between the check and mkdir; EEXIST is therefore
      // no failure.
      if (!Exists(prefix) && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  // Also catches a plain file that already has this name.
  return StatIs(path, S_IFDIR);
}

bool RemoveFile(std::string_view name) { return ::unlink(ResolvePath(name).c_str()) == 0; }

bool WriteFileAtomically(std::string_view name, std::string_view bytes) {
  const std::string path = ResolvePath(name);
  // The temporary file sits beside the target because rename replaces a file in one step only
  // within a file system. The process id keeps two running programs apart.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Each call stands before the && so that it runs even after a failure; the file is closed in
  // every case.
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  // Only after the data has been flushed and synced does the new file take the name, so a failed
  // write leaves the old contents in place.
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool ReadWholeFile(std::string_view name, std::string& bytes) {
  std::FILE* f = OpenFile(name, "rb");
  if (!f) return false;
  // The caller's string stays untouched if the file cannot be opened; after a read error it holds
  // what was read so far.
  bytes.clear();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  // fread returns 0 both at the end and on an error, and ferror tells them apart.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::vector<std::string> ListDirectory(std::string_view name) {
  std::vector<std::string> names;
  DIR* d = ::opendir(ResolvePath(name).c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  ::closedir(d);
  // readdir gives no fixed order. This one is by byte value, so upper case comes before lower
  // case.
  std::sort(names.begin(), names.end());
  return names;
}

bool SetCurrentDirectory(std::string_view name) {
  return !name.empty() && ::chdir(ResolvePath(name).c_str()) == 0;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string AbsolutePath(std::string_view name) {
  std::string path = WithSlashes(name);
  if (!path.empty() && path[0] == '/') return path;
  // Only puts the current directory in front: the case is not corrected and ".." stays in.
  return CurrentDirectory() + "/" + path;
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so one byte is held back for it.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = 0;
  return buffer;
}

std::string ProgramDirectory() {
  std::string path = ProgramPath();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ConfigDirectory() {
  // Here and below, a variable that is set but empty counts as not set.
  if (const char* dir = std::getenv("PONDARA_CONFIG_DIR"); dir && *dir) return FromEnvironment(dir);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return FromEnvironment(xdg, "pondara");
  if (const char* home = std::getenv("HOME"); home && *home) return FromEnvironment(home, ".config/pondara");
  return Join(g_start_directory, ".pondara");
}

std::string DefaultDataDirectory() {
  if (const char* dir = std::getenv("PONDARA_DATA_DIR"); dir && *dir) return FromEnvironment(dir);
  const std::string beside = ProgramDirectory() + "/data";
  // A directory beside the program is taken early only if it has an install directory in it;
  // otherwise it is the last resort, returned unchecked.
  if (DirectoryExists(beside + "/install")) return beside;
#ifdef PONDARA_DEFAULT_DATA_DIR
  if (DirectoryExists(std::string(PONDARA_DEFAULT_DATA_DIR) + "/install")) return PONDARA_DEFAULT_DATA_DIR;
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return FromEnvironment(xdg, "pondara");
  if (const char* home = std::getenv("HOME"); home && *home) return FromEnvironment(home, ".local/share/pondara");
  return beside;
}

}  // namespace plat
