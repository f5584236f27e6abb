/*
 * Recognises the four hall-of-fame requests and hands their argument back unchanged; showing the
 * hall just puts up a notice.
 */
#include "records/hall_of_fame.h"

#include "app/menu_screens.h"

bool IsHallOfFameRequest(uint32_t request) { return request >= 47001 && request <= 47004; }
plat::LResult HandleHallOfFameRequest(plat::WindowHandle, uint32_t, plat::LParam argument) { return argument; }
void ShowHallOfFame() { ShowScreenNotice("The hall of fame is waiting for its first record catch."); }
void CloseHallOfFame() {}
