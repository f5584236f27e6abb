// The MIDI music device: standard MIDI files played one piece at a time on the output's
// synthesiser. All MIDI devices share the one piece that plays, and its enabled and muted state.
#pragma once

#include <string>

#include "toolbox/audio/tb_sound.h"

class TBSoundDeviceMidi : public TBSoundDevice {
 public:
  TBSoundDeviceMidi(int32_t base, int32_t count) : TBSoundDevice(base, count) {}
  ~TBSoundDeviceMidi() override;

  // Joins the shared synthesiser, opening it for the first device; false when there is none.
  bool Attach();

  int Play(int n, int priority, int flags, int pan, int volume, int frequency) override;
  void Stop(int n) override;
  void Update() override;
  int IsPlaying(int n) override;
  int Enable(int on) override;
  int Suspend(int on) override;
  std::string GetFileName(int n) const override;

 private:
  bool attached_ = false;
};
