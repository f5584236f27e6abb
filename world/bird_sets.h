// Which calls the birds of each river draw from: one byte per river number, 0 or 1, in the file
// "LAKBIRD.BIN" (exactly 50 bytes). Without the file the built-in sets stand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr int kBirdSetRivers = 50;
constexpr const char* kBirdSetFile = "LAKBIRD.BIN";

using BirdSets = std::array<uint8_t, kBirdSetRivers>;

// Set 1 for rivers 6, 7, 10 and 13, set 0 for the others.
BirdSets BuiltInBirdSets();
// The file's bytes; none when the size is not 50 or a byte is neither 0 nor 1.
std::optional<BirdSets> ParseBirdSets(std::span<const uint8_t> bytes);
// The sets from the file through the resource layer, else the built-in ones.
BirdSets LoadBirdSets();
