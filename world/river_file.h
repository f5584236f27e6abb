// The river file ("Riv%02d%02d.RIV"): one section's climate, species slots, access points and
// hatches. Read front to back, little-endian; fields newer than the file's version are absent and
// stay as they were in the record. The writer is the data builder's only way to make one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/world_coords.h"

class TBFile;

constexpr int kRiverFileFirstVersion = 100;
constexpr int kRiverFileTuningVersion = 101;  // fishTuningLow/High
constexpr int kRiverFileStartVersion = 102;   // startColumn/Row
constexpr int kRiverFileLatestVersion = 103;  // seasons, access points, hatches

constexpr int kRiverNameBytes = 40;
constexpr int kRiverSpeciesSlots = 14;
constexpr int kRiverAccessPoints = 20;
constexpr int kAccessPointNameBytes = 36;
constexpr int kRiverMonths = 12;
constexpr int kRiverHatchGroups = 20;
constexpr int kHatchEntriesPerGroup = 15;
constexpr uint16_t kHatchEntryEnd = 9;  // a kind of 9 or more ends a group
constexpr int kFishTypeCount = 18;      // fish types 0 .. 17
constexpr int kRiverSections = 5;

struct RiverAccessPoint {
  char name[kAccessPointNameBytes] = {};  // NUL-terminated unless all 36 bytes are used
  uint16_t section = 0;
  int32_t column = 0;  // screen column within the section
  int32_t row = 0;
  bool operator==(const RiverAccessPoint&) const = default;
};

struct RiverHatchEntry {
  uint16_t kind = 0;  // kHatchEntryEnd or more ends the group
  uint16_t a = 0, b = 0, c = 0, d = 0;
  bool operator==(const RiverHatchEntry&) const = default;
};

struct RiverHatchGroup {
  uint16_t months = 0;  // bit m for month m (0 = January); 0 ends the list
  std::array<RiverHatchEntry, kHatchEntriesPerGroup> entries{};
  bool operator==(const RiverHatchGroup&) const = default;
};

struct RiverRecord {
  int32_t version = 0;
  char name[kRiverNameBytes] = {};  // NUL-terminated unless all 40 bytes are used
  uint16_t airTempMax = 0, airTempMin = 0;      // degrees Fahrenheit
  uint16_t waterTempMax = 0, waterTempMin = 0;  // degrees Fahrenheit
  uint16_t windMaxWarm = 0, windMaxCold = 0;    // exclusive bound of the random wind speed
  uint16_t windDirWarm = 0, windDirCold = 0;    // 65536 per full turn
  uint16_t skyBiasWarm = 0, skyBiasCold = 0, skyBiasRare = 0;  // sky kinds 0 .. 2
  uint16_t reserved = 0;
  uint16_t weatherDryness = 0;  // 0 is taken as 14
  uint16_t fishTuningLow = 0, fishTuningHigh = 0;
  int16_t startColumn = 0, startRow = 0;
  std::array<int32_t, kRiverSpeciesSlots> fishType{};
  std::array<uint16_t, kRiverSpeciesSlots> typicalMaxSize{};
  std::array<uint16_t, kRiverSpeciesSlots> prizeSize{};
  std::array<uint16_t, kRiverSpeciesSlots> commonSize{};  // 0 marks the first unused slot
  std::array<uint16_t, kRiverSpeciesSlots> seasonMonths{};
  std::array<RiverAccessPoint, kRiverAccessPoints> accessPoints{};  // an empty name ends the list
  std::array<uint8_t, kRiverMonths> hatchChance{};                  // out of 30, per month
  std::array<RiverHatchGroup, kRiverHatchGroups> hatchGroups{};     // months 0 ends the list
  bool operator==(const RiverRecord&) const = default;
};

// The text of a fixed field, up to its NUL or its full width.
std::string_view RiverName(const RiverRecord& record);
std::string_view AccessPointName(const RiverAccessPoint& point);
void SetRiverName(RiverRecord& record, std::string_view name);          // cut to 40 bytes
void SetAccessPointName(RiverAccessPoint& point, std::string_view name);  // cut to 36 bytes

// Slots in use for the species lists: up to the first with commonSize 0.
int UsedSpeciesSlots(const RiverRecord& record);
int AccessPointCount(const RiverRecord& record);
int HatchGroupCount(const RiverRecord& record);
int HatchEntryCount(const RiverHatchGroup& group);

// Parses a river file into `record`. A file that is refused (a version outside 100 .. 103, cut
// short, a fish type outside 0 .. 17, an access point off the sections' screens) leaves the record
// untouched. Fields newer than the version stay as they were; the access points and hatch groups
// after the last one read are cleared.
bool ReadRiverFile(std::string_view bytes, RiverRecord& record);
bool ReadRiverFile(TBFile& file, RiverRecord& record);

// The bytes of the record as a river file of `version` (100 .. 103); the fields newer than the
// version are left out. The lists end at their first empty entry.
std::string WriteRiverFile(const RiverRecord& record, int version);

// "Riv%02d%02d.RIV".
std::string RiverFileName(int river, int section);
