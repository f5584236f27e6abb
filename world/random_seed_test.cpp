/*
 * Checks which texts count as seeds and that seeding replays both generators. The replay test goes
 * through the environment variable, so it covers reading, parsing and seeding together, and it
 * removes the variable at the end.
 */
#include "world/random_seed.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"

namespace {

TEST(RandomSeed, ParseTable) {
  struct Case { const char* text; std::optional<uint32_t> seed; };
  // 4294967296 has ten digits and falls to the range check; 99999999999 has eleven and is refused
  // by length alone.
  const Case cases[] = {
      {"0", 0u}, {"42", 42u}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt}, {"", std::nullopt},
      {"-1", std::nullopt}, {"12a", std::nullopt}, {" 7", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSeed(c.text), c.seed) << c.text;
}

// Draws from both generators in a fixed order, so that two results are equal only when both
// sequences repeat.
std::vector<int32_t> Draws() {
  std::vector<int32_t> values;
  for (int i = 0; i < 16; ++i) values.push_back(TBRandom());
  for (int i = 0; i < 16; ++i) values.push_back(CalendarRandom());
  return values;
}

TEST(RandomSeed, TheSameSeedReplaysBothGenerators) {
  ::setenv("PONDARA_SEED", "1234", 1);
  ApplyStartupSeed();
  const auto first = Draws();
  ApplyStartupSeed();
  EXPECT_EQ(Draws(), first);
  CalendarRandomSeedForTrip();  // the trip's seeding keeps to the fixed seed
  ApplyStartupSeed();
  CalendarRandomSeedForTrip();
  const auto trip = Draws();
  ApplyStartupSeed();
  CalendarRandomSeedForTrip();
  EXPECT_EQ(Draws(), trip);
  ::setenv("PONDARA_SEED", "4321", 1);
  ApplyStartupSeed();
  EXPECT_NE(Draws(), first);
  ::unsetenv("PONDARA_SEED");
  TBRandomReset();
}

TEST(RandomSeed, CalendarDrawsAreNeverNegative) {
  CalendarRandomSeed(7);
  for (int i = 0; i < 1000; ++i) ASSERT_GE(CalendarRandom(), 0);
  // INT32_MIN has no positive counterpart in 32 bits, so it is the one value a plain negation
  // cannot mend; INT32_MAX is expected instead.
  CalendarRandomSetSource([] { return INT32_MIN; });
  EXPECT_EQ(CalendarRandom(), INT32_MAX);
  CalendarRandomSetSource(nullptr);
}

}  // namespace
