// PONDARA_SEED: a decimal number that fixes both random generators, so a headless run plays the
// same way every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The seed a text names: decimal digits only, below 2^32; none otherwise.
std::optional<uint32_t> ParseSeed(std::string_view text);
// PONDARA_SEED, when it is set and a seed.
std::optional<uint32_t> StartupSeed();
// Seeds TBRandom and the calendar's generator from PONDARA_SEED (at start-up); a value that is
// not a seed is reported and ignored.
void ApplyStartupSeed();
