// "CPLURES.PLS": the palette entries the control panel's lure picture is drawn in, one block
// per kind of tackle (0 lures, 1 flies). When the tackle changes the panel copies the block of
// the new kind into the view's palette, so the picture keeps its own colours whatever light
// palette the hour has put in.
//
// Layout (little-endian): "CPLP", u16 version (1), u16 first entry, u16 entries per block
// (1 .. 256, first + entries at most 256), u16 block count (1 .. 16), then the blocks one after
// another, each its entries as red, green, blue bytes. Block k lies at 12 + k x entries x 3.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_palette.h"

constexpr int kLurePaletteLures = 0;
constexpr int kLurePaletteFlies = 1;

struct LurePaletteBlock {
  int first = 0;
  std::vector<TBPaletteEntry> entries;
};

// The block of the kind; false (the block untouched) for a file that is not laid out as above
// or has no such block.
bool ReadLurePaletteBlock(std::span<const uint8_t> file, int kind, LurePaletteBlock& block);
// The file for the blocks (all of the same first entry and length); empty when they do not fit.
std::string WriteLurePalettes(int first, std::span<const std::vector<TBPaletteEntry>> blocks);
