// Saved games. No game can be played yet, so there is never anything to save.
#pragma once

// Offers to save the running game; 0 when the player chose to stay, else 1.
int SaveGame();
