/*
 * Palettes pass through here on their way to the device, with one shared state remembering the
 * last palette realised and the one waiting for the frame step. A pending palette is copied when
 * set and later goes through the same realisation as a direct request, so it is also skipped when
 * it equals the last one. Forgetting the screen palette clears only the mark that allows this
 * skip.
 */
#include "toolbox/graphics/tb_system_palette.h"

#include <algorithm>

namespace {
constexpr int kReservedLow = 10;    // entries 0-9
constexpr int kReservedHigh = 246;  // entries 246-255
constexpr uint8_t kNoCollapse = 4;

struct PaletteState {
  TBPalette global;
  TBPalette window;
  TBPalette pending;
  bool realised = false;
  bool pendingSet = false;
};

PaletteState& State() {
  static PaletteState state;
  return state;
}

bool SameColor(const TBPaletteEntry& a, const TBPaletteEntry& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
}  // namespace

TBPalette& TBGlobalPalette() { return State().global; }
const TBPalette& TBWindowPalette() { return State().window; }

TBLogicalPalette BuildLogicalPalette(const TBPalette& palette) {
  TBLogicalPalette out;
  std::copy_n(palette.Entries(), kTBPaletteSize, out.begin());
  // The device's colours must be in place before the loop, which compares against entries 246-255.
  plat::GetSystemPaletteEntries(0, kReservedLow, out.data());
  plat::GetSystemPaletteEntries(kReservedHigh, kTBPaletteSize - kReservedHigh, out.data() + kReservedHigh);
  for (int i = kReservedLow; i < kReservedHigh; ++i) {
    TBPaletteEntry& e = out[i];
    e.flags = kNoCollapse;
    for (int r = kReservedHigh; r < kTBPaletteSize; ++r) {
      if (!SameColor(e, out[r])) continue;
      // One step down in the first non-zero channel is enough to differ: white 255,255,255 becomes
      // 254,255,255. Black has nothing to lower and stays.
      if (e.red) --e.red;
      else if (e.green) --e.green;
      else if (e.blue) --e.blue;
    }
  }
  return out;
}

void RealizeSystemPalette(const TBPalette* palette) {
  PaletteState& s = State();
  if (!palette || (s.realised && palette->Equals(s.window))) return;
  const TBLogicalPalette logical = BuildLogicalPalette(*palette);
  plat::RealizeSystemPalette(logical.data());
  s.realised = true;
  // The palette is kept as requested, not in its nudged form, because the next request is compared
  // in that form.
  s.window.Copy(*palette);
}

bool TBScreenPaletteSet() { return State().realised; }
void TBForgetScreenPalette() { State().realised = false; }

void SetPendingPalette(const TBPalette* palette) {
  PaletteState& s = State();
  s.pendingSet = palette != nullptr;
  if (palette) s.pending.Copy(*palette);
}

bool PalettePending() { return State().pendingSet; }

void RealizePendingPalette() {
  PaletteState& s = State();
  if (!s.pendingSet) return;
  s.pendingSet = false;
  RealizeSystemPalette(&s.pending);
}

void TBResetPalettes() { State() = PaletteState{}; }
