#include "fishing/control_panel.h"

#include "app/settings.h"

plat::LResult HandleFishingControl(uint32_t, plat::LParam argument) { return argument; }
void LeaveFishingView() {}
void SetReelSpeed(int speed) { Options().reeling_speed = speed; }
void SaveFishingViewPlacement() {}
void UnlinkFishingViewBuffer() {}
bool FishingViewMessage(plat::WindowHandle, uint32_t, plat::WParam, plat::LParam, plat::LResult&) { return false; }
bool LayOutFishingView() { return false; }
