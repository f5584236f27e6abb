// pondara-data list, pack and extract: resource volumes for people who make their own data.
#pragma once

#include <string>

#include "tools/data/command_line.h"
#include "tools/data/volume_writer.h"

// The header facts and one "size name" line per entry.
bool ListVolume(const std::string& volume_path, std::string& listing, std::string& error);
// Every regular file of the directory, by file name.
bool PackDirectory(const std::string& directory, const std::string& volume_path, const VolumeNeighbours& neighbours,
                   std::string& error);
// Every entry as a file of the directory, which is created when missing.
bool ExtractVolume(const std::string& volume_path, const std::string& directory, std::string& error);

int RunListCommand(const CommandArgs& args);
int RunPackCommand(const CommandArgs& args);
int RunExtractCommand(const CommandArgs& args);
