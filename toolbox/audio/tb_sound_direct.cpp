/*
 * Implements the digital devices on top of one shared TBDirectSound, which holds the output, the
 * channels and the loaded sounds. A device is created, joined to the shared object by Attach and
 * only then added to the global list. Play picks a channel, lets the virtual StartChannel start
 * either a loaded sample or a stream, and then fills in the channel record. Later calls find their
 * channels through Addresses, which accepts the base number, a handle or a sound number. The
 * tables are shared with the streaming thread, so device operations lock them before use.
 */
#include "toolbox/audio/tb_sound_direct.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "toolbox/audio/tb_sound_direct_state.h"
#include "toolbox/core/tb_status.h"

namespace {

// Quieter than this (-60 dB) a sound is not started at all.
constexpr int kQuietestPlayed = -6000;

// The number is padded to at least four digits: 7 gives sx_0007.wav and 12345 gives sx_12345.wav.
// The buffer has room for any int.
std::string WaveFileName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "sx_%04d.wav", n);
  return name;
}

// Negative numbers are excluded because -1, meaning every device, also has the handle bit set.
bool IsHandle(int n) { return n > 0 && (n & kTBSoundChannelHandle); }
int HandleChannel(int n) { return n & ~kTBSoundChannelHandle; }

}  // namespace

// The two percentages multiply: device 80 and sound 50 give 40 percent, which is 27 dB down, or
// -2700. A sound above 100 percent can make up for a low device volume, but the product is capped
// at 100. The 64-bit product keeps large percentages from overflowing.
int TBDirectVolume(int device_percent, int percent) {
  const int effective = percent < 0 ? device_percent : int(std::min<int64_t>(100, int64_t(device_percent) * percent / 100));
  return -100 * TBSoundAttenuation(effective);
}

// Values at or beyond the ends go straight to the limits; between them the scale is linear and
// truncated, so 64 gives 5039.
int TBDirectPan(int pan) {
  if (pan <= -127) return -10000;
  if (pan >= 127) return 10000;
  return pan * 10000 / 127;
}

// Zero bypasses the clamp because it asks for the file's own rate; clamping would turn it into the
// minimum frequency.
int TBDirectFrequency(int hertz) {
  return hertz == 0 ? 0 : std::clamp(hertz, plat::kFrequencyMinimum, plat::kFrequencyMaximum);
}

uint64_t TBDirectLoadedBytes() {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return 0;
  auto lock = ds->Lock();
  return ds->LoadedBytes();
}

int TBDirectReferences(int n) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return 0;
  auto lock = ds->Lock();
  const int e = ds->FindEntry(n);
  return e < 0 ? 0 : ds->Entry(e).references;
}

// The setting lives in the shared object, so the call has no effect while there is none.
void SoundSetReloadOnResume(bool on) {
  if (TBDirectSound* ds = TBDirectSound::Instance()) ds->reload_on_resume = on;
}

bool CreateDirectDevice(int32_t base, int32_t count, const char* library_name, bool streaming) {
  // Checked before anything is allocated or the output is opened; TBAddSoundDevice repeats the
  // test when the device enters the list.
  if (TBSoundRangeTaken(base, count)) {
    TBSetStatus(kTBSoundRangeOverlap);
    return false;
  }
  TBSoundDeviceDirect* device = streaming ? new (std::nothrow) TBSoundDeviceDirectStream(base, count)
                                          : new (std::nothrow) TBSoundDeviceDirect(base, count);
  if (!device) {
    TBSetStatus(kTBNoMemory);
    return false;
  }
  if (!device->Attach(library_name)) {
    // A device that failed to join still has attached_ false, so its destructor returns early and
    // leaves the shared counts alone.
    delete device;
    TBSetStatus(kTBSoundHardwareUnavailable);
    return false;
  }
  return TBAddSoundDevice(device);
}

bool TBSoundDeviceDirect::Attach(const char* library_name) {
  // Joining at most once keeps each Join matched by the single Leave in the destructor.
  if (attached_) return true;
  attached_ = TBDirectSound::Join(library_name) != nullptr;
  return attached_;
}

TBSoundDeviceDirect::~TBSoundDeviceDirect() {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!attached_ || !ds) return;
  {
    auto lock = ds->Lock();
    // Channels go first because each one playing a loaded sound holds a reference to it.
    for (int c = 0; c < TBDirectSound::kChannels; ++c) {
      if (ds->Channel(c).device == this) ds->FreeChannel(lock, c);
    }
    // Only the Load references of this device's sounds are left.
    for (int e = 0; e < TBDirectSound::kLoadedSounds; ++e) {
      TBLoadedSound& entry = ds->Entry(e);
      if (entry.number != 0 && Owns(entry.number)) {
        // However many times the sound was loaded, setting the count to 1 lets a single release
        // drop it.
        entry.references = 1;
        ds->ReleaseEntry(e);
      }
    }
  }
  // Keeps the suspended count in step with the devices that remain, since Suspend compares it with
  // the number of devices.
  if (suspended_) --ds->suspended;
  TBDirectSound::Leave();
}

std::string TBSoundDeviceDirect::GetFileName(int n) const {
  return n == Base() ? "DirectSound audio device" : WaveFileName(n);
}

std::string TBSoundDeviceDirectStream::GetFileName(int n) const {
  return n == Base() ? "DirectSound Streaming audio device" : WaveFileName(n);
}

bool TBSoundDeviceDirect::OwnsChannel(int channel) const {
  TBDirectSound* ds = TBDirectSound::Instance();
  // The channel comes from the low bits of a caller's number, so it is checked before it indexes
  // the table: 0x08000010 means channel 16, one past the last.
  if (!ds || channel < 0 || channel >= TBDirectSound::kChannels) return false;
  auto lock = ds->Lock();
  return ds->Channel(channel).device == this;
}

// Callers hold the lock and have checked that the shared object exists. The device test comes
// first, so even the base number reaches only this device's channels. A handle matches by channel
// index, a sound number by what the channel plays, which may be several channels at once.
bool TBSoundDeviceDirect::Addresses(int n, int c) const {
  const TBSoundChannel& channel = TBDirectSound::Instance()->Channel(c);
  if (channel.device != this) return false;
  if (n == Base()) return true;
  return IsHandle(n) ? HandleChannel(n) == c : channel.number == n;
}

bool TBSoundDeviceDirect::StartChannel(int c, int n, int flags, const plat::VoiceSettings& settings) {
  TBDirectSound& ds = *TBDirectSound::Instance();
  // A successful lookup takes a reference. It is given back if the voice does not start; otherwise
  // it belongs to the channel through its entry field.
  const int e = ds.FindOrLoad(*this, n, (flags & kTBSoundLoadedOnly) != 0);
  if (e < 0) return false;
  if (!ds.Output()->StartVoice(c, ds.Entry(e).sample, settings)) {
    ds.ReleaseEntry(e);
    return false;
  }
  ds.Channel(c).entry = e;
  return true;
}

bool TBSoundDeviceDirectStream::StartChannel(int c, int n, int flags, const plat::VoiceSettings& settings) {
  TBDirectSound& ds = *TBDirectSound::Instance();
  std::unique_ptr<TBSoundStream> stream = TBSoundStream::Open(GetFileName(n), settings.loop);
  if (!stream) return false;
  plat::AudioDevice& output = *ds.Output();
  // On failure the local pointer closes the stream; the channel record receives it only after the
  // voice has started and been filled.
  if (!output.StartStream(c, stream->Format(), TBSoundStream::kRingBytes, settings, n)) return false;
  stream->Service(output, c);  // the first ring-full before the stream thread takes over
  ds.Channel(c).stream = std::move(stream);
  return true;
}

// Takes no lock of its own and expects a channel that holds a stream and an open output. When the
// stream has nothing more to give, only the voice is stopped; the channel record is not freed
// here.
void TBSoundDeviceDirectStream::ServiceStream(int c) {
  TBDirectSound* ds = TBDirectSound::Instance();
  TBSoundChannel& channel = ds->Channel(c);
  if (!channel.stream->Service(*ds->Output(), c)) ds->Output()->StopVoice(c);
}

int TBSoundDeviceDirect::Play(int n, int priority, int flags, int pan, int volume, int frequency) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return 0;
  auto lock = ds->Lock();
  // Runs before the channels are examined, so the restart check and the search for a channel both
  // see the tidied table.
  ds->CleanUp(lock);
  // A channel handle names a channel, not a sound: there is nothing to start.
  if (IsHandle(n) || n == Base() || suspended_ || !enabled_ || !ds->Output()) return 0;
  const int decibels = TBDirectVolume(volume_, volume);
  // With the device at full volume, 5 percent is exactly -6000 and still plays, while 4 percent is
  // -6100 and is dropped.
  if (decibels < kQuietestPlayed) return 0;
  if (flags & kTBSoundNoRestart) {
    // Compares numbers alone, so the sound counts as playing whichever device's channel it is on.
    for (int c = 0; c < TBDirectSound::kChannels; ++c) {
      if (ds->Channel(c).device && ds->Channel(c).number == n) return 0;
    }
  }
  int chosen = -1;
  for (int c = 0; c < TBDirectSound::kChannels && chosen < 0; ++c) {
    if (!ds->Channel(c).device) chosen = c;
  }
  if (chosen < 0) {
    // The lowest priority not above the new sound's; the last such channel on a tie.
    int lowest = priority;
    for (int c = 0; c < TBDirectSound::kChannels; ++c) {
      // For a new priority of 5 against channels of 3, 5 and 3, the third is chosen. If every
      // channel is above 5, nothing is chosen and the new sound is not played.
      if (ds->Channel(c).priority <= lowest) {
        lowest = ds->Channel(c).priority;
        chosen = c;
      }
    }
    // The flag protects only equals: a channel of lower priority is still taken over.
    if (chosen < 0 || (lowest == priority && (flags & kTBSoundNoTakeover))) return 0;
    ds->FreeChannel(lock, chosen);
  }
  const plat::VoiceSettings settings{decibels, TBDirectPan(pan), TBDirectFrequency(frequency),
                                     (flags & kTBSoundLoop) != 0};
  TBSoundChannel& channel = ds->Channel(chosen);
  // The device field stays null until StartChannel succeeds, so the record is completed only for a
  // sound that has really started.
  channel.owner = 1;
  if (!StartChannel(chosen, n, flags, settings)) {
    // Clears the whole record, so the channel is free again for the next Play.
    channel = TBSoundChannel{};
    return 0;
  }
  channel.device = this;
  channel.number = n;
  channel.priority = priority;
  // The sound's own percentage is stored rather than the combined volume, so a later change of
  // device volume can be worked out afresh.
  channel.percent = volume;
  channel.owner = 0;
  // The handle bit makes the result non-zero even for channel 0, which leaves 0 free to mean that
  // nothing plays.
  return chosen | kTBSoundChannelHandle;
}

void TBSoundDeviceDirect::Stop(int n) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return;
  auto lock = ds->Lock();
  for (int c = 0; c < TBDirectSound::kChannels; ++c) {
    if (Addresses(n, c)) ds->FreeChannel(lock, c);
  }
}

void TBSoundDeviceDirect::Update() {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return;
  ds->Watchdog();
  auto lock = ds->Lock();
  ds->CleanUp(lock);
}

int TBSoundDeviceDirect::Load(int n) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds || !Owns(n) || n == Base()) return 0;
  auto lock = ds->Lock();
  // Loading the same sound again adds another reference, and each needs its own Unload.
  return ds->FindOrLoad(*this, n, false) >= 0;
}

int TBSoundDeviceDirect::Unload(int n) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return 0;
  auto lock = ds->Lock();
  int released = 0;
  for (int e = 0; e < TBDirectSound::kLoadedSounds; ++e) {
    TBLoadedSound& entry = ds->Entry(e);
    if (entry.number == 0 || !(n == Base() ? Owns(entry.number) : entry.number == n)) continue;
    // Only references beyond the channels that play it are Load's; a playing sound stays.
    const int uses = ds->ChannelUses(e);
    // With 3 references and 1 channel playing, 2 belong to Load. Unloading the sound drops one of
    // them, unloading the base number drops both, and the channel's own reference stays.
    const int loads = entry.references - uses;
    if (loads <= 0) continue;
    const int drop = n == Base() ? loads : 1;
    for (int i = 0; i < drop; ++i) ds->ReleaseEntry(e);
    released = 1;
  }
  return released;
}

int TBSoundDeviceDirect::IsPlaying(int n) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds || !ds->Output()) return 0;
  auto lock = ds->Lock();
  for (int c = 0; c < TBDirectSound::kChannels; ++c) {
    // The channel record alone is not enough; the output is asked whether the voice still sounds.
    if (Addresses(n, c) && ds->Output()->VoicePlaying(c)) return 1;
  }
  return 0;
}

int TBSoundDeviceDirect::Enable(int on) {
  const int before = enabled_ ? 1 : 0;
  if (on < 0) return before;
  enabled_ = on != 0;
  // Disabling silences what is playing, and enabling again does not restart it.
  if (!enabled_) Stop(Base());
  return before;
}

int TBSoundDeviceDirect::Suspend(int on) {
  const int before = suspended_ ? 1 : 0;
  TBDirectSound* ds = TBDirectSound::Instance();
  if (on < 0 || !ds) return before;
  // Only a real change of state is counted, so repeated calls are harmless. With two devices, the
  // first suspend leaves the output open and the second releases it; the first to resume finds no
  // output and restores it, and the other then finds it open.
  if (on && !suspended_) {
    Stop(Base());
    suspended_ = true;
    if (++ds->suspended == ds->devices) ds->ReleaseOutput();
  } else if (!on && suspended_) {
    suspended_ = false;
    --ds->suspended;
    if (!ds->Output()) ds->RestoreOutput();
  }
  return before;
}

// Returns 1 even when no channel matched; 0 means only that there is no shared object. While the
// output is released, change is not called.
template <typename Change>
int TBSoundDeviceDirect::ForChannels(int n, Change change) {
  TBDirectSound* ds = TBDirectSound::Instance();
  if (!ds) return 0;
  auto lock = ds->Lock();
  for (int c = 0; c < TBDirectSound::kChannels; ++c) {
    if (Addresses(n, c) && ds->Output()) change(*ds->Output(), ds->Channel(c), c);
  }
  return 1;
}

int TBSoundDeviceDirect::SetVolume(int n, int percent) {
  // Set before the channels are visited because the lambda reads it. For the base number each
  // channel keeps its own percentage: device 50 with a sound at 80 becomes 40 percent, or -2700.
  if (n == Base()) volume_ = std::clamp(percent, 0, 100);
  return ForChannels(n, [&](plat::AudioDevice& output, TBSoundChannel& channel, int c) {
    if (n != Base()) channel.percent = percent;
    output.SetVoiceVolume(c, TBDirectVolume(volume_, channel.percent));
  });
}

// The value goes straight to the voice and is not kept in the channel record, unlike the volume
// percentage.
int TBSoundDeviceDirect::SetPan(int n, int pan) {
  return ForChannels(n, [&](plat::AudioDevice& output, TBSoundChannel&, int c) { output.SetVoicePan(c, TBDirectPan(pan)); });
}

int TBSoundDeviceDirect::SetFrequency(int n, int hertz) {
  return ForChannels(n, [&](plat::AudioDevice& output, TBSoundChannel&, int c) {
    output.SetVoiceFrequency(c, TBDirectFrequency(hertz));
  });
}
