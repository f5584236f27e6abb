/*
 * Supplies the bird set of each river, from the resource file when it is well formed and from a
 * built-in table otherwise. The file is taken whole or not at all, so one bad byte brings back the
 * built-in sets for every river.
 */
#include "world/bird_sets.h"

#include <string>

#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_file.h"

BirdSets BuiltInBirdSets() {
  BirdSets sets{};
  for (int river : {6, 7, 10, 13}) sets[size_t(river)] = 1;
  return sets;
}

std::optional<BirdSets> ParseBirdSets(std::span<const uint8_t> bytes) {
  if (bytes.size() != size_t(kBirdSetRivers)) return std::nullopt;
  BirdSets sets{};
  for (size_t i = 0; i < sets.size(); ++i) {
    if (bytes[i] > 1) return std::nullopt;
    sets[i] = bytes[i];
  }
  return sets;
}

BirdSets LoadBirdSets() {
  TBFile file;
  if (!file.Open(kBirdSetFile, "rb")) return BuiltInBirdSets();
  std::string bytes;
  const int64_t length = file.Length();
  // The length is compared before reading, so a file of the wrong size is never loaded.
  const bool read = length == kBirdSetRivers && file.ReadAll(bytes);
  file.Close();
  const std::optional<BirdSets> sets =
      read ? ParseBirdSets({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}) : std::nullopt;
  if (!sets) {
    TBDebugReport("%s: not 50 bytes of 0 or 1; the built-in bird sets are kept", kBirdSetFile);
    return BuiltInBirdSets();
  }
  return *sets;
}
