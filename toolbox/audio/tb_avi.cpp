#include "toolbox/audio/tb_avi.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/film_playback.h"
#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_system_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_file_search.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// The film rectangle until the film tells its own.
constexpr TBRect kDefaultFilmRect{0, 0, 320, 240};
// Modal play takes messages this long between two looks at the input.
constexpr int kModalPumpMs = 10;
constexpr int kCursorPriority = 0x7FFF;

TBAvi* g_players = nullptr;
int g_aliases = 0;
// The film palette realised last as the screen palette, or 0.
uint32_t g_video_palette = 0;
TBAvi::JoystickButtons g_joystick = nullptr;
bool g_sound_on = true;

void ApplyCursor(int id) {
  TBWindow::RequestCursor(id, kCursorPriority);
  TBWindow::RequestCursor(kTBCursorPending, -1);
}

bool PlayerPressed(const TBInputState& input) {
  constexpr uint8_t kNewPress = kTBButtonPressed | kTBButtonDouble;
  return ((input.left | input.right | input.middle) & kNewPress) || input.character || input.virtual_key ||
         (g_joystick && g_joystick());
}

}  // namespace

TBAvi::TBAvi() : next_(g_players) { g_players = this; }

TBAvi::~TBAvi() {
  Close();
  for (TBAvi** link = &g_players; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
}

TBAvi* TBAvi::OwnerOf(WindowHandle window) {
  for (TBAvi* p = g_players; p; p = p->next_) {
    if (window && p->window_ == window) return p;
  }
  return nullptr;
}

bool TBAvi::Play(WindowHandle parent, const char* fileName, int x, int y, int w, int h, uint32_t flags) {
  if (!parent) parent = TBWindow::MainWindow();
  if (!fileName || !*fileName || !IsWindow(parent)) return false;
  Close();
  char alias[24];
  std::snprintf(alias, sizeof alias, "TBAvi%d", ++g_aliases);
  alias_ = alias;

  const std::optional<std::string> found = TBFindFile(fileName);
  std::string why;
  film_ = found ? FilmPlayback::Open(ResolvePath(*found), why) : nullptr;
  if (!film_) {
    TBDebugReport("TBAvi::Play: the film \"%s\" cannot be played (%s).", fileName, found ? why.c_str() : "not found");
    Close();
    return false;
  }
  TBRect film = kDefaultFilmRect;
  if (const TBRect source = film_->Source(); !source.Empty()) film = source;
  if (w) film.w = w;
  if (h) film.h = h;

  const uint32_t style = (flags & kTBAviStyleBits) | WS_VISIBLE;
  TBPoint at{x, y};
  if (flags & kTBAviCentre) {
    const Insets in = FrameInsets(style, true, false);
    const TBRect outer = GetWindowRect(parent);
    at = {(outer.w - (film.w + in.left + in.right)) / 2, (outer.h - (film.h + in.top + in.bottom)) / 2};
  }
  // The film window starts on a 4-pixel boundary of the screen.
  at.x -= ClientToScreen(parent, at).x % 4;

  window_ = TBWindow::CreateChild(nullptr, ProcessMessage, style, film.h, film.w, at.y, at.x, parent);
  if (!window_ || !film_->ShowIn(window_)) {
    Close();
    return false;
  }
  film_->SetDestination({});
  palette_ = film_->PaletteHandle();
  RealizeVideoPalette(window_);

  if (flags & kTBAviAsync) {
    if (film_->Play(parent, g_sound_on)) return true;
    Close();
    return false;
  }
  PlayModally(flags);
  return true;
}

void TBAvi::PlayModally(uint32_t flags) {
  const int cursor = TBWindow::RequestCursor(kTBCursorQuery, 0);
  if (flags & kTBAviHideCursor) ApplyCursor(kTBCursorNone);
  if (flags & kTBAviWaitCursor) ApplyCursor(kTBCursorWait);
  // What was pressed before the film began does not end it.
  ForgetClosingInput();
  film_->Play(kNoWindow, g_sound_on);
  for (;;) {
    if (!TBWindow::Wait(kModalPumpMs, false)) break;
    PresentFrame();
    TBWindow::LatchInput();
    if (PlayerPressed(TBWindow::Input()) || !IsWindow(window_) || !film_ || film_->Mode() != FilmMode::kPlaying) break;
  }
  // The key or click that ended the film is the film's: the game does not see it again.
  ForgetClosingInput();
  Close();
  if (flags & (kTBAviHideCursor | kTBAviWaitCursor)) ApplyCursor(cursor);
}

void TBAvi::Close() {
  if (window_ && !closing_ && IsWindow(window_)) {
    // Its window procedure closes the film on the way.
    DestroyWindow(window_);
  }
  if (film_) {
    // The film's palette goes with it; the Toolbox realises its own in full next time.
    if (g_video_palette == palette_) g_video_palette = 0;
    film_->Stop();
    film_.reset();
  }
  window_ = kNoWindow;
  palette_ = 0;
  closing_ = false;
}

bool TBAvi::IsPlaying() {
  if (!window_) return false;
  if (!IsWindow(window_)) {
    Close();
    return false;
  }
  return film_ && film_->Mode() == FilmMode::kPlaying;
}

void TBAvi::RealizeVideoPalette(WindowHandle window) {
  TBAvi* player = OwnerOf(window);
  if (!player || !player->film_) return;
  if (!TBScreenPaletteSet() && g_video_palette == player->palette_) return;
  TBForgetScreenPalette();
  g_video_palette = player->palette_;
  const FilmColors& colors = player->film_->Colors();
  // The device keeps its reserved colours, as for any palette of the Toolbox.
  const TBLogicalPalette logical = BuildLogicalPalette(TBPalette(colors.data(), 0, kPaletteSize));
  plat::RealizeSystemPalette(logical.data());
  if (const WindowHandle main = TBWindow::MainWindow()) InvalidateTree(main, false);
}

void TBAvi::CloseAll() {
  for (TBAvi* p = g_players; p; p = p->next_) p->Close();
}

void TBAvi::SetJoystickButtons(JoystickButtons poll) { g_joystick = poll; }
void TBAvi::SetSoundOn(bool on) { g_sound_on = on; }

void TBAvi::Reset() {
  CloseAll();
  g_aliases = 0;
  g_video_palette = 0;
  g_joystick = nullptr;
  g_sound_on = true;
}

LResult TBAvi::ProcessMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  TBAvi* player = OwnerOf(window);
  switch (message) {
    case WM_DESTROY:
      if (player) {
        player->closing_ = true;
        player->Close();
      }
      // The window below comes to the top, and a window buffer's is shown again.
      return TBWindow::ProcessChild(window, message, wParam, lParam);
    case WM_SIZE:
      PostMessage(window, kTBAviFitFilm, 0, 0);
      return TBWindow::ProcessChild(window, message, wParam, lParam);
    case kTBAviFitFilm:
      if (player && player->film_) player->film_->SetDestination({});
      return 0;
    case WM_QUERYNEWPALETTE:
      if (player && player->film_) {
        player->palette_ = player->film_->PaletteHandle();
        RealizeVideoPalette(window);
      }
      return 1;
    default:
      return TBWindow::ProcessChild(window, message, wParam, lParam);
  }
}
