#include "world/conditions_screen.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/screen_requests.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_window.h"
#include "world/fishing_view_game.h"

plat::LResult HandleConditionsRequest(plat::WindowHandle, uint32_t, plat::LParam argument) { return argument; }

void OpenConditionsSelection() {
  // Until the conditions can be chosen, the trip goes straight to the water.
  if (OpenFishingView()) return;
  ShowScreenNotice("The rivers are still being stocked.\nPlease come back soon.");
  plat::PostMessage(App().main_window, kTBMsgRequest, kRequestMainMenu, kRequestByProgram);
}

void CloseConditionsWindow() {}
