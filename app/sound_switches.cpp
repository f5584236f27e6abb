#include "app/sound_switches.h"

// No sound device exists yet, so there is nothing to switch.
void SetMusicEnabled(bool) {}
void SetSoundEffectsEnabled(bool) {}
