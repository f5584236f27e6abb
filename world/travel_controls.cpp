#include "world/travel_controls.h"

#include "world/river_map.h"
#include "world/travel_view.h"

bool IsTravelControl(uint32_t request) { return request >= 5000 && request <= 5011 && request != 5004; }

// The stop/start button (and Space) stops to fish; the others belong to the river map.
plat::LResult HandleTravelControl(uint32_t request, plat::LParam argument) {
  if (request == kTravelStopStart) {
    StopToFish();
    return 0;
  }
  return MapButtons(request) ? 0 : argument;
}

void LeaveTravelView() { CloseTravelView(); }
bool LayOutTravelView() { return false; }
