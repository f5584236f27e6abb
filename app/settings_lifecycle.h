// The settings load at start-up and the settings save at shutdown, with their side effects on
// the rest of the game.
#pragma once

// The 640 x 480 screen buffer of the play window: current, in the game palette, tracking dirty
// areas. False when it cannot be made.
bool CreateScreenBuffer();
// False when the game cannot go on (it has been shut down and a quit posted).
bool LoadSettings();
void SaveSettings();
