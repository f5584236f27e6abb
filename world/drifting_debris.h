// The leaves and sticks that drift down the river ("LEAF.ANM", "STICK.ANM"), loaded once at
// start and kept for every river.
#pragma once

// False (nothing kept) when either animation cannot be loaded.
bool LoadDriftingDebris();
void FreeDriftingDebris();
