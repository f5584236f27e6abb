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
    if (seen++ == n) {
      at = std::to_string(kE2ePlayX + button->rect.x + button->rect.w / 2) + " " +
           std::to_string(kE2ePlayY + button->rect.y + button->rect.h / 2);
      break;
    }
  }
  itf.Unload();
  return at;
}
