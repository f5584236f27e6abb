// The settings load at start-up and the settings save at shutdown, with their side effects on
// the rest of the game.
#pragma once

// False when the game cannot go on (it has been shut down and a quit posted).
bool LoadSettings();
void SaveSettings();
