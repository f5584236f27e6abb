#include "toolbox/ui/tb_hotspot.h"

void DispatchHotspots(int) {}
int DrawHotspots(int, int) { return 0; }
