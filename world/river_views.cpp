#include "world/river_views.h"

void TravelStep() {}
void WaterAnimationStep() {}
void HatchStep() {}
void CloseRiverViewPopups() {}
