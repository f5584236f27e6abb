// Music and sound effects on and off, by one rule wherever they are switched (start-up, the
// menu's sound items, the "M" key, the idle timer):
//   range 1000 (MIDI music) and 4000 (digital music) follow Music;
//   range 5000 (fight music) follows Music and Fish-Fight Music together;
//   range 3000 (effects) follows Sounds, with the effects kept loaded while it is on.
// Ranges without a device are left alone. When digital music is off, 4000 and 5000 are MIDI
// devices, and every MIDI device shares one switch: 5000 is switched first so that the shared
// switch ends on Music, and whoever starts fight music asks FightMusicOn() first.
#pragma once

// Music on or off as asked (the idle timer silences it while the intro runs again); the fight
// music also needs its own option.
void SetMusicEnabled(bool on);
// Sound range 3000, with the effects that are kept loaded while it is on.
void SetSoundEffectsEnabled(bool on);
// Both, from the options.
void ApplySoundSwitches();
// The fight music may play now.
bool FightMusicOn();
// Creates the digital music devices again for the Digital Music option and switches them.
void RestartDigitalMusic();

// The music of what is on the screen, started again after it was stopped for a pause or while
// the game was in the background.
void ResumeScreenMusic();

// The click of a button that is pressed: screen signs and dialog buttons alike.
void PlayButtonClick();
