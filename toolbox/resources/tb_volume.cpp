/*
 * Keeps the list of mounted volumes and resolves a name to a path, an offset and a size, either
 * for a plain disk file or for a volume entry. Mounting opens and checks the file before it takes
 * the lock, then inserts the volume at the place that sets its precedence. Lookups walk the list
 * in that order under the same lock and copy their result out, so it does not point into a volume
 * that may be unmounted later.
 */
#include "toolbox/resources/tb_volume.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/files.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_volume_format.h"

namespace {

// Owns its stream, so it is held by unique_ptr: growing or reordering the list moves pointers and
// the file is closed once, also when a mount fails halfway.
struct MountedVolume {
  int32_t id = 0;
  std::string path;
  TBVolumeDirectory directory;
  std::FILE* file = nullptr;  // open from mount to unmount; used under the lock only

  ~MountedVolume() {
    if (file) std::fclose(file);
  }
};

// Highest id first; a volume mounted with an id already present goes before the others of
// that id.
std::vector<std::unique_ptr<MountedVolume>> g_volumes;
// Guards the streams' file positions as well as the list, since reading an entry header seeks
// first.
std::mutex g_volumes_lock;

}  // namespace

bool TBMountVolume(std::string_view path, int32_t id) {
  auto volume = std::make_unique<MountedVolume>();
  volume->id = id;
  // Stored as an absolute path so that a later change of the current directory does not affect it.
  volume->path = plat::AbsolutePath(plat::ResolvePath(path));
  volume->file = plat::OpenFile(volume->path, "rb");
  if (!volume->file) {
    TBDebugReport("TBMountVolume : %s : cannot be opened", volume->path.c_str());
    return false;
  }
  const TBVolumeError error = TBReadVolumeDirectory(volume->file, volume->directory);
  if (error != TBVolumeError::kNone) {
    TBDebugReport("TBMountVolume : %s : %s", volume->path.c_str(), TBVolumeErrorText(error));
    return false;
  }
  std::lock_guard lock(g_volumes_lock);
  auto at = g_volumes.begin();
  while (at != g_volumes.end() && (*at)->id > id) ++at;
  g_volumes.insert(at, std::move(volume));
  return true;
}

int TBUnmountVolume(int32_t id) {
  std::lock_guard lock(g_volumes_lock);
  return static_cast<int>(std::erase_if(g_volumes, [id](const auto& v) { return v->id == id; }));
}

void TBUnmountAllVolumes() {
  std::lock_guard lock(g_volumes_lock);
  g_volumes.clear();
}

bool TBFindVolumeEntry(std::string_view name, TBVolumeEntry& entry) {
  std::lock_guard lock(g_volumes_lock);
  for (const auto& volume : g_volumes) {
    // The hash parameters belong to the volume, so the name is hashed anew for each one.
    const TBNameHash hashed = TBHashName(name, volume->directory.params);
    for (const TBVolumeRecord& record : volume->directory.records) {
      if (record.hash != hashed.hash) continue;
      // The first equal hash decides, even when the entry turns out to hold another name.
      TBVolumeEntryHeader header;
      if (!TBReadVolumeEntryHeader(volume->file, volume->directory, record.offset, header)) {
        TBDebugReport("TBFindVolumeEntry : %s : entry of %.*s is cut short", volume->path.c_str(),
                      static_cast<int>(name.size()), name.data());
        return false;
      }
      if (!TBNameMatches(hashed, header.name)) return false;
      entry.volume_path = volume->path;
      entry.data_offset = header.data_offset;
      entry.size = header.size;
      return true;
    }
  }
  return false;
}

bool TBFileExists(std::string_view name, bool disk_only) {
  if (plat::FileExists(name)) return true;
  TBVolumeEntry entry;
  return !disk_only && TBFindVolumeEntry(name, entry);
}

bool TBLocateFile(std::string_view name, TBFileLocation& location) {
  if (plat::FileExists(name)) {
    struct stat st;
    location.path = plat::AbsolutePath(plat::ResolvePath(name));
    // A disk file that cannot be examined fails the call without a search of the volumes. The path
    // is already set by then, so location counts only when the result is true.
    if (::stat(location.path.c_str(), &st) != 0) return false;
    location.offset = 0;
    location.size = static_cast<uint64_t>(st.st_size);
    return true;
  }
  TBVolumeEntry entry;
  if (!TBFindVolumeEntry(name, entry)) return false;
  location.path = entry.volume_path;
  location.offset = entry.data_offset;
  location.size = entry.size;
  return true;
}
