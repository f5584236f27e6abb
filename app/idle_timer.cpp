/*
 * Starts the previews when the main menu is left alone and follows them to their end through a
 * small state machine. While watching, IdleTimerStep moves idle_start forward on each frame with
 * activity; once the gap is long enough it posts the preview command. After that, input, the
 * report of IdleTimerPreviewsFinished or the closing of the preview window moves the state on. All
 * state is in g_idle.
 */
#include "app/idle_timer.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/previews.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "app/screen_requests.h"
#include "app/settings.h"
#include "app/sound_switches.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

struct IdleTimer {
  int state = kIdleWatching;
  uint32_t idle_start = 0;
  bool started = false;  // idle_start holds a time
  int32_t pointer_x = 0;
  int32_t pointer_y = 0;
  const TBBuffer* pointer_buffer = nullptr;
};
IdleTimer g_idle;

bool KeyOrButton(const TBInputState& input) {
  return input.left || input.right || input.virtual_key || input.character;
}

// Moves the pointer made since the frame before.
bool PointerMoved(const TBInputState& input) {
  const bool moved = input.x != g_idle.pointer_x || input.y != g_idle.pointer_y || input.buffer != g_idle.pointer_buffer;
  g_idle.pointer_x = input.x;
  g_idle.pointer_y = input.y;
  g_idle.pointer_buffer = input.buffer;
  return moved;
}

bool GameIdleThisFrame(const TBInputState& input) {
  const AppState& app = App();
  // Called before the && chain so that the stored position is updated each time; inside it, an
  // earlier false term would skip the update and leave an old position to compare with.
  const bool moved = PointerMoved(input);
  return ApplicationActive() && GetActiveWindow() == app.main_window && GetTopWindow(app.main_window) == app.play_window &&
         !KeyOrButton(input) && !moved && !CapturedHotspot() && !TBWindow::ModelessDialog();
}

// The previews ran to their end: the intro once more, then the main menu.
void RestartIntro() {
  AppState& app = App();
  // RunIntro runs frames of its own. Should IdleTimerStep be entered during them, this state keeps
  // it from starting the intro a second time.
  g_idle.state = kIntroRestarting;
  if (app.screen_buffer) app.screen_buffer->Clear(0);
  CloseMenuScreen();
  SetMusicEnabled(false);
  RunIntro();
  SetMusicEnabled(Options().music != 0);
  // The time the intro took must not count as idle time.
  g_idle.idle_start = GetTick();
  SendMessage(app.main_window, kTBMsgRequest, kRequestMainMenu, kRequestByProgram);
  g_idle.state = kIdleWatching;
}

}  // namespace

void IdleTimerStep() {
  const AppState& app = App();
  if (!app.started) return;
  const TBInputState& input = TBWindow::Input();
  const uint32_t now = GetTick();
  if (!g_idle.started) {
    g_idle.started = true;
    g_idle.idle_start = now;
  }
  switch (g_idle.state) {
    case kIdleWatching:
      // The unsigned subtraction stays right when the tick count wraps: a start of 4294960000 and
      // a now of 25000 give 32296 ms, past the limit of 30000.
      if (!GameIdleThisFrame(input)) {
        g_idle.idle_start = now;
      } else if (MenuScreenUp(kMainMenuScreen.id) && !PreviewWindow() &&
                 now - g_idle.idle_start > kIdleBeforePreviewsMs) {
        // Leaving kIdleWatching here keeps the next frame from posting the command again.
        g_idle.state = kPreviewsRequested;
        PostMessage(app.main_window, WM_COMMAND, kCmdPreview, 0);
      }
      break;
    case kPreviewsRequested:
    case kPreviewsFinished:
    case kIntroRestarting:
      // Moving the pointer alone does not end them.
      if ((KeyOrButton(input) || TBWindow::ModelessDialog()) && !CapturedHotspot()) {
        g_idle.state = kPreviewsInterrupted;
        if (const WindowHandle previews = PreviewWindow()) {
          SendMessage(previews, kTBMsgRequest, kRequestEndPreviews, kMainMenuScreen.id);
        }
      } else if (g_idle.state == kPreviewsFinished) {
        RestartIntro();
      }
      break;
    case kPreviewsInterrupted:
      // Watching begins again only when the preview window is gone, with the idle time counted
      // from that moment.
      if (!PreviewWindow()) {
        g_idle.state = kIdleWatching;
        g_idle.idle_start = now;
      }
      break;
    default: break;
  }
}

void IdleTimerClear() { g_idle.idle_start = GetTick(); }

void IdleTimerPreviewsFinished() {
  // A report that comes after an interruption is ignored, so ended previews do not bring the intro
  // back.
  if (g_idle.state == kPreviewsRequested) g_idle.state = kPreviewsFinished;
}

int IdleTimerStateNow() { return g_idle.state; }

void ResetIdleTimer() { g_idle = IdleTimer{}; }
