#include "world/travel_controls.h"

bool IsTravelControl(uint32_t request) { return request >= 5000 && request <= 5011 && request != 5004; }
plat::LResult HandleTravelControl(uint32_t, plat::LParam argument) { return argument; }
void LeaveTravelView() {}
void EnterRiverMap() {}
void CloseRiverMap() {}
bool LayOutTravelView() { return false; }
bool LayOutRiverMap() { return false; }
