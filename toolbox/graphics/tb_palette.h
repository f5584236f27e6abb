// A 256-colour palette with its table of 5-5-5 colours. The 8-to-16-bit drawing kernels index
// the table directly, so it is kept in step with the entries on every change and starts on a
// 512-byte boundary.
#pragma once

#include <cstdint>
#include <span>

#include "platform/system_palette.h"

using TBPaletteEntry = plat::PaletteEntry;

constexpr int kTBPaletteSize = 256;

// The 5-5-5 colour of an entry: the top five bits of each component.
constexpr uint16_t TBRemapColor(uint8_t red, uint8_t green, uint8_t blue) {
  return uint16_t(((red & 0xF8) << 7) | ((green & 0xF8) << 2) | (blue >> 3));
}

class TBPalette {
 public:
  TBPalette();  // all entries black
  explicit TBPalette(const char* fileName);
  TBPalette(const TBPaletteEntry* entries, int first, int count);
  TBPalette(const TBPalette& other);
  TBPalette& operator=(const TBPalette& other);

  void Copy(const TBPalette& other);
  // Reads a RIFF palette file through the file layer; false when it cannot be opened or is bad.
  bool Load(const char* fileName);
  // The same from bytes already read; the name is only used in the report.
  bool LoadFromBytes(std::span<const uint8_t> bytes, const char* fileName);

  // Copy entries first .. first + count - 1 in or out. The range is cut to the 256 entries;
  // the result is the number of entries copied.
  int SetEntries(const TBPaletteEntry* source, int first, int count);
  int GetEntries(TBPaletteEntry* destination, int first, int count) const;

  // Same red, green and blue in all 256 entries (flags are not compared).
  bool Equals(const TBPalette& other) const;
  // The index in first .. first + count - 1 (cut to the palette) nearest to the colour, red
  // weighed 1.18 and green and blue 0.75; the lowest index on a tie, 0 for an empty range.
  int NearestIndex(uint8_t red, uint8_t green, uint8_t blue, int first, int count) const;

  const TBPaletteEntry& Entry(int index) const { return entries_[index & 255]; }
  const TBPaletteEntry* Entries() const { return entries_; }
  const uint16_t* Remap() const { return remap_; }

 private:
  void RebuildRemap();

  alignas(512) uint16_t remap_[kTBPaletteSize];
  TBPaletteEntry entries_[kTBPaletteSize];
};
