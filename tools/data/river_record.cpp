/*
 * Turns a river's definition and the plans of its sections into the bytes of one section's river
 * file. RiverFileBytes has MakeRecord fill a record and hands it to the river file writer.
 * Climate, fish, access points and hatches belong to the whole river and are repeated for each
 * section; only the start screen depends on the section asked for.
 */
#include "tools/data/river_record.h"

#include <algorithm>

#include "world/river_file.h"

namespace rivers {
namespace {

RiverRecord MakeRecord(const RiverDefinition& river, const std::array<SectionPlan, kSections>& plans, int section) {
  RiverRecord r;
  r.version = kRiverFileLatestVersion;
  SetRiverName(r, river.name);
  const Climate& c = river.climate;
  r.airTempMax = c.airTempMax;
  r.airTempMin = c.airTempMin;
  r.waterTempMax = c.waterTempMax;
  r.waterTempMin = c.waterTempMin;
  r.windMaxWarm = c.windMaxWarm;
  r.windMaxCold = c.windMaxCold;
  r.windDirWarm = c.windDirWarm;
  r.windDirCold = c.windDirCold;
  r.skyBiasWarm = c.skyBiasWarm;
  r.skyBiasCold = c.skyBiasCold;
  r.skyBiasRare = c.skyBiasRare;
  r.weatherDryness = c.weatherDryness;
  r.fishTuningLow = c.fishTuningLow;
  r.fishTuningHigh = c.fishTuningHigh;
  // section indexes the plans directly, so it must lie in 0 .. kSections - 1.
  r.startColumn = int16_t(plans[size_t(section)].startColumn);
  r.startRow = int16_t(plans[size_t(section)].startRow);
  // Species past the last slot are dropped; with fewer, the remaining slots keep what a new record
  // holds.
  for (size_t i = 0; i < river.species.size() && i < size_t(kRiverSpeciesSlots); ++i) {
    const SpeciesSlot& s = river.species[i];
    r.fishType[i] = s.fishType;
    r.typicalMaxSize[i] = s.typicalMaxSize;
    r.prizeSize[i] = s.prizeSize;
    r.commonSize[i] = s.commonSize;
    r.seasonMonths[i] = s.seasonMonths;
  }
  size_t point = 0;
  for (const SectionPlan& plan : plans)
    for (const SectionPlan::Access& a : plan.access) {
      // The count runs on across the sections. This break leaves only the inner loop, but once the
      // slots are full the later plans stop here at once too.
      if (point >= size_t(kRiverAccessPoints)) break;
      RiverAccessPoint& p = r.accessPoints[point++];
      SetAccessPointName(p, a.place->name);
      p.section = uint16_t(plan.section);
      p.column = a.column;
      p.row = a.row;
    }
  std::copy(river.hatchChance.begin(), river.hatchChance.end(), r.hatchChance.begin());
  for (size_t g = 0; g < river.hatches.size() && g < size_t(kRiverHatchGroups); ++g) {
    const HatchDefinition& h = river.hatches[g];
    r.hatchGroups[g].months = h.months;
    r.hatchGroups[g].entries[0] = {h.category, h.type, h.pattern, h.hookSize, 0};
    // A group carries a single hatch, so the end mark goes straight into the second entry.
    r.hatchGroups[g].entries[1].kind = kHatchEntryEnd;
  }
  return r;
}

}  // namespace

std::string RiverFileBytes(const RiverDefinition& river, const std::array<SectionPlan, kSections>& plans, int section) {
  return WriteRiverFile(MakeRecord(river, plans, section), kRiverFileLatestVersion);
}

std::string RiverFileNameOf(int river, int section) { return RiverFileName(river, section); }

}  // namespace rivers
