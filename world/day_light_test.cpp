/*
 * Checks the choice of slot, the reading of records and the merging of palettes on made-up data,
 * without a window or the light file.
 */
#include "world/day_light.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DayLight, SlotsAcrossTheDay) {
  const int a = 6 * 60, b = 18 * 60;  // third 240, tenth 24
  struct Case {
    int now, slot;
  } const cases[] = {
      {a - 1, 0},  {a, 0},        {a + 23, 0},        {a + 24, 1},        {a + 239, 9},  {a + 240, 9},
      {a + 479, 9}, {a + 480, 10}, {a + 480 + 24, 11}, {a + 480 + 24 * 8, 18}, {b - 1, 19}, {b, 19},       {24 * 60, 19},
  };
  for (const Case& c : cases) EXPECT_EQ(LightSlot(c.now, a, b), c.slot) << c.now;
  // A third that tenths do not divide keeps the morning below midday.
  EXPECT_EQ(LightSlot(a + 34, a, a + 105), 9);
  // A sunset of 20:60 is 21:00; days with no length still give a slot.
  EXPECT_EQ(LightSlot(19 * 60 + 59, 5 * 60 + 30, 20 * 60 + 60), 18);
  // The thirds are 310 minutes and the tenths 31, so the last third starts at 950; minute 1259 is
  // 309 into it, slot 10 + 9.
  EXPECT_EQ(LightSlot(20 * 60 + 59, 5 * 60 + 30, 20 * 60 + 60), 19);
  for (int now : {0, a, b, 2000}) {
    // Sunrise and sunset are the same minute, so the slot jumps from 0 straight to 19.
    const int slot = LightSlot(now, a, a);
    EXPECT_TRUE(slot >= 0 && slot < kLightSlots) << now;
  }
}

TEST(DayLight, RecordsAreReadOnlyWhenWhole) {
  std::string file(size_t(kLightRecords) * kLightRecordBytes, '\0');
  // Marks the first byte of the last record, so reading from a wrong offset would give 0 instead
  // of 7.
  file[size_t(179) * kLightRecordBytes] = 7;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  LightRecord record;
  ASSERT_TRUE(ReadLightRecord({bytes, file.size()}, 179, record));
  EXPECT_EQ(record[0].red, 7);
  EXPECT_FALSE(ReadLightRecord({bytes, file.size()}, 180, record));
  EXPECT_FALSE(ReadLightRecord({bytes, file.size()}, -1, record));
  EXPECT_FALSE(ReadLightRecord({bytes, file.size() - 1}, 179, record));
}

TEST(DayLight, TheInterfaceColoursStay) {
  TBPaletteEntry entries[kTBPaletteSize];
  // Red holds the entry's own number, so an entry that moved or was overwritten shows.
  for (int i = 0; i < kTBPaletteSize; ++i) entries[i] = {uint8_t(i), 1, 2, 0};
  const TBPalette current(entries, 0, kTBPaletteSize);
  LightRecord record;
  for (TBPaletteEntry& e : record) e = {200, 100, 50, 0};
  const TBPalette lit = LitPalette(current, record);
  for (int i = 0; i < kTBPaletteSize; ++i) {
    const bool changed = i >= kLightFirstEntry && i < kLightFirstEntry + kLightEntryCount &&
                         (i < kLightProtectedFirst || i >= kLightProtectedFirst + kLightProtectedCount);
    EXPECT_EQ(lit.Entry(i).red, changed ? 200 : i) << i;
  }
}

}  // namespace
