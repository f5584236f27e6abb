// Engine diagnostics. A debug report is formatted and kept (the last few can be read back by
// tests and written to standard error when PONDARA_DEBUG is set); it never stops the program.
// A fatal report shows a message box and ends the program through the installed fatal hook.
#pragma once

#include <string>
#include <vector>

[[gnu::format(printf, 1, 2)]] void TBDebugReport(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void TBFatalReport(const char* format, ...);

// The most recent debug reports, oldest first (at most 64 are kept).
const std::vector<std::string>& TBDebugReports();
void TBClearDebugReports();

// Called by TBFatalReport after the message box; the program installs its shutdown here.
using TBFatalHook = void (*)(const char* text);
void TBSetFatalHook(TBFatalHook hook);
