// Every content step of the default data set. Each step lives in its own file
// (tools/data/<what>_content.cpp) and adds what it makes to the data set; the list of steps
// and their order is in content_steps.cpp.
#pragma once

#include <string>
#include <vector>

#include "tools/data/data_set.h"

struct ContentStep {
  const char* name;
  void (*build)(DataSet& data);
};

const std::vector<ContentStep>& ContentSteps();
