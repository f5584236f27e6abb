#include "platform/system_palette.h"

#include <algorithm>

#include "platform/window_system.h"

namespace plat {
namespace {
PaletteEntry g_palette[kPaletteSize];
uint32_t g_generation = 0;
}  // namespace

int RealizeSystemPalette(const PaletteEntry* entries) {
  int changed = 0;
  for (int i = 0; i < kPaletteSize; ++i) {
    if (!(g_palette[i] == entries[i])) {
      g_palette[i] = entries[i];
      ++changed;
    }
  }
  if (changed) {
    ++g_generation;
    // Every window learns of it, as it would from a palette another program realised.
    for (WindowHandle top = GetTopWindow(kNoWindow); top; top = GetNextWindow(top)) {
      SendMessage(top, WM_PALETTECHANGED, 0, 0);
    }
  }
  return changed;
}

void GetSystemPaletteEntries(int first, int count, PaletteEntry* out) {
  first = std::clamp(first, 0, kPaletteSize);
  count = std::clamp(count, 0, kPaletteSize - first);
  std::copy_n(g_palette + first, count, out);
}

uint32_t SystemPaletteGeneration() { return g_generation; }

}  // namespace plat
