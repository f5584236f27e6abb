// Engine diagnostics. A debug report is formatted and kept (the last few can be read back by
// tests and written to standard error when PONDARA_DEBUG is set); it never stops the program.
// A fatal report goes to standard error and to the fatal hook, which the program installs to
// show it and shut down; the process ends with status 1 if the hook returns.
#pragma once

#include <string>
#include <vector>

[[gnu::format(printf, 1, 2)]] void TBDebugReport(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void TBFatalReport(const char* format, ...);

// The most recent debug reports, oldest first (at most 64 are kept).
const std::vector<std::string>& TBDebugReports();
void TBClearDebugReports();

// Called by TBFatalReport with the text; the program shows it and shuts down here.
using TBFatalHook = void (*)(const char* text);
void TBSetFatalHook(TBFatalHook hook);
