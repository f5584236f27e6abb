/*
 * Gives the subcommands common exit codes, strict number parsing and the mounting of a river's
 * volumes.
 */
#include "tools/data/command_line.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "toolbox/resources/tb_volume.h"

int ReportFailure(const std::string& message) {
  std::fprintf(stderr, "pondara-data: %s\n", message.c_str());
  return 1;
}

int ReportUsage(const char* usage) {
  std::fprintf(stderr, "usage: pondara-data %s\n", usage);
  return 2;
}

bool ParseIntArgument(const std::string& text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // "12x" fails because parsing stops at the x; empty text needs its own test since its end is
  // also a terminator. Numbers too big for a long come back as its limits and fail the range test.
  // A failure leaves value untouched.
  if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

bool MountRiverVolumes(const std::string& install, int river, std::string& error) {
  const std::string base = install + "/resource.tbv";
  if (!plat::FileExists(base) || !TBMountVolume(base, 0)) {
    error = base + ": cannot be mounted";
    return false;
  }
  char name[16];
  // The width pads with a space, not a zero: river 7 gives "RIVER 7.TBV".
  std::snprintf(name, sizeof name, "RIVER%2d.TBV", river);
  const std::string volume = install + "/" + name;
  if (!plat::FileExists(volume) || !TBMountVolume(volume, river)) {
    error = volume + ": cannot be mounted";
    return false;
  }
  return true;
}
