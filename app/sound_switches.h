// Music and sound effects on and off, as the options say. Music is sound range 1000 (and the
// digital music of range 4000) wherever it is switched: at start-up, by the menu's "All Music"
// and by the "M" key. The fight music of range 5000 also depends on its own option, so its
// caller switches it. Ranges without a device are left alone; the options themselves are kept
// in GameOptions.
#pragma once

void SetMusicEnabled(bool on);
// Sound range 3000, with the effects that are kept loaded while it is on.
void SetSoundEffectsEnabled(bool on);
