// The palette a true-colour film is shown with on the 8-bit screen: made for the film from its
// first picture, in the entries the game leaves free, and a table that maps any colour to the
// nearest entry.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/system_palette.h"

namespace plat {

using FilmColors = std::array<PaletteEntry, kPaletteSize>;

// Entries a film's own palette never takes: the device's reserved colours at both ends and the
// interface colours, which every screen of the game shares.
constexpr bool FilmKeepsEntry(int index) { return index < 10 || (index >= 35 && index <= 79) || index >= 246; }

// A palette for pictures like this one (RGB triplets, top row first): the kept entries as in keep,
// the others chosen by median cut over the picture's colours, and what a picture of few colours
// leaves over filled with an even spread of colours so later pictures still find a near one.
FilmColors MakeFilmPalette(std::span<const uint8_t> rgb, const FilmColors& keep);

// Nearest entries of a palette for every colour at 5 bits a component.
class FilmColorMap {
 public:
  explicit FilmColorMap(const FilmColors& colors);
  uint8_t Nearest(uint8_t red, uint8_t green, uint8_t blue) const {
    return table_[size_t((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3))];
  }
  // RGB triplets to palette indices, pixels of them.
  void Map(const uint8_t* rgb, uint8_t* out, size_t pixels) const;

 private:
  std::vector<uint8_t> table_;
};

}  // namespace plat
