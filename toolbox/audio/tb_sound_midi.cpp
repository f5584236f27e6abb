/*
 * Plays one MIDI piece at a time for all the MIDI devices, which share a single state holding the
 * output, the current piece and the enabled and muted switches. Creating a device attaches it to
 * that state, and destroying the last one resets it. Play reads the whole file, hands it to the
 * output and keeps the bytes, from which Update starts a looping piece again when its run has
 * ended.
 */
#include "toolbox/audio/tb_sound_midi.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/audio_device.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/resources/tb_file.h"

namespace {

// Larger files are not music the game ships; refusing them keeps a bad file from eating memory.
constexpr int64_t kLargestPiece = 4 << 20;

struct MidiState {
  std::shared_ptr<plat::AudioDevice> output;
  int devices = 0;
  int playing = 0;  // the current piece, 0 for none
  bool loop = false;
  int priority = 0;
  bool enabled = true;
  bool muted = false;
  std::string piece;  // the current piece's file, to start it again when it loops
};

MidiState g_midi;

// Checks the size but not the content: a text file of 20 bytes passes here and is left for
// PlayMusic to refuse.
bool ReadPiece(const std::string& name, std::string& bytes) {
  TBFile file;
  if (!file.Open(name, "rb")) return false;
  const int64_t length = file.Length();
  if (length < 14 || length > kLargestPiece) return false;
  return file.ReadAll(bytes) && int64_t(bytes.size()) == length;
}

void StopPiece() {
  if (g_midi.playing && g_midi.output) g_midi.output->StopMusic();
  g_midi.playing = 0;
  g_midi.priority = 0;
  g_midi.loop = false;
  g_midi.piece.clear();
}

}  // namespace

bool CreateMidiDevice(int32_t base, int32_t count) {
  if (TBSoundRangeTaken(base, count)) {
    TBSetStatus(kTBSoundRangeOverlap);
    return false;
  }
  auto* device = new (std::nothrow) TBSoundDeviceMidi(base, count);
  if (!device) {
    TBSetStatus(kTBNoMemory);
    return false;
  }
  // A device that failed to attach can simply be deleted, as its destructor then leaves the shared
  // count alone.
  if (!device->Attach()) {
    delete device;
    TBSetStatus(kTBSoundHardwareUnavailable);
    return false;
  }
  return TBAddSoundDevice(device);
}

bool TBSoundDeviceMidi::Attach() {
  if (attached_) return true;
  if (g_midi.devices == 0) {
    std::shared_ptr<plat::AudioDevice> output = plat::AcquireAudioDevice();
    if (!output || !output->MusicAvailable()) return false;
    g_midi.output = std::move(output);
  }
  ++g_midi.devices;
  attached_ = true;
  return true;
}

TBSoundDeviceMidi::~TBSoundDeviceMidi() {
  if (!attached_) return;
  if (Owns(g_midi.playing)) StopPiece();
  if (--g_midi.devices == 0) {
    StopPiece();
    g_midi = MidiState{};
  }
}

std::string TBSoundDeviceMidi::GetFileName(int n) const {
  if (n == Base()) return "MIDI audio device";
  char name[32];
  std::snprintf(name, sizeof name, "sx_%04d.mid", n);
  return name;
}

int TBSoundDeviceMidi::Play(int n, int priority, int flags, int, int, int) {
  if (n == Base() || g_midi.muted || !g_midi.enabled || !g_midi.output) return 0;
  // With a current priority of 5, a piece of 4 is refused, 6 takes over, and 5 takes over unless
  // the flag forbids it.
  if (g_midi.playing && (priority < g_midi.priority || (priority == g_midi.priority && (flags & kTBSoundNoTakeover)))) {
    return 0;
  }
  // The old piece stops before the new file is read, so a missing or refused file leaves nothing
  // playing.
  StopPiece();
  std::string piece;
  if (!ReadPiece(GetFileName(n), piece) || !g_midi.output->PlayMusic(piece, n)) return 0;
  g_midi.playing = n;
  g_midi.loop = (flags & kTBSoundLoop) != 0;
  g_midi.priority = priority;
  g_midi.piece = std::move(piece);
  return 1;
}

void TBSoundDeviceMidi::Stop(int n) {
  if (g_midi.playing && (n == g_midi.playing || (n == Base() && Owns(g_midi.playing)))) StopPiece();
}

int TBSoundDeviceMidi::IsPlaying(int n) {
  if (!g_midi.playing || !(n == g_midi.playing || (n == Base() && Owns(g_midi.playing)))) return 0;
  // A piece that does not loop reads as ended as soon as the output finishes, even before Update
  // clears it.
  return g_midi.loop || g_midi.output->MusicPlaying();
}

void TBSoundDeviceMidi::Update() {
  // Just the device whose range holds the piece acts on its end; a failed restart falls through to
  // StopPiece.
  if (!g_midi.playing || !Owns(g_midi.playing) || g_midi.output->MusicPlaying()) return;
  if (g_midi.loop && g_midi.output->PlayMusic(g_midi.piece, g_midi.playing)) return;
  StopPiece();
}

int TBSoundDeviceMidi::Enable(int on) {
  const int before = g_midi.enabled ? 1 : 0;
  if (on < 0) return before;
  g_midi.enabled = on != 0;
  if (!g_midi.enabled) StopPiece();
  return before;
}

int TBSoundDeviceMidi::Suspend(int on) {
  const int before = g_midi.muted ? 1 : 0;
  if (on < 0) return before;
  // Unmuting does not bring the piece back, because StopPiece has forgotten it.
  g_midi.muted = on != 0;
  if (g_midi.muted) StopPiece();
  return before;
}
