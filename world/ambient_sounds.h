// The river's ambient sounds, which follow the angler. There is no river scene yet.
#pragma once

void AmbientStep();
// Works out the water sounds again for the angler's position (after the game comes back).
void AmbientRecomputeWater();
