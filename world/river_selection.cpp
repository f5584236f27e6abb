#include "world/river_selection.h"

#include "app/app_state.h"
#include "app/screen_requests.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_window.h"

namespace {
void Post(uint32_t request) { plat::PostMessage(App().main_window, kTBMsgRequest, request, 0); }
}  // namespace

plat::LResult HandleRiverSelectionRequest(plat::WindowHandle, uint32_t request, plat::LParam argument) {
  switch (request) {
    case kRiverSelectionCancel:
      // Back to the network game's lobby, else to the go fish screen.
      Post(App().network_game ? kRequestOnlineScreen : kRequestGoFishScreen);
      return 0;
    case kRiverSelectionConfirm:
      Post(kRiverChosen + kDefaultRiver);
      return 0;
    case kRiverSelectionKey:
      if (argument == plat::VK_ESCAPE) Post(kRiverSelectionCancel);
      if (argument == plat::VK_RETURN) Post(kRiverSelectionConfirm);
      return 0;
    default:
      return argument;
  }
}

void SetUpRiverList() {}
