// pondara-data build DIR: runs every content step and writes DIR/install/resource.tbv, the
// other installation files below DIR/install and the media files below DIR/media. The output
// depends only on the sources, and files whose bytes are unchanged are not rewritten.
#pragma once

#include <string>

#include "tools/data/command_line.h"
#include "tools/data/data_set.h"

// The data set of every content step, or false with the steps' complaints.
bool MakeDataSet(DataSet& data, std::string& error);
bool WriteDataSet(const DataSet& data, const std::string& directory, std::string& error);

int RunBuildCommand(const CommandArgs& args);
