/*
 * Stands in for the competition screens: requests in three number ranges are recognised and
 * answered with their own argument, and the two openers show a notice and send the player back to
 * the go-fish screen. The other screen functions do nothing.
 */
#include "records/competition_screens.h"

#include "app/app_state.h"
#include "app/menu_screens.h"
#include "app/screen_flow.h"
#include "app/screen_requests.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_window.h"

namespace {
bool InRange(uint32_t n, uint32_t first, uint32_t last) { return n >= first && n <= last; }

// A competition that cannot start yet ends where the player chose it, with no game running.
void BackToGoFish(const char* notice) {
  ShowScreenNotice(notice);
  SetGameType(kGameTypeNone);
  // Posted rather than sent, so the screen changes from the message loop and not inside the
  // opener's call.
  plat::PostMessage(App().main_window, kTBMsgRequest, kRequestGoFishScreen, kRequestByProgram);
}
}  // namespace

bool IsCompetitionRequest(uint32_t request) {
  return InRange(request, 13500, 13510) || InRange(request, 13600, 13610) || InRange(request, 41001, 42007);
}

plat::LResult HandleCompetitionRequest(plat::WindowHandle, uint32_t, plat::LParam argument) { return argument; }

void OpenTournamentStart() { BackToGoFish("Tournaments are not open yet."); }
void OpenCareerSelection() { BackToGoFish("Careers are not open yet."); }
void SetUpRivals() {}
void PlaceAtDayStart() {}
void ShowCompetitionStatus() {}
void ResetTournamentRulesChoice() {}
void CloseCompetitionWindows() {}
