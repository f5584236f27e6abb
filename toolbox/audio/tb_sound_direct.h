// Digital sound devices. Every digital device shares one output, one table of loaded sounds
// (500 entries, reference counted) and one table of 16 channels; a stream thread ticking every
// 50 ms keeps the streaming channels fed. TBSoundDeviceDirect plays wave files loaded whole into
// memory; TBSoundDeviceDirectStream plays long wave files streamed from their file.
#pragma once

#include <string>

#include "platform/audio_device.h"
#include "toolbox/audio/tb_sound.h"

struct TBSoundChannel;

class TBSoundDeviceDirect : public TBSoundDevice {
 public:
  TBSoundDeviceDirect(int32_t base, int32_t count) : TBSoundDeviceDirect(base, count, false) {}
  ~TBSoundDeviceDirect() override;

  // Joins the shared output, opening it for the first device; false with status 14.
  bool Attach(const char* library_name);

  int Play(int n, int priority, int flags, int pan, int volume, int frequency) override;
  void Stop(int n) override;
  void Update() override;
  int Load(int n) override;
  int Unload(int n) override;
  int IsPlaying(int n) override;
  int Enable(int on) override;
  int Suspend(int on) override;
  int SetVolume(int n, int percent) override;
  int SetPan(int n, int pan) override;
  int SetFrequency(int n, int hertz) override;
  std::string GetFileName(int n) const override;
  bool OwnsChannel(int channel) const override;

  bool Streaming() const { return streaming_; }
  int Volume() const { return volume_; }

 protected:
  TBSoundDeviceDirect(int32_t base, int32_t count, bool streaming)
      : TBSoundDevice(base, count), streaming_(streaming) {}

  // Starts sound n on a free channel; called with the tables locked.
  virtual bool StartChannel(int channel, int n, int flags, const plat::VoiceSettings& settings);

 private:
  // True when n (the base number, a handle or a sound) addresses channel c of this device.
  bool Addresses(int n, int c) const;
  // Applies change(output, channel, index) to every channel n addresses, with the tables locked.
  template <typename Change>
  int ForChannels(int n, Change change);

  bool suspended_ = false;
  bool enabled_ = true;
  int volume_ = 100;
  bool streaming_;
  bool attached_ = false;
};

class TBSoundDeviceDirectStream : public TBSoundDeviceDirect {
 public:
  TBSoundDeviceDirectStream(int32_t base, int32_t count) : TBSoundDeviceDirect(base, count, true) {}

  int Load(int n) override { return 0; }
  int Unload(int n) override { return 0; }
  std::string GetFileName(int n) const override;
  void ServiceStream(int channel) override;

 protected:
  bool StartChannel(int channel, int n, int flags, const plat::VoiceSettings& settings) override;
};

// Digital volume in hundredths of a decibel for a device volume and a sound's volume in percent
// (negative: the device volume alone).
int TBDirectVolume(int device_percent, int percent);
// Pan -127 .. 127 as hundredths of a decibel; frequency 0 (the file's own) or 100 .. 100000 Hz.
int TBDirectPan(int pan);
int TBDirectFrequency(int hertz);

// For tests: the loaded sounds' total size, and the reference count of sound n (0: not loaded).
uint64_t TBDirectLoadedBytes();
int TBDirectReferences(int n);
