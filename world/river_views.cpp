#include "world/river_views.h"

void TravelStep() {}
void CloseRiverViewPopups() {}
