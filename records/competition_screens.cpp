#include "records/competition_screens.h"

#include "app/menu_screens.h"

namespace {
bool InRange(uint32_t n, uint32_t first, uint32_t last) { return n >= first && n <= last; }
}  // namespace

bool IsCompetitionRequest(uint32_t request) {
  return InRange(request, 13500, 13510) || InRange(request, 13600, 13610) || InRange(request, 41001, 42007);
}

plat::LResult HandleCompetitionRequest(plat::WindowHandle, uint32_t, plat::LParam argument) { return argument; }

void OpenTournamentStart() { ShowScreenNotice("Tournaments are not open yet."); }
void OpenCareerSelection() { ShowScreenNotice("Careers are not open yet."); }
void SetUpRivals() {}
void PlaceAtDayStart() {}
void ShowCompetitionStatus() {}
