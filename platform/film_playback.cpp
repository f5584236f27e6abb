/*
 * Plays a film in a child window, driven by that window's timer. Open decodes the first picture
 * and one ahead; ShowIn creates the view and ties it to the object through a window property, by
 * which ViewProc finds its way back. Play starts the clock, and each timer message runs Tick,
 * which moves to the picture due, tops up the sound ring, reports palette changes, paints and
 * finally calls Finish. The films share one voice, and g_voice_owner records which of them may
 * feed or stop it.
 */
#include "platform/film_playback.h"

#include <algorithm>

#include "platform/audio_device.h"
#include "platform/window_system.h"

namespace plat {
namespace {

constexpr const char* kViewClass = "FilmView";
constexpr const char* kPlaybackProp = "FilmPlayback";
constexpr uint32_t kTimerId = 1;
constexpr uint32_t kTimerMs = 10;
constexpr int kRingSeconds = 1;
constexpr size_t kSmallestSoundWrite = 2048;

// The film whose sound the film voice plays.
const void* g_voice_owner = nullptr;

uint32_t g_palette_handles = 0;
uint32_t NewPaletteHandle() {
  // Zero is skipped when the counter wraps, since it is the value a State holds before it has a
  // palette.
  if (++g_palette_handles == 0) ++g_palette_handles;
  return g_palette_handles;
}

}  // namespace

struct FilmPlayback::State {
  std::unique_ptr<FilmReader> reader;
  FilmPicture current;
  // Decoded ahead so that Tick can compare its time with the clock; its contents count only while
  // has_next is true.
  FilmPicture next;
  bool has_next = false;
  uint32_t palette_handle = 0;

  WindowHandle host = kNoWindow;  // the window the film shows in
  WindowHandle view = kNoWindow;  // its view, filling host's client area
  TBRect destination;             // in the view; empty for all of it
  WindowHandle notify = kNoWindow;

  FilmMode mode = FilmMode::kStopped;
  bool at_end = false;
  // With start_film_ms this forms the clock: film time is start_film_ms plus the ticks passed
  // since start_tick.
  uint32_t start_tick = 0;
  int64_t start_film_ms = 0;

  std::shared_ptr<AudioDevice> audio;
  size_t ring_bytes = 0;
  // Total bytes handed to the stream since it started, not a ring position; it is taken modulo
  // ring_bytes only when writing.
  uint64_t written = 0;
  bool sound_ended = false;
  std::vector<uint8_t> sound;
};

FilmPlayback::FilmPlayback(std::unique_ptr<State> state) : state_(std::move(state)) {}

FilmPlayback::~FilmPlayback() {
  // Stopping comes first because the timer belongs to the view. The property goes before the
  // window, so the WM_DESTROY that follows no longer reaches this object.
  Stop();
  if (IsWindow(state_->view)) {
    RemoveWindowProp(state_->view, kPlaybackProp);
    DestroyWindow(state_->view);
  }
}

std::unique_ptr<FilmPlayback> FilmPlayback::Open(const std::string& path, std::string& error) {
  FilmColors screen{};
  GetSystemPaletteEntries(0, kPaletteSize, screen.data());
  auto state = std::make_unique<State>();
  state->reader = FilmReader::OpenFile(path, screen, error);
  if (!state->reader || !state->reader->NextPicture(state->current)) return nullptr;
  // May be false without an error: a film of one picture still opens.
  state->has_next = state->reader->NextPicture(state->next);
  state->palette_handle = NewPaletteHandle();
  return std::unique_ptr<FilmPlayback>(new FilmPlayback(std::move(state)));
}

TBRect FilmPlayback::Source() const { return {0, 0, state_->current.width, state_->current.height}; }

bool FilmPlayback::ShowIn(WindowHandle window) {
  State& s = *state_;
  if (!IsWindow(window)) return false;
  if (IsWindow(s.view)) {
    RemoveWindowProp(s.view, kPlaybackProp);
    DestroyWindow(s.view);
  }
  const TBRect client = GetClientRect(window);
  WindowCreate create;
  create.kind = WindowKind::kChild;
  create.class_name = kViewClass;
  create.proc = ViewProc;
  create.style = WS_CHILD | WS_VISIBLE;
  create.client = {0, 0, client.w, client.h};
  create.parent = window;
  create.no_activate = true;
  s.view = CreateWindow(create);
  if (!s.view) return false;
  // Set once the window exists, so messages sent during its creation find no playback and get the
  // default handling.
  SetWindowProp(s.view, kPlaybackProp, reinterpret_cast<intptr_t>(this));
  s.host = window;
  InvalidateRect(s.view, nullptr, false);
  return true;
}

void FilmPlayback::SetDestination(const TBRect& rect) {
  State& s = *state_;
  // Kept even when there is no view yet, so the destination may be set before ShowIn.
  s.destination = rect;
  if (!IsWindow(s.view) || !IsWindow(s.host)) return;
  const TBRect client = GetClientRect(s.host);
  MoveWindow(s.view, {0, 0, client.w, client.h}, false);
  InvalidateRect(s.view, nullptr, false);
}

const FilmColors& FilmPlayback::Colors() const { return state_->current.colors; }
uint32_t FilmPlayback::PaletteHandle() const { return state_->palette_handle; }
FilmMode FilmPlayback::Mode() const { return state_->mode; }

bool FilmPlayback::Play(WindowHandle notify, bool sound) {
  State& s = *state_;
  if (!IsWindow(s.view)) return false;
  s.notify = notify;
  if (s.at_end) {
    // Already at its end: it ends again at once.
    Finish();
    return true;
  }
  s.mode = FilmMode::kPlaying;
  // The clock restarts at the picture showing, so playing after Stop goes on from there and the
  // pause does not count as film time.
  s.start_tick = GetTick();
  s.start_film_ms = s.current.time_ms;
  SetTimer(s.view, kTimerId, kTimerMs);
  if (sound) StartSound();
  Paint();
  return true;
}

void FilmPlayback::Stop() {
  State& s = *state_;
  // Makes repeated calls harmless, including the one from the destructor after WM_DESTROY has
  // already stopped the film. No end message is posted from here.
  if (s.mode != FilmMode::kPlaying) return;
  s.mode = FilmMode::kStopped;
  KillTimer(s.view, kTimerId);
  StopSound();
}

void FilmPlayback::Finish() {
  State& s = *state_;
  s.mode = FilmMode::kStopped;
  s.at_end = true;
  KillTimer(s.view, kTimerId);
  StopSound();
  // Posted, not sent, so the window hears of the end from its message queue and not in the middle
  // of Play or Tick.
  if (s.notify && IsWindow(s.notify)) PostMessage(s.notify, kFilmNotifyMessage, kFilmEnded, LParam(s.host));
}

void FilmPlayback::Tick() {
  State& s = *state_;
  if (s.mode != FilmMode::kPlaying) return;
  // Unsigned subtraction survives a wrap of the tick: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const int64_t at = s.start_film_ms + int64_t(uint32_t(GetTick() - s.start_tick));
  bool shown = false, new_palette = false;
  // Catches up after a late timer by decoding past pictures and painting just the last. With
  // pictures 48 ms apart and the clock at 150, those at 48, 96 and 144 are taken and 144 is shown.
  // Palettes are compared at each step, before the move, so a change in a skipped picture counts
  // too.
  while (s.has_next && s.next.time_ms <= at) {
    new_palette = new_palette || s.next.colors != s.current.colors;
    s.current = std::move(s.next);
    s.has_next = s.reader->NextPicture(s.next);
    shown = true;
  }
  FeedSound();
  if (new_palette) {
    s.palette_handle = NewPaletteHandle();
    // Sent, not posted, so the host has dealt with the new palette before the picture is painted
    // with it.
    SendMessage(s.host, WM_QUERYNEWPALETTE, 0, 0);
  }
  if (shown) Paint();
  // The last picture stays for one frame period.
  if (!s.has_next && at >= s.current.time_ms + s.reader->FrameMs()) Finish();
}

void FilmPlayback::Paint() {
  State& s = *state_;
  if (!IsWindow(s.view) || s.current.pixels.empty()) return;
  const TBRect client = GetClientRect(s.view);
  const TBRect area = s.destination.Empty() ? client : s.destination;
  // The background is filled just when the picture leaves part of the view uncovered; otherwise
  // the fill would flash between pictures.
  if (TBIntersect(area, client) != client) FillClientRect(s.view, client, 0);
  const PixelView picture{s.current.pixels.data(), s.current.width, s.current.height, s.current.width, 8,
                          s.current.colors.data()};
  BlitToWindow(s.view, picture, Source(), area);
}

void FilmPlayback::StartSound() {
  State& s = *state_;
  if (!s.reader->HasSound() || s.sound_ended) return;
  const PcmFormat format = s.reader->SoundFormat();
  s.audio = AcquireAudioDevice();
  // One second of sound: 22050 blocks of 2 bytes make a ring of 44100 bytes.
  s.ring_bytes = size_t(format.rate) * size_t(format.BlockBytes()) * kRingSeconds;
  if (!s.audio || !s.audio->StartStream(AudioDevice::kFilmVoice, format, s.ring_bytes, VoiceSettings{}, 0)) {
    s.audio.reset();
    return;
  }
  // Ownership has to be taken before FeedSound, which lets go of the device when another film owns
  // the voice.
  g_voice_owner = this;
  s.written = 0;
  FeedSound();
}

void FilmPlayback::FeedSound() {
  State& s = *state_;
  if (!s.audio) return;
  // Another film took the voice.
  if (g_voice_owner != this) {
    // The device is released without stopping the voice, which would silence the film now using
    // it.
    s.audio.reset();
    return;
  }
  const size_t block = size_t(s.reader->SoundFormat().BlockBytes());
  const uint64_t played = s.audio->StreamPlayed(AudioDevice::kFilmVoice);
  // Behind the player after a stall: go on from where it plays.
  if (played > s.written) s.written = played - played % block;
  // The ring less what is written but not yet played: with 44100 bytes of ring, 44100 written and
  // 10000 played, 10000 are free.
  const size_t room = s.ring_bytes - size_t(s.written - played);
  // Small gaps wait for a later tick to gather into a larger write.
  if (room < kSmallestSoundWrite) return;
  s.sound.resize(room);
  // A short read before the sound's end is no error: written advances by what came, and the next
  // tick asks for the rest.
  size_t got = s.sound_ended ? 0 : s.reader->ReadSound(s.sound.data(), room);
  // Past the end of the sound the ring plays silence, not what it held before.
  if (got < room && (s.sound_ended || s.reader->SoundEnded())) {
    std::fill(s.sound.begin() + long(got), s.sound.end(), uint8_t(0));
    s.sound_ended = true;
    got = room;
  }
  if (got == 0) return;
  // After 50000 bytes, a ring of 44100 is written from offset 5900.
  s.audio->WriteStream(AudioDevice::kFilmVoice, size_t(s.written % s.ring_bytes), s.sound.data(), got);
  s.written += got;
}

void FilmPlayback::StopSound() {
  State& s = *state_;
  if (!s.audio) return;
  if (g_voice_owner == this) {
    s.audio->StopVoice(AudioDevice::kFilmVoice);
    g_voice_owner = nullptr;
  }
  s.audio.reset();
}

LResult FilmPlayback::ViewProc(WindowHandle view, uint32_t message, WParam wParam, LParam lParam) {
  auto* playback = reinterpret_cast<FilmPlayback*>(GetWindowProp(view, kPlaybackProp));
  // The player's input belongs to the window the film plays in.
  if (IsMouseMessage(message) || IsKeyMessage(message) || message == WM_MOUSEWHEEL || message == WM_SETCURSOR) {
    // The view sits at 0, 0 of its parent, so mouse positions in lParam need no conversion.
    return SendMessage(GetParent(view), message, wParam, lParam);
  }
  if (!playback) return DefWindowProc(view, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimerId) playback->Tick();
      return 0;
    case WM_PAINT:
      BeginPaint(view);
      playback->Paint();
      EndPaint(view);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased, so it is not wiped before each paint.
      return 1;
    case WM_DESTROY:
      // Stop needs the view handle to end the timer, so the handle is cleared after it. From then
      // on Play returns false until ShowIn makes another view.
      playback->Stop();
      playback->state_->view = kNoWindow;
      return 0;
    default:
      return DefWindowProc(view, message, wParam, lParam);
  }
}

}  // namespace plat
