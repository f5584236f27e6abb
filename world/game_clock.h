// The game clock and the trip it measures. Until trips exist the clock never runs.
#pragma once

// Advances the clock by hundredths of a game minute while it runs.
void GameClockAdvance(int hundredths);
void GameClockSetRunning(bool running);
// Ends the current trip, if any.
void GameClockEndTrip();
// How far one frame's advance moves the clock, in hundredths of a game minute.
void GameClockSetStep(int hundredths);
// Shows the clock's current state in its window, when the window is up.
void GameClockRefresh();
