/*
 * Plays the rivers' preview films one after another in a window of its own, laid over the play
 * window, and returns only when they are over. The window procedure passes a request to stop to
 * the frame loop through g_end_asked, while g_window marks a run in progress and keeps a second
 * from starting inside it.
 */
#include "app/previews.h"

#include <string>

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/films.h"
#include "app/idle_timer.h"
#include "app/screen_requests.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_avi.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_message_dialog.h"
#include "toolbox/ui/tb_window.h"
#include "world/river_catalogue.h"

using namespace plat;

namespace {

WindowHandle g_window = kNoWindow;
bool g_end_asked = false;

constexpr int kFrameUnits = 3;
constexpr int kWhite = 255;
constexpr int kGold = 62;  // an interface gold, the same in every palette of the game

LResult PreviewWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  if (message == kTBMsgRequest && wParam == kRequestEndPreviews) {
    g_end_asked = true;
    return 0;
  }
  return TBWindow::ProcessChild(window, message, wParam, lParam);
}

void DrawCentred(TBBuffer& buffer, const char* text, int y) {
  // Without a font the width counts as 0, so the text starts at the middle.
  const TBFont* font = buffer.Font();
  const int width = font ? font->TextWidth(text) : 0;
  buffer.DrawText(text, (buffer.Width() - width) / 2, y);
}

void DrawTitle(TBWinBuffer& buffer) {
  TBFont* font = TBFont::Load("GENERIC.TBF");
  buffer.Clear(0);
  buffer.SetFont(font);
  buffer.SetColor(kGold);
  DrawCentred(buffer, "Pondara", 200);
  buffer.SetColor(kWhite);
  DrawCentred(buffer, "Previews of the rivers", 230);
  DrawCentred(buffer, "Click or press a key to go back", 280);
  // The font is taken off the buffer before this function gives up its hold on it.
  buffer.SetFont(nullptr);
  if (font) font->Release();
}

bool EndedByPlayer() {
  // A mouse button merely held from before does not end the previews; it takes a new press.
  const TBInputState& input = TBWindow::Input();
  return (input.left & (kTBButtonPressed | kTBButtonDouble)) || (input.right & kTBButtonPressed) ||
         input.virtual_key || input.character;
}

}  // namespace

WindowHandle PreviewWindow() { return g_window; }

void RunPreviews() {
  AppState& app = App();
  if (g_window || !app.play_window) return;
  const TBRect play = GetClientRect(app.play_window);
  const TBPoint corner = ScreenToClient(app.main_window, ClientToScreen(app.play_window, {0, 0}));
  g_window = TBWindow::CreateChild("", PreviewWndProc, GetWindowStyle(app.play_window), play.h, play.w, corner.y, corner.x);
  if (!g_window) return;
  // A request left from an earlier run must not end this one.
  g_end_asked = false;
  // Made for the window: the window's end deletes it, however the previews end.
  auto* buffer = new TBWinBuffer(g_window, 8, true);
  if (app.screen_buffer && app.screen_buffer->Palette()) buffer->SetPalette(app.screen_buffer->Palette());
  buffer->SetFlags(kTBTrackDirty);
  // The title shows between the films, and for a while when there are none.
  DrawTitle(*buffer);

  FollowSoundSwitchInFilms();
  TBAvi film;
  int next_river = 0;
  // Goes on from next_river past films that will not play, so each river is tried once; false
  // means the catalogue is used up.
  const auto play_next = [&] {
    while (next_river < CatalogueCount()) {
      const std::string name = PreviewFilmName(CatalogueRiver(next_river++));
      if (film.Play(g_window, name.c_str(), 0, 0, play.w, play.h, kTBAviAsync)) return true;
    }
    return false;
  };
  bool films = play_next();
  bool ran_out = true;
  // The frame count also runs during the films. Once it has passed 200, the end of the last film
  // ends the loop; without films the title stays for 200 frames.
  for (int frame = 0; films || frame < kPreviewFrames; ++frame) {
    AppStep(kFrameUnits);
    if (AppEnding() || !IsWindow(g_window)) {
      ran_out = false;
      break;
    }
    if (g_end_asked || EndedByPlayer()) {
      ran_out = false;
      break;
    }
    if (films && !film.IsPlaying()) films = play_next();
  }
  film.Close();
  // The click or key that ended the previews is theirs.
  ForgetClosingInput();
  if (IsWindow(g_window)) DestroyWindow(g_window);
  g_window = kNoWindow;
  if (app.play_window) InvalidateRect(app.play_window, nullptr, false);
  // Reached the end by itself: a run cut short is not reported to the idle timer.
  if (ran_out) IdleTimerPreviewsFinished();
}
