#include "toolbox/audio/tb_sound.h"

#include "toolbox/core/tb_status.h"

// No device has been created: every number is unowned.
namespace {
int NoDevice() {
  TBSetStatus(kTBNoSoundDevice);
  return 0;
}
}  // namespace

int SoundPlay(int, int, int, int, int, int) { return NoDevice(); }
int SoundStop(int n) { return n == -1 ? 0 : NoDevice(); }
int SoundLoad(int) { return NoDevice(); }
int SoundUnload(int n) { return n == -1 ? 0 : NoDevice(); }
int SoundIsPlaying(int) { return NoDevice(); }
int SoundEnable(int n, int) { return n == -1 ? 0 : NoDevice(); }
int SoundSuspend(int n, int) { return n == -1 ? 0 : NoDevice(); }
void SoundUpdate() {}
void SoundShutdown() {}
