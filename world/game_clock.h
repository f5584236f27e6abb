// The game clock and the trip it measures. Until trips exist the clock only keeps its running
// flag and the time of day that travel moves on.
#pragma once

// Advances the clock by hundredths of a game minute while it runs.
void GameClockAdvance(int hundredths);
void GameClockSetRunning(bool running);
bool GameClockRunning();
// Ends the current trip, if any.
void GameClockEndTrip();
// How far one frame's advance moves the clock, in hundredths of a game minute.
void GameClockSetStep(int hundredths);
// Shows the clock's current state in its window, when the window is up.
void GameClockRefresh();

// The time of day, hour 0 .. 23 and minute 0 .. 59.
void GameClockTimeOfDay(int& hour, int& minute);
// Moves the time of day on by a travel time in hundredths of a second.
void GameClockPassTravelTime(int hundredths);
// Starts the day over at its start time.
void GameClockRestartDay();
// Asks the clock window to draw itself again.
void GameClockRedraw();
