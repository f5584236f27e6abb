#include "world/river_views.h"

void TravelStep() {}
void HatchStep() {}
void CloseRiverViewPopups() {}
