#include "world/game_clock.h"

void GameClockAdvance(int) {}
void GameClockSetRunning(bool) {}
void GameClockEndTrip() {}
void GameClockSetStep(int) {}
void GameClockRefresh() {}
