/*
 * Keeps the play window's palette in step with the hour, the weather and the sky. A time of day
 * becomes a slot, the slot and the day's conditions become a record index, and ApplyLight loads
 * that record from the light file and lays it over the window's current palette. One shared state
 * remembers the conditions, the index and the palette last set, so that calls without a change
 * return early.
 */
#include "world/day_light.h"

#include <algorithm>
#include <cstdio>

#include "app/app_state.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_file.h"
#include "world/game_clock.h"

namespace {

struct LightState {
  int weather = 0;
  int sky = 0;
  int index = kNoLight;
  bool lit = false;      // the play window took the palette below
  TBPalette litPalette;
};

LightState& State() {
  static LightState state;
  return state;
}

bool LoadLightRecord(int index, LightRecord& record) {
  TBFile file;
  if (!file.Open(kLightFileName, "rb")) return false;
  uint8_t bytes[kLightRecordBytes];
  if (file.Seek(int64_t(index) * kLightRecordBytes, SEEK_SET) < 0) return false;
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  return ReadLightRecord(bytes, 0, record);
}

}  // namespace

int LightSlot(int now, int sunrise, int sunset) {
  if (now >= sunset) return kLightSlots - 1;
  if (now < sunrise) return 0;
  const int third = std::max(1, (sunset - sunrise) / 3);
  const int tenth = std::max(1, third / 10);
  if (now >= sunrise + 2 * third) return 10 + std::min(9, (now - (sunrise + 2 * third)) / tenth);
  if (now >= sunrise + third) return 9;
  // Held at 9 because rounding leaves a remainder: in a third of 35 minutes the tenth is 3, and
  // minute 34 would give 11.
  return std::min(9, (now - sunrise) / tenth);
}

int LightIndex(int hour, int minute) {
  const DayFigures& f = TheDayFigures();
  const LightState& s = State();
  const int slot = LightSlot(hour * 60 + minute, f.sunrise.Minutes(), f.sunset.Minutes());
  // Slot 11, weather 1 and sky 2 give 11 + 20 + 120 = 151.
  return std::clamp(slot + s.weather * 20 + s.sky * 60, 0, kLightRecords - 1);
}

void ApplyLight(int hour, int minute, bool force) {
  AppState& app = App();
  if (app.game_mode != kGameModeTravel && app.game_mode != kGameModeFishing) return;
  int index = LightIndex(hour, minute);
  // Keeps the weather and sky part and fixes the slot: 151 becomes 140 + 10 = 150.
  if (app.network_game) index = index - index % kLightSlots + kNetworkLightSlot;
  LightState& s = State();
  TBWinBuffer* screen = app.screen_buffer;
  // A view that set its own palette since (a switch between the river views) takes the light again.
  const bool kept = !s.lit || (screen && screen->Palette() && screen->Palette()->Equals(s.litPalette));
  if (index == s.index && !force && kept) return;
  // Set before the load can fail: with lit false and the same index, later unforced calls return
  // early instead of opening the file again.
  s.index = index;
  s.lit = false;
  LightRecord record;
  if (screen == nullptr || screen->Palette() == nullptr || !LoadLightRecord(index, record)) return;
  s.litPalette = LitPalette(*screen->Palette(), record);
  screen->SetPalette(&s.litPalette);
  screen->RealizePalette();
  s.lit = true;
}

void SetLightConditions(int weather, int sky) {
  State().weather = std::clamp(weather, 0, 2);
  State().sky = std::clamp(sky, 0, 2);
}

int CurrentLightIndex() { return State().index; }
void ResetDayLight() { State() = LightState{}; }

bool ReadLightRecord(std::span<const uint8_t> file, int index, LightRecord& record) {
  if (index < 0 || index >= kLightRecords) return false;
  const size_t offset = size_t(index) * kLightRecordBytes;
  if (file.size() < offset + kLightRecordBytes) return false;
  const uint8_t* p = file.data() + offset;
  for (TBPaletteEntry& e : record) {
    e = {p[0], p[1], p[2], p[3]};
    p += 4;
  }
  return true;
}

TBPalette LitPalette(const TBPalette& current, const LightRecord& record) {
  TBPalette lit(current);
  lit.SetEntries(record, kLightFirstEntry, kLightEntryCount);
  // Must come after the record, which has just written over these entries.
  lit.SetEntries(current.Entries() + kLightProtectedFirst, kLightProtectedFirst, kLightProtectedCount);
  return lit;
}
