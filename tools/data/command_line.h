// Shared bits of the pondara-data subcommands.
#pragma once

#include <string>
#include <vector>

// Prints "pondara-data: <message>" to standard error and returns the exit code 1.
int ReportFailure(const std::string& message);
// Prints the usage line of a subcommand and returns the exit code 2.
int ReportUsage(const char* usage);

using CommandArgs = std::vector<std::string>;  // the subcommand's name first

// A whole decimal number argument within -1000000 .. 1000000.
bool ParseIntArgument(const std::string& text, int& value);
// Mounts INSTALL/resource.tbv and the river's volume "RIVER%2d.TBV" from INSTALL, as the game
// does at start-up; false with the reason when one of them cannot be mounted.
bool MountRiverVolumes(const std::string& install, int river, std::string& error);
