/*
 * Creates the sound devices, with Digital Music choosing streaming or MIDI for two ranges.
 */
#include "app/sound_startup.h"

#include "app/settings.h"
#include "toolbox/audio/tb_sound.h"

namespace {
constexpr int kPieces = 5;
}

void StartSoundDevices() {
  CreateDirectDevice(3000, 999, "", false);
  CreateMidiDevice(1000, 999);
  SoundSetReloadOnResume(true);
  SoundSetLimit(3000, ReadSetting("NumSounds", 8));
}

void StartDigitalSound() {
  // Removing both devices first lets a repeated call replace them after the option changed.
  TBRemoveSoundDevice(4000);
  TBRemoveSoundDevice(5000);
  if (Options().digital_music) {
    CreateDirectDevice(4000, kPieces, "", true);
    CreateDirectDevice(5000, kPieces, "", true);
  } else {
    CreateMidiDevice(4000, kPieces);
    CreateMidiDevice(5000, kPieces);
  }
}
