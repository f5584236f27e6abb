/*
 * Builds script text from the button rectangles in the interface files, so the clicks follow the
 * layout in the data. Each trip string looks its buttons up while it is being built, so the
 * volumes may be unmounted before the script runs.
 */
#include "tests/e2e/menu_buttons.h"

#include "app/pn_interface.h"
#include "toolbox/ui/tb_hotspot.h"

std::string MenuButtonAt(const std::string& interface_file, size_t n) {
  PNInterface itf;
  if (!itf.Load(interface_file, 0)) return "0 0";
  std::string at = "0 0";
  size_t seen = 0;
  for (const auto& button : itf.Buttons()) {
    if (button->flags & kTBHotspotPassive) continue;
    // Passive hotspots were skipped above and use up no index; n counts from 0.
    if (seen++ == n) {
      // A button at x 100, 41 wide, gives 192 + 100 + 20 = 312.
      at = std::to_string(kE2ePlayX + button->rect.x + button->rect.w / 2) + " " +
           std::to_string(kE2ePlayY + button->rect.y + button->rect.h / 2);
      break;
    }
  }
  itf.Unload();
  return at;
}

std::string E2eTripToConditions() {
  return "click " + MenuButtonAt("MAINMENU.ITF", 0) + "\nwait 20\nclick " + MenuButtonAt("GOFISH.ITF", 0) +
         "\nwait 20\nclick " + kE2eThirdRiver + "\nwait 5\nclick " + MenuButtonAt("RiverSel.ITF", 4) + "\nwait 30\n";
}

std::string E2eConditionsToMap() { return "click " + MenuButtonAt("ENVIRSEL.ITF", 1) + "\nwait 30\n"; }

// The pointer then rests over the water: where the map's Fish was, the control panel shows a help
// bubble over its instruments.
std::string E2eMapToWater() {
  return "click " + MenuButtonAt("TOPOMAP.ITF", 3) + "\nwait 30\nmove " + std::to_string(kE2ePlayX + 320) + " " +
         std::to_string(kE2ePlayY + 200) + "\nwait 5\n";
}

std::string E2eTripToTheWater() { return kE2eSkipIntro + E2eTripToConditions() + E2eConditionsToMap() + E2eMapToWater(); }
