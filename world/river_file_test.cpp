/*
 * Checks the river file format by writing records and reading them back. FullRecord supplies a
 * record with partly filled lists, and AsRead works out what a reader of an older version should
 * end up with. The remaining tests cover lists with no end marks, entries left from an earlier
 * record, and bytes damaged at computed offsets. Those offsets follow the writer's layout, so a
 * change of field order or size must be carried into them.
 */
#include "world/river_file.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_endian.h"

namespace {

// Three species, four access points and two hatch groups leave each list short of full, so that
// each one is written with its end mark or its zero slots.
RiverRecord FullRecord() {
  RiverRecord r;
  r.version = kRiverFileLatestVersion;
  SetRiverName(r, "Alder Fork");
  r.airTempMax = 84;
  r.airTempMin = 21;
  r.waterTempMax = 63;
  r.waterTempMin = 35;
  r.windMaxWarm = 14;
  r.windMaxCold = 22;
  r.windDirWarm = 0x4000;
  r.windDirCold = 0xC000;
  r.skyBiasWarm = 0;
  r.skyBiasCold = 2;
  r.skyBiasRare = 1;
  r.reserved = 7;
  r.weatherDryness = 12;
  r.fishTuningLow = 30;
  r.fishTuningHigh = 160;
  r.startColumn = 312;
  r.startRow = 240;
  for (int i = 0; i < 3; ++i) {
    r.fishType[i] = 2 + i;
    r.typicalMaxSize[i] = uint16_t(180 + i);
    r.prizeSize[i] = uint16_t(140 + i);
    r.commonSize[i] = uint16_t(90 + i);
    r.seasonMonths[i] = 0x0FF0;
  }
  for (int i = 0; i < 4; ++i) {
    SetAccessPointName(r.accessPoints[i], "Bridge " + std::to_string(i));
    r.accessPoints[i].section = uint16_t(i);
    r.accessPoints[i].column = 100 + i;
    r.accessPoints[i].row = 479 - i;
  }
  for (int m = 0; m < kRiverMonths; ++m) r.hatchChance[m] = uint8_t(m * 2);
  r.hatchGroups[0].months = 0x0070;
  r.hatchGroups[0].entries[0] = {2, 5, 6, 7, 8};
  r.hatchGroups[0].entries[1] = {3, 1, 1, 0, 0};
  // Needed because a default entry has kind 0 and would count; without this line the group would
  // have 15 entries and not 2.
  r.hatchGroups[0].entries[2].kind = kHatchEntryEnd;
  r.hatchGroups[1].months = 0x0100;
  r.hatchGroups[1].entries[0].kind = kHatchEntryEnd;  // a group with no insect
  return r;
}

// The record a reader of `version` sees when it starts from `before`.
RiverRecord AsRead(const RiverRecord& full, const RiverRecord& before, int version) {
  // Starts from the full record and puts back the earlier value of each block that the version
  // lacks, using the same three thresholds as the reader.
  RiverRecord r = full;
  r.version = version;
  if (version < kRiverFileTuningVersion) {
    r.fishTuningLow = before.fishTuningLow;
    r.fishTuningHigh = before.fishTuningHigh;
  }
  if (version < kRiverFileStartVersion) {
    r.startColumn = before.startColumn;
    r.startRow = before.startRow;
  }
  if (version < kRiverFileLatestVersion) {
    r.seasonMonths = before.seasonMonths;
    r.accessPoints = before.accessPoints;
    r.hatchChance = before.hatchChance;
    r.hatchGroups = before.hatchGroups;
  }
  return r;
}

TEST(RiverFile, EveryVersionRoundTripsAndKeepsTheNewerFieldsAsTheyWere) {
  const RiverRecord full = FullRecord();
  RiverRecord before;
  // The earlier values differ from those in FullRecord, so a field that was wrongly overwritten or
  // wrongly kept shows up in the comparison.
  before.startColumn = -3;
  before.fishTuningHigh = 99;
  before.seasonMonths[0] = 0x0001;
  SetAccessPointName(before.accessPoints[0], "Old Ford");
  before.hatchGroups[0].months = 0x0800;
  for (int version = kRiverFileFirstVersion; version <= kRiverFileLatestVersion; ++version) {
    SCOPED_TRACE(version);
    // Each version starts from the same earlier record; reusing the last result would hide which
    // fields this read left alone.
    RiverRecord read = before;
    ASSERT_TRUE(ReadRiverFile(WriteRiverFile(full, version), read));
    EXPECT_EQ(read, AsRead(full, before, version));
  }
}

TEST(RiverFile, FullListsAndFullWidthNamesHaveNoTerminators) {
  RiverRecord r = FullRecord();
  SetRiverName(r, std::string(kRiverNameBytes, 'N'));
  // 36 letters fill the field exactly, so neither the record nor the file holds a NUL for these
  // names.
  for (auto& p : r.accessPoints) SetAccessPointName(p, std::string(kAccessPointNameBytes, 'a'));
  for (auto& g : r.hatchGroups) {
    g.months = 1;
    for (auto& e : g.entries) e = {1, 2, 3, 4, 5};
  }
  // With names, points, groups and entries all full, no end mark is written, and one byte or word
  // too many would shift the rest.
  const std::string bytes = WriteRiverFile(r, kRiverFileLatestVersion);
  // The name's 40 bytes are followed straight by the first climate word.
  EXPECT_EQ(TBGetLE16(bytes.data() + 4 + kRiverNameBytes), r.airTempMax);
  RiverRecord read;
  ASSERT_TRUE(ReadRiverFile(bytes, read));
  EXPECT_EQ(read, r);
  EXPECT_EQ(RiverName(read).size(), size_t(kRiverNameBytes));
  EXPECT_EQ(AccessPointCount(read), kRiverAccessPoints);
  EXPECT_EQ(HatchEntryCount(read.hatchGroups[19]), kHatchEntriesPerGroup);
}

TEST(RiverFile, AShorterRiverClearsEveryListEntryItDoesNotHave) {
  RiverRecord longer = FullRecord();
  // Fills all 20 names, and the next line all 20 groups, so that a single entry left uncleared
  // would be found below.
  for (int i = 0; i < kRiverAccessPoints; ++i) SetAccessPointName(longer.accessPoints[i], "x");
  for (auto& g : longer.hatchGroups) g.months = 3;
  RiverRecord shorter = FullRecord();
  // The first empty name ends the list, so points 1 to 3 are not written although they still have
  // names.
  SetAccessPointName(shorter.accessPoints[0], "");  // no access points at all
  shorter.hatchGroups[1] = {};                        // one group only

  // Reading over the longer record is the point of the test: a fresh record would have empty lists
  // anyway.
  RiverRecord read = longer;
  ASSERT_TRUE(ReadRiverFile(WriteRiverFile(shorter, kRiverFileLatestVersion), read));
  EXPECT_EQ(AccessPointCount(read), 0);
  for (const auto& p : read.accessPoints) EXPECT_EQ(p, RiverAccessPoint{});
  EXPECT_EQ(HatchGroupCount(read), 1);
  for (int g = 1; g < kRiverHatchGroups; ++g) EXPECT_EQ(read.hatchGroups[g], RiverHatchGroup{});
  EXPECT_EQ(HatchEntryCount(read.hatchGroups[0]), 2);
}

TEST(RiverFile, RefusedFilesLeaveTheRecordUntouched) {
  const std::string good = WriteRiverFile(FullRecord(), kRiverFileLatestVersion);
  // Returns a copy of the good bytes with one field overwritten, so that each case has a single
  // thing wrong with it.
  auto with_word = [&](size_t offset, uint32_t value, int width) {
    std::string bytes = good;
    if (width == 4) TBPutLE32(bytes.data() + offset, value);
    else TBPutLE16(bytes.data() + offset, uint16_t(value));
    return bytes;
  };
  // Version 4 bytes, "Alder Fork" 10 and its NUL 1: the name ends at 15.
  const size_t name_end = 4 + RiverName(FullRecord()).size() + 1;
  // 14 climate words, then 4 bytes of tuning and 4 of start position: 15 + 28 + 8 = 51.
  const size_t fish_types = name_end + 14 * 2 + 4 + 4;
  // Four species arrays and the season months, 14 words each: 51 + 140 = 191.
  const size_t first_point = fish_types + 5 * kRiverSpeciesSlots * 2;
  // "Bridge 0" and its NUL take 9 bytes, so the section is at 200, the column at 202 and the row
  // at 206.
  const size_t point_section = first_point + AccessPointName(FullRecord().accessPoints[0]).size() + 1;
  // Cutting the last byte leaves half of the word that ends the hatch groups, so the failure comes
  // at the very end, after everything else has been parsed.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"version 99", with_word(0, 99, 4)},
      {"version 104", with_word(0, 104, 4)},
      {"cut in the species", good.substr(0, fish_types + 3)},
      {"cut in the hatch groups", good.substr(0, good.size() - 1)},
      {"fish type 18", with_word(fish_types, 18, 2)},
      {"fish type -1", with_word(fish_types + 2, 0xFFFF, 2)},
      {"access point section 5", with_word(point_section, 5, 2)},
      {"access point column 640", with_word(point_section + 2, 640, 4)},
      {"access point row -1", with_word(point_section + 6, 0xFFFFFFFF, 4)},
  };
  RiverRecord before;
  SetRiverName(before, "Previous");
  // Sits in a list that the reader clears before filling, so a late refusal that had worked on the
  // caller's record would lose this 9.
  before.accessPoints[3].row = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RiverRecord read = before;
    EXPECT_FALSE(ReadRiverFile(c.bytes, read));
    EXPECT_EQ(read, before);
  }
}

TEST(RiverFile, FileNamesPadTheNumbers) {
  EXPECT_EQ(RiverFileName(7, 2), "Riv0702.RIV");
  EXPECT_EQ(RiverFileName(3, 0), "Riv0300.RIV");
}

}  // namespace
