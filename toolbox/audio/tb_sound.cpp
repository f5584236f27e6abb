/*
 * Keeps the list of sound devices and routes each numbered sound operation to the device that owns
 * the number. The list owns its devices: they enter through TBAddSoundDevice and are deleted by
 * TBRemoveSoundDevice or SoundShutdown. Ranges may not overlap, so at most one device answers to a
 * plain number. Most operations look up their device through Owner, which sets the status when
 * there is none, and then return 0.
 */
#include "toolbox/audio/tb_sound.h"

#include <algorithm>
#include <vector>

#include "platform/audio_device.h"
#include "toolbox/core/tb_status.h"

namespace {

// Every device, newest first.
std::vector<TBSoundDevice*>& Devices() {
  static std::vector<TBSoundDevice*> devices;
  return devices;
}

// Decibels of attenuation by 100 - percent. Entry 87 reads 52 so that volume falls with the
// percentage all the way down.
constexpr int kAttenuation[101] = {
    0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  3,  4,  4,  5,  5,  5,  6,  6,
    7,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 13, 13, 14, 14, 15, 15, 16, 17, 17, 18, 19, 19, 20, 21,
    21, 22, 23, 24, 24, 25, 26, 27, 27, 28, 29, 30, 31, 31, 32, 33, 34, 35, 36, 36, 37, 38, 39, 40, 41, 42,
    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};

// Use this for operations that should report an unknown number; TBFindSoundDevice does the same
// search without touching the status.
TBSoundDevice* Owner(int n) {
  TBSoundDevice* device = TBFindSoundDevice(n);
  if (!device) TBSetStatus(kTBNoSoundDevice);
  return device;
}

// Enable or Suspend on the owner of n, or on every device for -1 (the last device's answer).
int Switch(int n, int on, int (TBSoundDevice::*operation)(int)) {
  if (n == -1) {
    // Stays 0 when there are no devices.
    int before = 0;
    for (TBSoundDevice* device : Devices()) before = (device->*operation)(on);
    return before;
  }
  TBSoundDevice* device = Owner(n);
  return device ? (device->*operation)(on) : 0;
}

}  // namespace

// The table runs from loud to quiet, so the index is reversed: 100 percent reads entry 0 (0 dB),
// 50 percent entry 50 (20 dB) and 0 percent entry 100 (65 dB).
int TBSoundAttenuation(int percent) { return kAttenuation[100 - std::clamp(percent, 0, 100)]; }

// Both ends are inclusive: a device with base 100 and count 50 holds 100 to 150, so a new base of
// 150 is refused and 151 is free. The sums are 64-bit so that a large base plus count cannot
// overflow, and a negative count still reserves the base.
bool TBSoundRangeTaken(int32_t base, int32_t count) {
  // Any shared number counts, so a range that encloses an older one is refused as well.
  const int64_t last = int64_t(base) + std::max(count, 0);
  for (const TBSoundDevice* device : Devices()) {
    const int64_t device_last = int64_t(device->Base()) + std::max(device->Count(), 0);
    if (base <= device_last && device->Base() <= last) return true;
  }
  return false;
}

// Takes ownership in either outcome, so the caller must not use the pointer after a false return.
// A null device gives false without a status.
bool TBAddSoundDevice(TBSoundDevice* device) {
  if (!device) return false;
  if (TBSoundRangeTaken(device->Base(), device->Count())) {
    delete device;
    TBSetStatus(kTBSoundRangeOverlap);
    return false;
  }
  Devices().insert(Devices().begin(), device);
  return true;
}

TBSoundDevice* TBFindSoundDevice(int n) {
  // The sign test matters because -1 has every bit set and would otherwise look like a handle. A
  // handle whose channel no device owns falls through to the ordinary range search.
  if (n > 0 && (n & kTBSoundChannelHandle)) {
    const int channel = n & ~kTBSoundChannelHandle;
    for (TBSoundDevice* device : Devices()) {
      if (device->OwnsChannel(channel)) return device;
    }
  }
  for (TBSoundDevice* device : Devices()) {
    if (device->Owns(n)) return device;
  }
  return nullptr;
}

bool TBRemoveSoundDevice(int n) {
  TBSoundDevice* device = TBFindSoundDevice(n);
  if (!device) return false;
  // Unlinked before deletion, so the list never holds a dead pointer.
  Devices().erase(std::find(Devices().begin(), Devices().end(), device));
  delete device;
  return true;
}

int SoundPlay(int n, int priority, int flags, int pan, int volume, int frequency) {
  TBSoundDevice* device = Owner(n);
  return device ? device->Play(n, priority, flags, pan, volume, frequency) : 0;
}

int SoundStop(int n) {
  if (n == -1) {
    // Stopping a device's base number stops all its sounds.
    for (TBSoundDevice* device : Devices()) device->Stop(device->Base());
    return 0;
  }
  if (TBSoundDevice* device = Owner(n)) device->Stop(n);
  return 0;
}

int SoundLoad(int n) {
  TBSoundDevice* device = Owner(n);
  return device ? device->Load(n) : 0;
}

int SoundUnload(int n) {
  if (n == -1) {
    for (TBSoundDevice* device : Devices()) device->Unload(device->Base());
    return 0;
  }
  TBSoundDevice* device = Owner(n);
  return device ? device->Unload(n) : 0;
}

int SoundIsPlaying(int n) {
  TBSoundDevice* device = Owner(n);
  return device ? device->IsPlaying(n) : 0;
}

int SoundEnable(int n, int on) { return Switch(n, on, &TBSoundDevice::Enable); }

int SoundSuspend(int n, int on) {
  // A negative value only asks, so it must not reach the output pause below.
  const int before = Switch(n, on, &TBSoundDevice::Suspend);
  // With every device suspended the machine's output sleeps too.
  if (n == -1 && on >= 0) plat::PauseAudioOutput(on != 0);
  return before;
}

int SoundSetVolume(int n, int percent) {
  TBSoundDevice* device = Owner(n);
  return device ? device->SetVolume(n, percent) : 0;
}

int SoundSetPan(int n, int pan) {
  TBSoundDevice* device = Owner(n);
  return device ? device->SetPan(n, pan) : 0;
}

int SoundSetFrequency(int n, int hertz) {
  TBSoundDevice* device = Owner(n);
  return device ? device->SetFrequency(n, hertz) : 0;
}

// The limit applies to the whole device; n merely selects which one.
int SoundSetLimit(int n, int value) {
  TBSoundDevice* device = Owner(n);
  return device ? device->SetLimit(value) : 0;
}

void SoundUpdate() {
  for (TBSoundDevice* device : Devices()) device->Update();
}

void SoundShutdown() {
  // Newest first, so the last device of a kind is the one that closes its output.
  std::vector<TBSoundDevice*> devices;
  // The list is emptied before any destructor runs, so a lookup made during destruction cannot
  // find a device that is already gone.
  devices.swap(Devices());
  for (TBSoundDevice* device : devices) delete device;
}
