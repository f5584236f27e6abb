/*
 * Formats diagnostics and delivers them by severity. Debug reports go into a bounded list that
 * tests can read back, while a fatal report is printed, handed to the hook and ends the process.
 */
#include "toolbox/core/tb_debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>


namespace {
constexpr size_t kKeptReports = 64;
std::vector<std::string> g_reports;
TBFatalHook g_fatal_hook = nullptr;

std::string FormatV(const char* format, va_list args) {
  char text[1024];
  // Longer text is cut to 1023 characters plus the terminator.
  std::vsnprintf(text, sizeof text, format, args);
  return text;
}
}  // namespace

void TBDebugReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  if (std::getenv("PONDARA_DEBUG")) std::fprintf(stderr, "%s\n", text.c_str());
  // Dropping the oldest report before adding one keeps the list at 64.
  if (g_reports.size() == kKeptReports) g_reports.erase(g_reports.begin());
  g_reports.push_back(std::move(text));
}

void TBFatalReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text.c_str());
  // The hook runs before the exit and may end the process itself.
  if (g_fatal_hook) g_fatal_hook(text.c_str());
  std::exit(1);
}

const std::vector<std::string>& TBDebugReports() { return g_reports; }
void TBClearDebugReports() { g_reports.clear(); }
void TBSetFatalHook(TBFatalHook hook) { g_fatal_hook = hook; }
