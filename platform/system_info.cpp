/*
 * Answers what the program asks about the machine: date, memory size and shared libraries. Today
 * takes a date fixed by a test first, then the environment variable, then the local clock, and the
 * library calls wrap the POSIX loader.
 */
#include "platform/system_info.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/files.h"

namespace plat {
namespace {

std::optional<CalendarDate> g_fixed_today;

int Weekday(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // Noon keeps a one-hour daylight-saving correction by mktime within the same day, so tm_wday
  // stays right.
  tm.tm_hour = 12;
  std::mktime(&tm);
  return tm.tm_wday;
}

}  // namespace

CalendarDate Today() {
  if (g_fixed_today) return *g_fixed_today;
  if (const char* text = std::getenv("PONDARA_TODAY")) {
    int y = 0, m = 0, d = 0;
    // Text that does not parse or lies outside these ranges is ignored, and the real clock answers
    // instead.
    if (std::sscanf(text, "%d-%d-%d", &y, &m, &d) == 3 && y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
      return {y, m, d, Weekday(y, m, d)};
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

void SetTodayForTesting(const CalendarDate* date) {
  if (date) g_fixed_today = *date;
  else g_fixed_today.reset();
}

// Both sysconf values must be positive, as it returns -1 on failure; 0 then means unknown.
uint64_t TotalPhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? uint64_t(pages) * uint64_t(size) : 0;
}

void* LoadLibrary(const std::string& name) {
  const std::string beside = ProgramDirectory() + "/" + name;
  if (void* library = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
  return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibraryFunction(void* library, const char* function) { return library ? ::dlsym(library, function) : nullptr; }

void FreeLibrary(void* library) {
  if (library) ::dlclose(library);
}

}  // namespace plat
