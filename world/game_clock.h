// The game clock and the trip it measures. Until trips exist the clock never runs.
#pragma once

// Advances the clock by hundredths of a game minute while it runs.
void GameClockAdvance(int hundredths);
void GameClockSetRunning(bool running);
// Ends the current trip, if any.
void GameClockEndTrip();
