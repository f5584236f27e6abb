#include "app/app_wnd_proc.h"

#include "app/app_main.h"
#include "app/app_state.h"
#include "app/program_menu.h"
#include "app/screen_flow.h"
#include "platform/window_system.h"
#include "records/saved_games.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

LResult AppWndProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
  AppState& app = App();
  const bool main = window == app.main_window;
  switch (message) {
    case WM_COMMAND:
      if (main) return HandleCommand(window, wParam, lParam);
      break;
    case WM_INITMENU:
      RefreshMenu();
      return 0;
    case kTBMsgRequest:
      if (main) return HandleScreenRequest(window, wParam, lParam);
      break;
    case WM_CLOSE:
      if (!main) break;
      if (!app.network_game && SaveGame() == 0) return 0;
      AppShutdown();
      return 0;
    case WM_DESTROY:
      if (!main) break;
      AppShutdown();
      return TBWindow::ProcessParent(window, message, wParam, lParam);  // posts WM_QUIT
    default:
      break;
  }
  return main ? TBWindow::ProcessParent(window, message, wParam, lParam)
              : TBWindow::ProcessChild(window, message, wParam, lParam);
}
