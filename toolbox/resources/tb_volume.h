// The mounted resource volumes and the search of a name on disk and in them.
//
// A name is looked up first as a plain file on disk (relative names against the current
// directory), then in the volumes: the highest volume id first, and among volumes with one id
// the one mounted last. In each volume the name's hash is looked up; the first volume with an
// equal hash decides, so a hash match of a different name hides the name in later volumes (the
// lookup then fails). The data builder packs volumes so that this never happens.
//
// Every function here may be called from any thread: one lock guards the volume list and
// every lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Mounts a volume file (a relative path is taken against the current directory). False, with
// a debug report saying why, when the file cannot be opened or is not a valid resource volume.
bool TBMountVolume(std::string_view path, int32_t id);
// Returns the number of volumes removed.
int TBUnmountVolume(int32_t id);
void TBUnmountAllVolumes();

// Where the data of a volume entry lies.
struct TBVolumeEntry {
  std::string volume_path;  // absolute path of the volume file
  uint64_t data_offset = 0;
  uint32_t size = 0;
};

// Looks the name up in the volumes only and checks the entry's header: its name must be the
// requested one and its data must lie inside the volume file.
bool TBFindVolumeEntry(std::string_view name, TBVolumeEntry& entry);

// True when the name can be opened for reading: a regular file on disk, or (unless disk_only)
// a volume entry of that name. A name hidden by a hash match in a volume of higher precedence
// is not reported, since opening it would fail.
bool TBFileExists(std::string_view name, bool disk_only = false);

// The file that holds the name's data and where the data starts, for code that reads the file
// itself: a disk file (its real path, offset 0) or the volume file and the entry's data offset.
// The size is the file's or the entry's length.
struct TBFileLocation {
  std::string path;
  uint64_t offset = 0;
  uint64_t size = 0;
};
bool TBLocateFile(std::string_view name, TBFileLocation& location);
