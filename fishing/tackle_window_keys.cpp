#include "fishing/tackle_window_keys.h"

#include "fishing/tackle_window_layout.h"
#include "platform/messages.h"
#include "toolbox/ui/tb_hotspot.h"

namespace tw = tackle_window;

namespace {

// The order index that ends a panel's Tab order and marks "Done".
constexpr uint32_t kLastOrder = 100;

bool Enabled(const TBHotspot& h) { return !(h.flags & kTBHotspotDisabled); }

// The panel's last enabled button before the one that ends its order (the first is never
// taken: it is where Tab from the tab enters).
uint32_t LastPanelButton(uint32_t panel_group) {
  const TBHotspot* head = BuildOrderList(panel_group);
  if (!head || !head->chain) return 0;
  uint32_t last = 0;
  for (const TBHotspot* h = head->chain; h && h->chain; h = h->chain) {
    if (Enabled(*h)) last = h->id;
  }
  return last;
}

uint32_t FirstPanelButton(uint32_t panel_group) {
  if (const uint32_t id = FirstDefaultButton(panel_group)) return id;
  for (const TBHotspot* h = BuildOrderList(panel_group); h; h = h->chain) {
    if (Enabled(*h)) return h->id;
  }
  return 0;
}

TackleKeyOutcome FocusOn(uint32_t id) {
  if (!id || !FindHotspot(id, 0)) return TackleKeyOutcome::kNotOurs;
  SetHotspotFocus(id, true);
  return TackleKeyOutcome::kMoved;
}

}  // namespace

TackleKeyOutcome TackleWindowKeyRule(const TBKeyStep& step, uint32_t panel_group) {
  const TBHotspot* chosen = FindHotspot(step.result, 0);
  if (!chosen || chosen->group < tw::kFrameGroup || chosen->group > tw::kFlyGroup) return TackleKeyOutcome::kNotOurs;
  if (step.key == plat::VK_ESCAPE) return TackleKeyOutcome::kClose;
  // Enter presses where the pointer is; moving the focus away would leave that press behind.
  if (step.key != plat::VK_TAB) return TackleKeyOutcome::kNotOurs;
  const bool back = step.modifiers & kTBNavigateBackward;
  const TBHotspot* before = FindHotspot(step.previous, 0);
  if (back && step.previous == tw::kDone) {
    const uint32_t last = LastPanelButton(panel_group);
    return FocusOn(last ? last : step.result);
  }
  if (!back && step.previous == tw::kLuresTab) return FocusOn(FirstPanelButton(panel_group));
  if (back && before && before->order == kLastOrder) return FocusOn(tw::kLuresTab);
  if (!back && chosen->order == kLastOrder) return FocusOn(tw::kDone);
  return TackleKeyOutcome::kNotOurs;
}
