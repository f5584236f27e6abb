// The light of the hour: the play window's palette chosen from the 180 pre-lit palettes of
// "FLIGHT.PLS" by the time-of-day slot, the weather and the sky. The interface colours 35 .. 79
// are never changed by it.
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/graphics/tb_palette.h"

constexpr const char* kLightFileName = "FLIGHT.PLS";
constexpr int kLightSlots = 20;
constexpr int kLightRecords = 180;   // slot + weather x 20 + sky x 60
constexpr int kLightFirstEntry = 10;
constexpr int kLightEntryCount = 236;  // entries 10 .. 245
constexpr int kLightRecordBytes = kLightEntryCount * 4;
constexpr int kLightProtectedFirst = 35;
constexpr int kLightProtectedCount = 45;
constexpr int kNoLight = 200;
constexpr int kNetworkLightSlot = 10;

using LightRecord = TBPaletteEntry[kLightEntryCount];

// The slot 0 .. 19 of time now between sunrise and sunset, all in minutes since midnight (a
// sunset of 20:60 is 1260). A day too short to divide still gives a slot in range.
int LightSlot(int now, int sunrise, int sunset);
// The record of the day's light at this time, 0 .. 179.
int LightIndex(int hour, int minute);
// In the travelling and fishing views: the play window takes the record's light when its index
// differs from the one in use, when its palette was set anew since, or when forced. Without
// "FLIGHT.PLS" the palette stays.
void ApplyLight(int hour, int minute, bool force);
// The day's weather and sky (each 0 .. 2; other values are clamped).
void SetLightConditions(int weather, int sky);
int CurrentLightIndex();  // kNoLight when none is in use
void ResetDayLight();

// Record index of a light file's bytes; false when the index is out of range or the file is cut.
bool ReadLightRecord(std::span<const uint8_t> file, int index, LightRecord& record);
// The current palette with the record's entries 10 .. 245, its own entries 35 .. 79 kept.
TBPalette LitPalette(const TBPalette& current, const LightRecord& record);
