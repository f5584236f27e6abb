// Packs named entries into a version-2000 resource volume.
//
// A lookup stops at the first volume whose directory holds the name's hash, so hash
// parameters are chosen such that no two names of the volume collide and no name of a volume
// searched after this one is hidden by it. Names of this volume that a volume searched before
// it would hide cannot be helped by this volume's parameters: they are reported as errors.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/data/volume_reader.h"

struct VolumeNeighbours {
  std::vector<const VolumeNames*> searched_before;  // volumes that take precedence
  std::vector<const VolumeNames*> searched_after;   // volumes this one takes precedence over
};

// Longest entry name; the 24-byte name field keeps a terminating 0.
constexpr size_t kMaxVolumeEntryName = 23;

using VolumeEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// The volume's bytes, or false with a message. Entries keep their order; names are stored in
// upper case and must be unique without regard to case.
bool PackVolume(const VolumeEntries& entries, const VolumeNeighbours& neighbours, std::string& volume,
                std::string& error, VolumeNames* packed_names = nullptr);
