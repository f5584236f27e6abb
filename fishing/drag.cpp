/*
 * Turns line strength and drag setting into a load limit, cached for the current rod; a rod change
 * shows only after RecomputeDragLimit() runs.
 */
#include "fishing/drag.h"

#include <algorithm>
#include <array>

#include "fishing/tackle_catalogue.h"

namespace {

constexpr std::array<int, kDragSettingMax + 1> kDragPercent = {1, 30, 60, 80, 100, 999};

struct Drag {
  int setting = kDragSettingDefault;
  int limit = 1;
  bool computed = false;
};

Drag& TheDrag() {
  static Drag drag;
  return drag;
}

}  // namespace

int DragLimitFor(int lineStrength, int setting) {
  const int percent = kDragPercent[size_t(std::clamp(setting, kDragSettingMin, kDragSettingMax))];
  // 64-bit: a hostile strength times 999 must not overflow.
  const long long limit = (long long)std::max(lineStrength, 0) * percent / 100;
  // The division rounds down: strength 18 at 30 per cent gives 5, strength 2 gives 0, raised to 1.
  return int(std::clamp<long long>(limit, 1, 1 << 30));
}

int DragSetting() { return TheDrag().setting; }

void SetDragSetting(int setting) {
  TheDrag().setting = std::clamp(setting, kDragSettingMin, kDragSettingMax);
  RecomputeDragLimit();
}

int DragLimit() {
  // A read before any SetDragSetting() computes the limit here first.
  if (!TheDrag().computed) RecomputeDragLimit();
  return TheDrag().limit;
}

void RecomputeDragLimit() {
  Drag& drag = TheDrag();
  drag.limit = DragLimitFor(tackle::LineStrength(CurrentRod().rod_number), drag.setting);
  drag.computed = true;
}
