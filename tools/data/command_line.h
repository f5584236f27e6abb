// Shared bits of the pondara-data subcommands.
#pragma once

#include <string>
#include <vector>

// Prints "pondara-data: <message>" to standard error and returns the exit code 1.
int ReportFailure(const std::string& message);
// Prints the usage line of a subcommand and returns the exit code 2.
int ReportUsage(const char* usage);

using CommandArgs = std::vector<std::string>;  // the subcommand's name first
