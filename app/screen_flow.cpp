#include "app/screen_flow.h"

void CloseScreens(int, bool) {}
plat::LResult HandleScreenRequest(plat::WindowHandle, plat::WParam, plat::LParam argument) { return argument; }
void KeyboardStateStep() {}
void IdleTimerStep() {}
void IdleTimerClear() {}
void HotKeysStep() {}
void RunIntro() {}
