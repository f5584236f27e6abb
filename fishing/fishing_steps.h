// The per-frame steps of fishing: the fish and the cast. There is no fishing view yet.
#pragma once

void FishStep();
void CastStep();
