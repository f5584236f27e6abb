// The sound devices the game plays through: MIDI music (1000), effects (3000), and digital music
// (4000, 5000) streamed when the Digital Music option is on, else played as MIDI.
#pragma once

// Creates the music and effects devices (settings load).
void StartSoundDevices();
// Creates the digital music devices for the current option; again after the option changed.
void StartDigitalSound();
