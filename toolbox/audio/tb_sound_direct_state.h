// The state every digital device shares (one per program while a digital device exists).
// The stream thread and the user-interface thread both use the channel table: each holds the
// lock while it changes a channel, and a channel's owner says who is working on it outside the
// lock (1 the user-interface thread, 2 the stream thread), so neither frees a channel that the
// other is filling.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio_device.h"
#include "toolbox/audio/tb_sound_direct.h"
#include "toolbox/audio/tb_sound_stream.h"

struct TBLoadedSound {
  int32_t number = 0;      // 0: free entry
  int sample = 0;          // the output's sample; 0 while the output is released (number kept)
  int32_t references = 0;  // channels playing it and Load calls
  uint32_t size = 0;
  std::string file;        // where it was loaded from, to load it again on resume
};

struct TBSoundChannel {
  TBSoundDeviceDirect* device = nullptr;  // none: the channel is free
  int32_t number = 0;
  int32_t priority = 0;
  int entry = -1;    // loaded sound, -1 for a stream
  int percent = -1;  // the sound's own volume, -1 for the device volume
  std::unique_ptr<TBSoundStream> stream;
  uint8_t owner = 0;  // 0 nobody, 1 user-interface thread, 2 stream thread
};

class TBDirectSound {
 public:
  static constexpr int kChannels = plat::AudioDevice::kVoices;
  static constexpr int kLoadedSounds = 500;
  static constexpr int kTickMs = 50;
  static constexpr int kWatchdogMs = 1000;

  // The shared state, or none while no digital device exists.
  static TBDirectSound* Instance();
  // One more device; opens the output for the first. None when no output can be had.
  static TBDirectSound* Join(const char* library_name);
  // One device fewer; the last closes everything.
  static void Leave();

  // Every call below expects the lock to be held unless it says otherwise.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  // The entry of sound n, loaded now unless find_only; its references rise by one. -1 on failure.
  int FindOrLoad(const TBSoundDeviceDirect& device, int n, bool find_only);
  void ReleaseEntry(int entry);
  int FindEntry(int n) const;
  int ChannelUses(int entry) const;

  // Stops channel c and frees it, waiting while the stream thread works on it.
  void FreeChannel(std::unique_lock<std::mutex>& lock, int c);
  // Frees every channel whose sound has ended.
  void CleanUp(std::unique_lock<std::mutex>& lock);

  // Releases the output and every loaded sound's data (the numbers are kept); the lock must not
  // be held. Restore opens the output again, and loads the remembered sounds again on request.
  void ReleaseOutput();
  void RestoreOutput();

  // Starts the stream thread again when it has stopped ticking; the lock must not be held.
  void Watchdog();

  plat::AudioDevice* Output() { return output_.get(); }
  TBSoundChannel& Channel(int c) { return channels_[size_t(c)]; }
  TBLoadedSound& Entry(int e) { return sounds_[size_t(e)]; }
  uint64_t LoadedBytes() const { return loaded_bytes_; }

  int devices = 0;
  int suspended = 0;
  bool reload_on_resume = false;

 private:
  explicit TBDirectSound(const char* library_name) : library_(library_name ? library_name : "") {}
  ~TBDirectSound();

  bool LoadInto(TBLoadedSound& entry);
  void StartTimer();
  void StopTimer();
  void TimerLoop();
  void Tick();

  std::string library_;
  std::mutex mutex_;
  std::condition_variable owner_released_;
  std::shared_ptr<plat::AudioDevice> output_;
  std::array<TBSoundChannel, kChannels> channels_;
  std::array<TBLoadedSound, kLoadedSounds> sounds_;
  uint64_t loaded_bytes_ = 0;

  std::thread timer_;
  std::mutex timer_mutex_;
  std::condition_variable timer_wake_;
  bool timer_stop_ = false;
  std::atomic<int64_t> last_tick_ms_{0};
};
