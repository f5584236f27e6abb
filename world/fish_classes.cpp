/*
 * Answers questions about a river's fish by scanning the species slots of its record. The Record
 * functions work on a record passed in; the River functions first read section 0 of the given
 * river into a local record and ask the same question of it, taking a failed read as no fish.
 */
#include "world/fish_classes.h"

#include "world/river_section.h"

namespace {

constexpr int kClassOfType[kFishTypeCount] = {
    kSpeciesTrout,       kSpeciesTrout,       kSpeciesTrout,       kSpeciesTrout,  kSpeciesTrout,  kSpeciesTrout,
    kSpeciesOther,       kSpeciesSeaRunTrout, kSpeciesSeaRunTrout, kSpeciesSeaRunTrout, kSpeciesSalmon, kSpeciesSalmon,
    kSpeciesSalmon,      kSpeciesSalmon,      kSpeciesSalmon,      kSpeciesSalmon, kSpeciesOther,  kSpeciesOther,
};

}  // namespace

int SpeciesClassOf(int fishType) {
  return fishType >= 0 && fishType < kFishTypeCount ? kClassOfType[fishType] : kSpeciesTrout;
}

bool RecordHasSpecies(const RiverRecord& record, int speciesClass) {
  const int slots = UsedSpeciesSlots(record);
  for (int s = 0; s < slots; ++s) {
    if (SpeciesClassOf(record.fishType[size_t(s)]) == speciesClass) return true;
  }
  return false;
}

unsigned RecordSpeciesInSeason(const RiverRecord& record, int speciesClass, int month) {
  // Also keeps the shift below within the twelve month bits.
  if (month < 0 || month >= kRiverMonths) return 0;
  const int slots = UsedSpeciesSlots(record);
  unsigned bits = 0;
  for (int s = 0; s < slots; ++s) {
    if (SpeciesClassOf(record.fishType[size_t(s)]) == speciesClass) bits |= record.seasonMonths[size_t(s)];
  }
  // The result is the month's bit, not 1: slots with months 0x00C and 0x200 give 0x200 for month
  // 9, so callers can combine results with OR.
  return bits & (1u << month);
}

bool RiverHasSpecies(int river, int speciesClass) {
  RiverRecord record;
  return ReadRiverSection(river, 0, record) && RecordHasSpecies(record, speciesClass);
}

unsigned RiverSpeciesInSeason(int river, int speciesClass, int month) {
  RiverRecord record;
  return ReadRiverSection(river, 0, record) ? RecordSpeciesInSeason(record, speciesClass, month) : 0;
}

int SpeciesParameters(const RiverRecord& record, int fishType, int& commonSize, int& prizeSize) {
  // Looks through all slots, not just the used ones, and the first slot with this type wins.
  for (int s = 0; s < kRiverSpeciesSlots; ++s) {
    if (record.fishType[size_t(s)] != fishType) continue;
    commonSize = record.commonSize[size_t(s)];
    prizeSize = record.prizeSize[size_t(s)];
    return record.typicalMaxSize[size_t(s)];
  }
  commonSize = 1;
  prizeSize = 1;
  return 1;
}

int SpeciesParameters(int fishType, int& commonSize, int& prizeSize) {
  return SpeciesParameters(CurrentRiverRecord(), fishType, commonSize, prizeSize);
}
