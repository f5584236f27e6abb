#include "tools/data/volume_writer.h"

#include <algorithm>
#include <random>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "toolbox/resources/tb_endian.h"

namespace {

constexpr int kParameterAttempts = 4000;

std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Why a name cannot be a volume entry, or empty when it can.
std::string NameProblem(const std::string& name) {
  if (name.empty()) return "an entry name is empty";
  if (name.size() > kMaxVolumeEntryName) {
    return name + ": entry name is longer than " + std::to_string(kMaxVolumeEntryName) + " characters";
  }
  for (const char c : name) {
    if (c == '\\' || c == '/' || c == ':' || c == '|') return name + ": entry name holds a path separator";
    if (static_cast<unsigned char>(c) < 32) return name + ": entry name holds a control character";
  }
  return {};
}

// Positions chosen one by one, each splitting the names into the most groups of equal
// characters at the positions chosen so far.
std::array<uint8_t, 4> SpreadPositions(const std::vector<std::string>& names) {
  std::array<uint8_t, 4> positions{};
  std::vector<std::string> keys(names.size());
  for (size_t k = 0; k < positions.size(); ++k) {
    size_t best_groups = 0;
    for (uint8_t p = 0; p < kTBVolumeHashBufferSize; ++p) {
      if (std::find(positions.begin(), positions.begin() + k, p) != positions.begin() + k) continue;
      std::unordered_set<std::string> groups;
      for (size_t n = 0; n < names.size(); ++n) groups.insert(keys[n] + (p < names[n].size() ? names[n][p] : '\0'));
      if (groups.size() > best_groups) {
        best_groups = groups.size();
        positions[k] = p;
      }
    }
    for (size_t n = 0; n < names.size(); ++n) {
      keys[n] += positions[k] < names[n].size() ? names[n][positions[k]] : '\0';
    }
  }
  return positions;
}

// True when the names hash apart and no name of a later volume hits one of their hashes.
bool ParamsFit(const TBVolumeHashParams& params, const std::vector<std::string>& names,
               const std::vector<std::string>& later_names) {
  std::unordered_set<uint32_t> hashes;
  for (const std::string& name : names) {
    if (!hashes.insert(TBHashName(name, params).hash).second) return false;
  }
  return std::none_of(later_names.begin(), later_names.end(),
                      [&](const std::string& name) { return hashes.count(TBHashName(name, params).hash) != 0; });
}

// A name of this volume that a volume searched before it would hide.
std::string HiddenNameProblem(const std::vector<std::string>& names, const VolumeNeighbours& neighbours) {
  for (const VolumeNames* before : neighbours.searched_before) {
    std::unordered_map<uint32_t, std::string> first_by_hash;
    for (const std::string& other : before->names) first_by_hash.emplace(TBHashName(other, before->params).hash, Upper(other));
    for (const std::string& name : names) {
      const auto found = first_by_hash.find(TBHashName(name, before->params).hash);
      if (found != first_by_hash.end() && found->second != name) {
        return name + ": would be hidden by " + found->second + " of a volume searched before it";
      }
    }
  }
  return {};
}

bool ChooseParams(const std::vector<std::string>& names, const VolumeNeighbours& neighbours,
                  TBVolumeHashParams& params) {
  const std::set<std::string> own(names.begin(), names.end());
  std::vector<std::string> later_names;
  for (const VolumeNames* after : neighbours.searched_after) {
    for (const std::string& name : after->names) {
      if (!own.count(Upper(name))) later_names.push_back(name);  // an equal name overrides it
    }
  }
  size_t longest = 1;
  for (const std::string& name : names) longest = std::max(longest, name.size());
  const std::array<uint8_t, 4> spread = SpreadPositions(names);
  std::mt19937 random(20000u);  // fixed, so every build packs the same bytes
  for (int attempt = 0; attempt < kParameterAttempts; ++attempt) {
    if (attempt < kParameterAttempts / 2) {
      params.positions = spread;
    } else {
      for (uint8_t& p : params.positions) p = static_cast<uint8_t>(random() % std::min<size_t>(longest, kTBVolumeHashBufferSize));
    }
    for (uint8_t& w : params.weights) w = static_cast<uint8_t>(random() % 256);
    if (ParamsFit(params, names, later_names)) return true;
  }
  return false;
}

}  // namespace

bool PackVolume(const VolumeEntries& entries, const VolumeNeighbours& neighbours, std::string& volume,
                std::string& error, VolumeNames* packed_names) {
  if (entries.size() > 0xFFFF) {
    error = "a volume holds at most 65535 entries";
    return false;
  }
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& [name, bytes] : entries) {
    if (std::string problem = NameProblem(name); !problem.empty()) {
      error = problem;
      return false;
    }
    names.push_back(Upper(name));
    if (!seen.insert(names.back()).second) {
      error = name + ": entry name appears twice";
      return false;
    }
  }
  if (std::string problem = HiddenNameProblem(names, neighbours); !problem.empty()) {
    error = problem;
    return false;
  }
  TBVolumeHashParams params;
  if (!ChooseParams(names, neighbours, params)) {
    error = "no hash parameters keep the names apart";
    return false;
  }

  constexpr int kField = TBVolumeNameFieldSize(kTBVolumeVersion);
  uint64_t offset = kTBVolumeHeaderSize + static_cast<uint64_t>(kTBVolumeRecordSize) * entries.size();
  volume.assign(kTBVolumeMagic, kTBVolumeMagicSize);
  TBAppendLE16(volume, kTBVolumeVersion);
  TBAppendLE16(volume, static_cast<uint16_t>(entries.size()));
  volume.append(reinterpret_cast<const char*>(params.positions.data()), params.positions.size());
  volume.append(reinterpret_cast<const char*>(params.weights.data()), params.weights.size());
  std::string data;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string& bytes = entries[k].second;
    if (offset + kField + 4 + bytes.size() > 0xFFFFFFFFu) {
      error = "the volume would be larger than 4 GiB";
      return false;
    }
    TBAppendLE32(volume, TBHashName(names[k], params).hash);
    TBAppendLE32(volume, static_cast<uint32_t>(offset));
    std::string field = names[k];
    field.resize(kField, '\0');
    data += field;
    TBAppendLE32(data, static_cast<uint32_t>(bytes.size()));
    data += bytes;
    offset += kField + 4 + bytes.size();
  }
  volume += data;
  if (packed_names) *packed_names = {params, names};
  return true;
}
