// A film played in a window: the window system's video playback. The film is opened, shown in
// the client area of a window the caller made (in a view of its own that fills it), played at
// the pace of the tick with its sound on the mixer's film voice, and asked for its mode; at its
// end the window named at play time is told with kFilmNotifyMessage.
//
// The view passes the player's mouse and keys on to the window it sits in, and sends that
// window WM_QUERYNEWPALETTE whenever the film's palette changes, so its owner can make the
// film's palette the screen's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/film_reader.h"
#include "platform/window_types.h"
#include "toolbox/core/tb_types.h"

namespace plat {

// wParam kFilmEnded, lParam the window the film played in.
constexpr uint32_t kFilmNotifyMessage = 0x03B9;
constexpr uintptr_t kFilmEnded = 1;

enum class FilmMode { kStopped, kPlaying };

class FilmPlayback {
 public:
  // Reads the film's start; none, with the reason, when it cannot be played. The entries the
  // game shares (FilmKeepsEntry) of a true-colour film's palette come from the screen's.
  static std::unique_ptr<FilmPlayback> Open(const std::string& path, std::string& error);
  ~FilmPlayback();
  FilmPlayback(const FilmPlayback&) = delete;
  FilmPlayback& operator=(const FilmPlayback&) = delete;

  // The pictures' own size, at 0, 0.
  TBRect Source() const;
  // Shows the film in window's client area (its first picture until it plays). False when the
  // window does not exist.
  bool ShowIn(WindowHandle window);
  // Where the pictures go in that client area, scaled to fit; the whole area when empty. The
  // view takes the window's client size again, so this is also the answer to a size change.
  void SetDestination(const TBRect& rect);
  // The palette of the picture showing; its handle changes whenever the palette does.
  const FilmColors& Colors() const;
  uint32_t PaletteHandle() const;
  // Plays from where it is; notify (or none) hears of the end. Without sound the film's own
  // stays silent.
  bool Play(WindowHandle notify, bool sound = true);
  FilmMode Mode() const;
  void Stop();

 private:
  static LResult ViewProc(WindowHandle view, uint32_t message, WParam wParam, LParam lParam);
  void Tick();
  void Paint();
  void Finish();
  void StartSound();
  void FeedSound();
  void StopSound();

  struct State;
  explicit FilmPlayback(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace plat
