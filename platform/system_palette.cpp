/*
 * Keeps the one device palette shared by the program and counts its changes. Each access to the
 * entries first fills in the starting colours, so no set-up call is needed. Realising a palette
 * compares it entry by entry, and only a real change raises the generation and informs the
 * top-level windows.
 */
#include "platform/system_palette.h"

#include <algorithm>

#include "platform/window_system.h"

namespace plat {
namespace {
// The device starts with its twenty reserved colours at both ends and black between.
struct StartPalette {
  PaletteEntry entries[kPaletteSize];
  StartPalette() {
    static constexpr uint32_t kLow[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                          0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    static constexpr uint32_t kHigh[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                           0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    auto set = [&](int i, uint32_t rgb) { entries[i] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0}; };
    // Fills both ends at once: index i from 0 to 9, and 246 + i from 246 to 255.
    for (int i = 0; i < 10; ++i) {
      set(i, kLow[i]);
      set(246 + i, kHigh[i]);
    }
  }
};
const StartPalette kStart;
PaletteEntry g_palette[kPaletteSize] = {};
bool g_started = false;
uint32_t g_generation = 0;

void EnsureStarted() {
  if (g_started) return;
  std::copy_n(kStart.entries, kPaletteSize, g_palette);
  g_started = true;
}
}  // namespace

int RealizeSystemPalette(const PaletteEntry* entries) {
  EnsureStarted();
  int changed = 0;
  for (int i = 0; i < kPaletteSize; ++i) {
    // Counting only entries that differ lets a repeated realisation return 0 without waking the
    // windows.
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
  EnsureStarted();
  first = std::clamp(first, 0, kPaletteSize);
  // Clamped after first, so the copy stays inside the table: first 250 with count 20 copies 6
  // entries.
  count = std::clamp(count, 0, kPaletteSize - first);
  std::copy_n(g_palette + first, count, out);
}

uint32_t SystemPaletteGeneration() { return g_generation; }

}  // namespace plat
