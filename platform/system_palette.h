// The device palette: the 256 colours the screen shows 8-bit pictures with. Realising a palette
// changes it; windows whose 8-bit pictures must follow are then repainted by their owners.
#pragma once

#include <cstdint>

namespace plat {

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

constexpr int kPaletteSize = 256;

// Makes entries the device palette; returns how many entries changed (0 when it was already so).
int RealizeSystemPalette(const PaletteEntry* entries /* kPaletteSize */);
// Copies count entries from first on; first + count is clamped to kPaletteSize.
void GetSystemPaletteEntries(int first, int count, PaletteEntry* out);
// Changes at every realisation that changed something; the compositor uses it to repaint.
uint32_t SystemPaletteGeneration();

}  // namespace plat
