#include "app/sound_switches.h"

#include "toolbox/audio/tb_sound.h"

namespace {

// Only ranges that have a device: switching an unowned range would just set the status code.
void Switch(int range, bool on) {
  if (TBFindSoundDevice(range)) SoundEnable(range, on ? 1 : 0);
}

}  // namespace

// The digital music range follows the music switch too: when it is streamed the MIDI device's
// switch does not cover it, and music that is off must be silent.
void SetMusicEnabled(bool on) {
  Switch(1000, on);
  Switch(4000, on);
}

void SetSoundEffectsEnabled(bool on) { Switch(3000, on); }
