/*
 * Stands in for a sound card by turning clock time into mixed frames and sound calls into lines of
 * text. No thread or callback drives the mixer: CatchUp works out how much time has passed since
 * the last tick and mixes that much into a scratch buffer nobody reads. Voice and sample calls go
 * to MixingAudioDevice and then leave a line through Record, while music is just a flag. The clock
 * and the record are globals shared by all null devices, and the record has a mutex of its own,
 * separate from the device's mutex_.
 */
#include "platform/audio_null_device.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

// Mixing more than this at once is pointless: every voice has ended or looped by then.
constexpr uint32_t kLongestCatchUpMs = 60000;
constexpr int kChunkFrames = 1024;

std::mutex g_record_mutex;
std::vector<std::string> g_record;
std::atomic<AudioClock> g_clock{nullptr};

// Cutting to 32 bits makes the count wrap about every 49.7 days; the unsigned subtraction in
// CatchUp still gives the right difference across a wrap.
uint32_t SteadyMilliseconds() {
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

uint32_t Now() {
  // Loaded once, so the pointer that is tested is the one that is called even if the clock is
  // swapped meanwhile.
  const AudioClock clock = g_clock.load();
  return clock ? clock() : SteadyMilliseconds();
}

[[gnu::format(printf, 1, 2)]] void Record(const char* format, ...) {
  char line[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Held to the end of the function, so lines reach the log in the same order as g_record.
  std::lock_guard lock(g_record_mutex);
  g_record.emplace_back(line);
  // A headless run can leave what it played in a file for whoever started it.
  static std::FILE* log = [] {
    // Read once, at the first recorded call; setting the variable later has no effect, and "w"
    // empties a file that already exists.
    const char* path = std::getenv("PONDARA_AUDIO_LOG");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }();
  if (log) {
    std::fprintf(log, "%s\n", line);
    std::fflush(log);
  }
}

std::string Describe(const VoiceSettings& s) {
  char text[96];
  std::snprintf(text, sizeof text, "volume=%d pan=%d frequency=%d loop=%d", s.volume, s.pan, s.frequency,
                s.loop ? 1 : 0);
  return text;
}

}  // namespace

std::vector<std::string> NullAudioRecord() {
  std::lock_guard lock(g_record_mutex);
  return g_record;
}

void ClearNullAudioRecord() {
  std::lock_guard lock(g_record_mutex);
  g_record.clear();
}

void SetNullAudioClock(AudioClock clock) { g_clock = clock; }

// Time counts from construction, so the clock has to be set before the device is made; otherwise
// the first CatchUp would subtract readings of two unrelated clocks.
NullAudioDevice::NullAudioDevice() : MixingAudioDevice(kRate), last_tick_(Now()), scratch_(2 * kChunkFrames) {}

// Runs with mutex_ held, as in SetPaused, because it moves the mixer and last_tick_ together.
void NullAudioDevice::CatchUp() {
  const uint32_t now = Now();
  // While paused nothing is mixed, yet last_tick_ still moves on, so a pause is not made up for
  // after resuming.
  const uint32_t elapsed = paused_ ? 0 : std::min(now - last_tick_, kLongestCatchUpMs);
  last_tick_ = now;
  // For example, 50 ms give 50 * 22050 / 1000 = 1102 frames, mixed as pieces of 1024 and 78.
  int64_t frames = int64_t(elapsed) * kRate / 1000;
  while (frames > 0) {
    const int piece = int(std::min<int64_t>(frames, kChunkFrames));
    mixer_.Mix(scratch_.data(), piece);
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    frames -= piece;
  }
}

int NullAudioDevice::CreateSample(const PcmFormat& format, const uint8_t* pcm, size_t bytes, int tag) {
  const int id = MixingAudioDevice::CreateSample(format, pcm, bytes, tag);
  if (id) {
    Record("sample %d tag=%d channels=%d bits=%d rate=%d bytes=%zu", id, tag, format.channels, format.bits,
           format.rate, bytes);
  }
  return id;
}

void NullAudioDevice::ReleaseSample(int sample) {
  int tag;
  {
    std::lock_guard lock(mutex_);
    // Looked up before the release, while the id still belongs to the sample.
    tag = SampleTag(sample);
  }
  MixingAudioDevice::ReleaseSample(sample);
  Record("release sample %d tag=%d", sample, tag);
}

bool NullAudioDevice::StartVoice(int voice, int sample, const VoiceSettings& settings) {
  if (!MixingAudioDevice::StartVoice(voice, sample, settings)) return false;
  int tag;
  {
    std::lock_guard lock(mutex_);
    tag = SampleTag(sample);
  }
  Record("start voice=%d tag=%d %s", voice, tag, Describe(settings).c_str());
  return true;
}

bool NullAudioDevice::StartStream(int voice, const PcmFormat& format, size_t ring_bytes,
                                  const VoiceSettings& settings, int tag) {
  if (!MixingAudioDevice::StartStream(voice, format, ring_bytes, settings, tag)) return false;
  Record("stream voice=%d tag=%d channels=%d bits=%d rate=%d ring=%zu %s", voice, tag, format.channels,
         format.bits, format.rate, ring_bytes, Describe(settings).c_str());
  return true;
}

void NullAudioDevice::StopVoice(int voice) {
  MixingAudioDevice::StopVoice(voice);
  Record("stop voice=%d", voice);
}

void NullAudioDevice::SetVoiceVolume(int voice, int volume) {
  MixingAudioDevice::SetVoiceVolume(voice, volume);
  Record("volume voice=%d volume=%d", voice, volume);
}

void NullAudioDevice::SetVoicePan(int voice, int pan) {
  MixingAudioDevice::SetVoicePan(voice, pan);
  Record("pan voice=%d pan=%d", voice, pan);
}

void NullAudioDevice::SetVoiceFrequency(int voice, int frequency) {
  MixingAudioDevice::SetVoiceFrequency(voice, frequency);
  Record("frequency voice=%d frequency=%d", voice, frequency);
}

bool NullAudioDevice::PlayMusic(std::string_view midi_file, int tag) {
  if (midi_file.substr(0, 4) != "MThd") return false;
  {
    std::lock_guard lock(mutex_);
    music_playing_ = true;
  }
  Record("music tag=%d bytes=%zu", tag, midi_file.size());
  return true;
}

void NullAudioDevice::StopMusic() {
  {
    std::lock_guard lock(mutex_);
    music_playing_ = false;
  }
  Record("music stop");
}

bool NullAudioDevice::MusicPlaying() {
  std::lock_guard lock(mutex_);
  return music_playing_;
}

void NullAudioDevice::SetPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    // Time up to now is settled under the old state first; flipping paused_ before this would drop
    // or add the stretch since the last tick.
    CatchUp();
    paused_ = paused;
  }
  Record(paused ? "output paused" : "output resumed");
}

// Leaves no line in the record, since the end of a piece is not a call made by the game.
void NullAudioDevice::FinishMusic() {
  std::lock_guard lock(mutex_);
  music_playing_ = false;
}

}  // namespace plat
