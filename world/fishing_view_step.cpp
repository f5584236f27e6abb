#include "world/fishing_view_step.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_window.h"
#include "world/angler.h"
#include "world/fishing_view_scene.h"
#include "world/section_map.h"
#include "world/world_seam.h"

namespace {

// The angler's place in the 840 x 840 view: the middle of its bottom row.
constexpr int kAnglerViewX = kScreenSize / 2;
constexpr int kMarginLeft = 390;
constexpr int kMarginRight = 420;
constexpr int kMarginRightSlack = 30;
constexpr int kMarginTop = 60;

bool g_was_open = false;
uint32_t g_last_complaint = 0;
bool g_complained = false;

void Complain() {
  AnglerState& a = Angler();
  if (!a.wading) {
    TheAnglerHooks().sound(kSoundBump);
    return;
  }
  const uint32_t now = plat::GetTick();
  if (g_complained && now - g_last_complaint < kComplaintInterval) return;
  g_complained = true;
  g_last_complaint = now;
  ShowBlockedMessage();
}

// A step that handed the angler over to the neighbouring section: the view opens again on that
// section's screens around the angler, who stands in its usual place in the view.
void FollowIntoSection() {
  AnglerState& a = Angler();
  FishingViewScene& scene = TheFishingViewScene();
  const int sky = std::max(0, scene.pictures().sky());
  if (!scene.Open(a.x, a.y, a.heading, sky)) return;
  const TBPoint at = scene.view().angler();
  a.x = at.x;
  a.y = at.y;
  a.fineX = at.x * 16;
  a.fineY = at.y * 16;
  a.viewOffsetX = 0;
  a.viewOffsetY = 0;
}

}  // namespace

void PlaceAnglerInFishingView() {
  AnglerState& a = Angler();
  FishingView& view = TheFishingViewScene().view();
  const TBPoint at = view.angler();
  a.viewOffsetX = 0;
  a.viewOffsetY = 0;
  // Stopped here from the travelling view: the angler is where it was.
  if (!a.atDayStart && at.x == a.x && at.y == a.y) return;
  a.atDayStart = false;
  a.x = at.x;
  a.y = at.y;
  a.fineX = at.x * 16;
  a.fineY = at.y * 16;
  a.section = World().Section() < 0 ? 0 : World().Section();
  a.wading = true;
  // The boat lies in the first water deep enough to float it straight out from the bank.
  a.boat = {at.x, at.y, a.heading, a.section};
  const TBPoint here = view.WorldToView(at);
  for (int up = kFishingStep; up < here.y; up += kFishingStep) {
    const TBPoint p = view.ViewToWorld({here.x, here.y - up});
    if (World().WaterDepth(p.x, p.y) >= kBoatMinDepth) {
      int direction = 0, speed = 0;
      CellCurrent(p.x, p.y, direction, speed);  // the world's direction, not the view's
      a.boat = {p.x, p.y, direction & 0xFFFF, a.section};
      break;
    }
  }
}

bool FishingViewStep(int key) {
  int dx = 0, dy = 0;
  switch (key) {
    case plat::VK_LEFT: dx = -kFishingStep; break;
    case plat::VK_RIGHT: dx = kFishingStep; break;
    case plat::VK_UP: dy = -kFishingStep; break;
    case plat::VK_DOWN: dy = kFishingStep; break;
    default: return false;
  }
  FishingViewScene& scene = TheFishingViewScene();
  if (!scene.IsOpen()) return false;
  AnglerState& a = Angler();
  FishingView& view = scene.view();
  // The step in world terms under the view's turn.
  const TBPoint here = view.WorldToView({a.x, a.y});
  const TBPoint there = view.ViewToWorld({here.x + dx, here.y + dy});
  const int32_t x = a.x + (there.x - view.ViewToWorld(here).x), y = a.y + (there.y - view.ViewToWorld(here).y);
  const int32_t ox = a.viewOffsetX + dx, oy = a.viewOffsetY + dy;
  const TBRect visible = scene.VisibleRect();
  int scrollX = 0, scrollY = 0;
  if (kAnglerViewX + ox < kMarginLeft) scrollX = -1;
  else if (kAnglerViewX + ox - kMarginRightSlack > kMarginRight) scrollX = 1;
  else if (visible.y + oy < kMarginTop) scrollY = -1;
  else if (visible.y + visible.h - 1 + oy > kScreenSize - 1) scrollY = 1;

  const int section = a.section;
  if (scrollX != 0 || scrollY != 0) {
    if (!CanStopToFish(x, y) || !SetPosition(x, y)) {
      Complain();
      return true;
    }
    if (a.section != section) {
      FollowIntoSection();
      return true;
    }
    view.StepAngler({a.x, a.y});
    if (scene.Scroll(scrollX, scrollY)) {
      a.viewOffsetX = ox - scrollX * kTileSize;
      a.viewOffsetY = oy - scrollY * kTileSize;
    } else {
      a.viewOffsetX = ox;
      a.viewOffsetY = oy;
    }
    return true;
  }
  if (!SetPosition(x, y)) {
    Complain();
    return true;
  }
  if (a.section != section) {
    FollowIntoSection();
    return true;
  }
  view.StepAngler({a.x, a.y});
  a.viewOffsetX = ox;
  a.viewOffsetY = oy;
  return true;
}

void FishingViewInput() {
  const bool open = TheFishingViewScene().IsOpen();
  if (open && !g_was_open) PlaceAnglerInFishingView();
  g_was_open = open;
  if (!open) return;
  const TBInputState& input = TBWindow::Input();
  if (input.virtual_key != 0) FishingViewStep(input.virtual_key);
}
