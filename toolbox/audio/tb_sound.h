// Sound by number. A sound device owns a range of numbers: base (the device as a whole; never
// played, and stopping it stops every sound of the device) and the sounds base + 1 .. base +
// count. The global operations find the device that owns a number and forward the call; a
// number no device owns sets status 15 and does nothing. n = -1 means every device where noted.
//
// A number may also be a channel handle (kTBSoundChannelHandle | channel) as returned by
// SoundPlay on a digital device; it reaches the device that owns the channel.
//
// All of this runs on the user-interface thread; the digital devices' streaming thread keeps to
// their own tables.
#pragma once

#include <cstdint>
#include <string>

// Play flags.
constexpr int kTBSoundNoTakeover = 1;  // do not take over from a sound of equal priority
constexpr int kTBSoundLoop = 2;
constexpr int kTBSoundNoRestart = 4;   // do not start when this sound already plays (digital)
constexpr int kTBSoundLoadedOnly = 8;  // play only when already loaded (digital)

constexpr int kTBSoundChannelHandle = 0x08000000;

class TBSoundDevice {
 public:
  TBSoundDevice(int32_t base, int32_t count) : base_(base), count_(count) {}
  virtual ~TBSoundDevice() = default;
  TBSoundDevice(const TBSoundDevice&) = delete;
  TBSoundDevice& operator=(const TBSoundDevice&) = delete;

  // Returns 0 when nothing plays, else a channel handle (digital) or non-zero (MIDI).
  virtual int Play(int n, int priority, int flags, int pan, int volume, int frequency) { return 0; }
  virtual void Stop(int n) {}
  virtual void Update() {}
  virtual int Load(int n) { return 0; }
  virtual int Unload(int n) { return 0; }
  virtual int IsPlaying(int n) { return 0; }
  // on: 1 or 0 switches; negative only asks. Returns the state before.
  virtual int Enable(int on) { return 0; }
  // on: 1 or 0 switches; -1 only asks. Returns the state before.
  virtual int Suspend(int on) { return 0; }
  virtual int SetVolume(int n, int percent) { return 0; }
  virtual int SetPan(int n, int pan) { return 0; }
  virtual int SetFrequency(int n, int hertz) { return 0; }
  virtual int SetLimit(int n) { return 0; }
  // Keeps a streaming channel fed; called on the streaming thread.
  virtual void ServiceStream(int channel) {}
  // The file of sound n, or the device's own name for the base number.
  virtual std::string GetFileName(int n) const = 0;
  // True when the channel of a handle is one of this device's.
  virtual bool OwnsChannel(int channel) const { return false; }

  int32_t Base() const { return base_; }
  int32_t Count() const { return count_; }
  bool Owns(int n) const { return n >= base_ && n - base_ <= count_; }

 private:
  int32_t base_;
  int32_t count_;
};

// Device creation; false with status 13 (range overlaps a device's), 14 (no sound output) or 8.
// The digital device's library names the output: "" by the environment, "null" or "sdl".
bool CreateMidiDevice(int32_t base, int32_t count);
bool CreateDirectDevice(int32_t base, int32_t count, const char* library_name, bool streaming);

// Takes a device that its creator has set up into the list (newest first); false with status 13,
// and the device deleted, when its range overlaps another device's.
bool TBAddSoundDevice(TBSoundDevice* device);
// True when a device owns a number of base .. base + count.
bool TBSoundRangeTaken(int32_t base, int32_t count);
// The device owning number or handle n, or none.
TBSoundDevice* TBFindSoundDevice(int n);
// Destroys the device owning n (to create its range again as another kind); false for none.
bool TBRemoveSoundDevice(int n);

int SoundPlay(int n, int priority, int flags, int pan, int volume, int frequency);
int SoundStop(int n);          // -1: every device
int SoundLoad(int n);
int SoundUnload(int n);        // -1: every device
int SoundIsPlaying(int n);
int SoundEnable(int n, int on);   // -1: every device
int SoundSuspend(int n, int on);  // -1: every device
int SoundSetVolume(int n, int percent);
int SoundSetPan(int n, int pan);
int SoundSetFrequency(int n, int hertz);
int SoundSetLimit(int n, int value);
void SoundUpdate();   // each device's periodic work, once per frame
void SoundShutdown(); // destroys every device

// Whether the digital devices load every remembered sound again when they resume.
void SoundSetReloadOnResume(bool on);

// Decibels of attenuation for a volume in percent (0..100; outside is clamped).
int TBSoundAttenuation(int percent);
