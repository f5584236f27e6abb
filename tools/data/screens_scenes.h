// The pictures behind the menu screens that are not the title's river: the river in a meadow
// valley by day (go fish) and at dusk under the first stars (network games), and the map table
// of the river selection.
#pragma once

#include "tools/data/screens_art.h"

namespace screens {

enum class Daylight { kDay, kDusk };

Canvas ValleyScene(Daylight light);
// Planks, and a parchment map of a river on the left half.
Canvas MapTable();

}  // namespace screens
