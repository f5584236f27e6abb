#include "world/ambient_sounds.h"

void AmbientStep() {}
void AmbientRecomputeWater() {}
