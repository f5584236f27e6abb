// The per-frame steps of fishing: the fish and the cast (fishing/casting_game.cpp).
#pragma once

void FishStep();
void CastStep();
