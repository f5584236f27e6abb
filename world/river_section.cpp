/*
 * Keeps one river section current: its record, its numbers and the trip month sit in a single
 * static state that the getters read. LoadRiverSection replaces that state only after the file has
 * opened and parsed, then points the section map at the same section. ReadRiverSection parses into
 * the caller's record and leaves the state alone.
 */
#include "world/river_section.h"

#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "platform/message_box.h"
#include "toolbox/resources/tb_file.h"
#include "world/calendar_random.h"
#include "world/section_map.h"

namespace {

struct CurrentRiverState {
  RiverRecord record;
  int river = -1;
  int section = -1;
  int trip_month = 0;
};

CurrentRiverState& State() {
  static CurrentRiverState state;
  return state;
}

// One more than a year: with no slot in season the search ends a month past its start, so start 5
// gives (5 + 13) % 12 = 6.
constexpr int kMonthTries = 13;

}  // namespace

const RiverRecord& CurrentRiverRecord() { return State().record; }
int CurrentRiver() { return State().river; }
int CurrentSection() { return State().section; }
int TripMonth() { return State().trip_month; }

void ResetCurrentRiver() { State() = CurrentRiverState{}; }

bool ReadRiverSection(int river, int section, RiverRecord& record) {
  TBFile file;
  return file.Open(RiverFileName(river, section), "rb") && ReadRiverFile(file, record);
}

int ChooseTripMonth(const RiverRecord& record, int start) {
  const int slots = UsedSpeciesSlots(record);
  // The second remainder brings a negative start into 0 .. 11: -1 becomes 11.
  int month = ((start % 12) + 12) % 12;
  for (int tries = 0; tries < kMonthTries; ++tries) {
    for (int s = 0; s < slots; ++s) {
      if (record.seasonMonths[size_t(s)] & (1u << month)) return month;
    }
    month = (month + 1) % 12;
  }
  return month;
}

bool LoadRiverSection(int river, int section) {
  const std::string name = RiverFileName(river, section);
  CurrentRiverState& state = State();
  // Parsing goes into a copy, so a refused file cannot leave the current record half overwritten.
  RiverRecord record = state.record;
  TBFile file;
  if (!file.Open(name, "rb")) {
    const std::string text = "Unable to locate " + name;
    plat::MessageBox(App().main_window, text.c_str(), "No river File!", 0);
    return false;
  }
  if (!ReadRiverFile(file, record)) {
    const std::string text = "The river file " + name + " is damaged.";
    plat::MessageBox(App().main_window, text.c_str(), "No river File!", 0);
    return false;
  }
  state.record = record;
  state.river = river;
  state.section = section;
  CurrentSectionMap().SetSection(river, section);
  // The calendar, the day's conditions and the light come with the clock; they start from the
  // trip month chosen here.
  if (CurrentGameType() == kGameTypeNone) state.trip_month = ChooseTripMonth(record, CalendarRandom() % 12);
  return true;
}
