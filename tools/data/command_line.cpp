#include "tools/data/command_line.h"

#include <cstdio>

int ReportFailure(const std::string& message) {
  std::fprintf(stderr, "pondara-data: %s\n", message.c_str());
  return 1;
}

int ReportUsage(const char* usage) {
  std::fprintf(stderr, "usage: pondara-data %s\n", usage);
  return 2;
}
