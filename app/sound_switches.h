// Music and sound effects on and off, as the options say. Music is sound range 1000 wherever it
// is switched: at start-up, by the menu's "All Music" and by the "M" key. The sound devices act
// on these once they exist; the options themselves are kept in GameOptions.
#pragma once

void SetMusicEnabled(bool on);
// Sound range 3000, with the effects that are kept loaded while it is on.
void SetSoundEffectsEnabled(bool on);
