// What the machine tells about itself: the calendar date, memory, run-time libraries.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int weekday = 6;  // 0 Sunday .. 6 Saturday
};

// Today's date: PONDARA_TODAY (YYYY-MM-DD) when set, else the local date. Tests may fix it.
CalendarDate Today();
void SetTodayForTesting(const CalendarDate* date);  // null: back to the real date

uint64_t TotalPhysicalMemory();

// Run-time libraries, by file name (searched next to the program first).
void* LoadLibrary(const std::string& name);
void* LibraryFunction(void* library, const char* function);
void FreeLibrary(void* library);

}  // namespace plat
