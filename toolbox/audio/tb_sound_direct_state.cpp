/*
 * Holds the audio output, the loaded sounds and the channel table that the digital devices share,
 * from the first Join to the last Leave. Freeing a channel gives up its reference on its loaded
 * sound, which unloads the sound when that was the last one. A background thread ticks every 50 ms
 * to service streams: it claims a channel under the lock, works without the lock, then wakes
 * whoever waits to free that channel. Releasing the output frees the channels but remembers sounds
 * that are still referenced, so they can be loaded again later.
 */
#include "toolbox/audio/tb_sound_direct_state.h"

#include <chrono>
#include <system_error>

#include "toolbox/audio/tb_sound_wave.h"

namespace {

TBDirectSound* g_instance = nullptr;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TBDirectSound* TBDirectSound::Instance() { return g_instance; }

TBDirectSound* TBDirectSound::Join(const char* library_name) {
  if (!g_instance) {
    auto* state = new (std::nothrow) TBDirectSound(library_name);
    if (!state) return nullptr;
    state->output_ = plat::AcquireAudioDevice(state->library_);
    if (!state->output_) {
      delete state;
      return nullptr;
    }
    state->StartTimer();
    g_instance = state;
  } else if (!g_instance->output_) {
    g_instance->RestoreOutput();  // a new device is not suspended: it needs the output
  }
  ++g_instance->devices;
  return g_instance;
}

void TBDirectSound::Leave() {
  if (!g_instance || --g_instance->devices > 0) return;
  delete g_instance;
  g_instance = nullptr;
}

TBDirectSound::~TBDirectSound() {
  // The thread is joined before the lock is taken, because Tick takes the same lock and a join
  // under it could wait forever.
  StopTimer();
  auto lock = Lock();
  for (int c = 0; c < kChannels; ++c) FreeChannel(lock, c);
  for (TBLoadedSound& entry : sounds_) {
    if (entry.sample && output_) output_->ReleaseSample(entry.sample);
  }
}

// Leaves loaded_bytes_ alone: the caller adds entry.size after a success.
bool TBDirectSound::LoadInto(TBLoadedSound& entry) {
  if (!output_) return false;
  std::optional<TBWave> wave = ReadWave(entry.file, false);
  if (!wave) return false;
  entry.sample = output_->CreateSample(wave->format, wave->Samples(), wave->data_size, entry.number);
  if (!entry.sample) return false;
  entry.size = wave->data_size;
  return true;
}

int TBDirectSound::FindEntry(int n) const {
  for (int e = 0; e < kLoadedSounds; ++e) {
    if (sounds_[size_t(e)].number == n) return e;
  }
  return -1;
}

int TBDirectSound::FindOrLoad(const TBSoundDeviceDirect& device, int n, bool find_only) {
  if (!output_ || n == 0) return -1;
  int e = FindEntry(n);
  if (e >= 0) {
    TBLoadedSound& entry = sounds_[size_t(e)];
    // This reload happens even with find_only, since a remembered sound still counts as loaded. If
    // it fails, the number and references stay as they were.
    if (!entry.sample) {  // remembered from before a suspend
      if (!LoadInto(entry)) return -1;
      loaded_bytes_ += entry.size;
    }
    ++entry.references;
    return e;
  }
  if (find_only) return -1;
  // Number 0 marks a free entry, so this search finds the first free one, or gives -1 when all 500
  // are taken.
  e = FindEntry(0);
  if (e < 0) return -1;
  TBLoadedSound& entry = sounds_[size_t(e)];
  entry.number = n;
  entry.file = device.GetFileName(n);
  if (!LoadInto(entry)) {
    entry = TBLoadedSound{};
    return -1;
  }
  entry.references = 1;
  loaded_bytes_ += entry.size;
  return e;
}

void TBDirectSound::ReleaseEntry(int e) {
  if (e < 0 || e >= kLoadedSounds) return;
  TBLoadedSound& entry = sounds_[size_t(e)];
  if (entry.number == 0 || --entry.references > 0) return;
  // A remembered entry has no sample and its size was already subtracted by ReleaseOutput, so it
  // must not be subtracted again.
  if (entry.sample) {
    if (output_) output_->ReleaseSample(entry.sample);
    loaded_bytes_ -= entry.size;
  }
  entry = TBLoadedSound{};
}

int TBDirectSound::ChannelUses(int e) const {
  int uses = 0;
  for (const TBSoundChannel& channel : channels_) uses += channel.device && channel.entry == e;
  return uses;
}

void TBDirectSound::FreeChannel(std::unique_lock<std::mutex>& lock, int c) {
  TBSoundChannel& channel = channels_[size_t(c)];
  // The wait gives up the lock while it sleeps, so the tables may have changed by the time this
  // returns.
  owner_released_.wait(lock, [&] { return channel.owner != 2; });
  if (!channel.device) return;
  channel.owner = 1;
  if (output_) output_->StopVoice(c);
  ReleaseEntry(channel.entry);
  // Resetting the channel destroys its stream and sets owner back to 0. A stream's entry of -1 was
  // ignored by ReleaseEntry above.
  channel = TBSoundChannel{};
}

void TBDirectSound::CleanUp(std::unique_lock<std::mutex>& lock) {
  for (int c = 0; c < kChannels; ++c) {
    const TBSoundChannel& channel = channels_[size_t(c)];
    if (channel.device && channel.owner == 0 && !(output_ && output_->VoicePlaying(c))) FreeChannel(lock, c);
  }
}

void TBDirectSound::ReleaseOutput() {
  StopTimer();
  auto lock = Lock();
  for (int c = 0; c < kChannels; ++c) FreeChannel(lock, c);
  for (TBLoadedSound& entry : sounds_) {
    if (!entry.sample) continue;
    output_->ReleaseSample(entry.sample);
    loaded_bytes_ -= entry.size;
    entry.sample = 0;
  }
  output_.reset();
}

void TBDirectSound::RestoreOutput() {
  {
    auto lock = Lock();
    if (output_) return;
    output_ = plat::AcquireAudioDevice(library_);
    for (TBLoadedSound& entry : sounds_) {
      if (entry.number == 0 || !reload_on_resume) continue;
      if (LoadInto(entry)) {
        loaded_bytes_ += entry.size;
      } else {
        entry = TBLoadedSound{};  // the file has gone: forget it
      }
    }
  }
  StartTimer();
}

void TBDirectSound::StartTimer() {
  if (timer_.joinable()) return;
  {
    std::lock_guard lock(timer_mutex_);
    timer_stop_ = false;
  }
  // Counts as a tick, so the watchdog gives a new thread a full second before it judges it.
  last_tick_ms_ = NowMs();
  try {
    timer_ = std::thread(&TBDirectSound::TimerLoop, this);
  } catch (const std::system_error&) {
    // No thread to be had now; the watchdog tries again.
  }
}

void TBDirectSound::StopTimer() {
  if (!timer_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the thread from missing the wake-up between its test
    // of the flag and its sleep.
    std::lock_guard lock(timer_mutex_);
    timer_stop_ = true;
  }
  timer_wake_.notify_all();
  timer_.join();
}

void TBDirectSound::Watchdog() {
  if (!output_) return;
  if (!timer_.joinable() || NowMs() - last_tick_ms_ > kWatchdogMs) {
    StopTimer();
    StartTimer();
  }
}

void TBDirectSound::TimerLoop() {
  auto next = std::chrono::steady_clock::now();
  std::unique_lock lock(timer_mutex_);
  while (!timer_stop_) {
    // Deadlines advance by a fixed step, so delays do not add up. If the tick due at 50 ms ends at
    // 120, the one due at 100 runs at once.
    next += std::chrono::milliseconds(kTickMs);
    if (timer_wake_.wait_until(lock, next, [&] { return timer_stop_; })) break;
    lock.unlock();
    Tick();
    lock.lock();
  }
}

void TBDirectSound::Tick() {
  last_tick_ms_ = NowMs();
  for (int c = 0; c < kChannels; ++c) {
    TBSoundDeviceDirect* device;
    {
      auto lock = Lock();
      TBSoundChannel& channel = channels_[size_t(c)];
      if (!channel.device || !channel.stream || channel.owner != 0) continue;
      // From here until owner returns to 0, FreeChannel waits, so the device and stream outlast
      // the unlocked call below.
      channel.owner = 2;
      device = channel.device;
    }
    device->ServiceStream(c);
    {
      auto lock = Lock();
      channels_[size_t(c)].owner = 0;
    }
    owner_released_.notify_all();
  }
}
