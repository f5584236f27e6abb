/*
 * Turns an environment variable into one seed shared by both random generators; without a valid
 * value neither generator is touched.
 */
#include "world/random_seed.h"

#include <cstdlib>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"

std::optional<uint32_t> ParseSeed(std::string_view text) {
  // Ten digits are at most 9999999999, which fits in 64 bits, so the sum cannot overflow before
  // the range check. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  return uint32_t(value);
}

std::optional<uint32_t> StartupSeed() {
  const char* text = std::getenv("PONDARA_SEED");
  return text ? ParseSeed(text) : std::nullopt;
}

void ApplyStartupSeed() {
  const char* text = std::getenv("PONDARA_SEED");
  if (!text) return;
  const auto seed = ParseSeed(text);
  if (!seed) {
    TBDebugReport("PONDARA_SEED \"%s\" is not a decimal number below 4294967296; it is ignored.", text);
    return;
  }
  TBRandomSeed(*seed);
  CalendarRandomSeed(*seed);
}
