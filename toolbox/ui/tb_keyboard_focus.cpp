/*
 * Holds one keyboard focus, stored as a hotspot id, and turns Tab, Return, Escape and the arrow
 * keys into a choice of hotspot. KeyNavigate does the main work: its flags let the pointer, the
 * capture or the active window replace the focus first, then the key picks a target by tab order,
 * button flag or direction. ButtonKeyStep and MoveFocusByArrow call it once to choose and once
 * more to bring the pointer to the choice. Tab order is threaded through the hotspots' own chain
 * fields, so each build overwrites links of the one before. ButtonKeyStep reads the latched input,
 * so it belongs between the latch and the dispatch.
 */
#include "toolbox/ui/tb_keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "platform/window_system.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// SetHotspotFocus takes 16 and 32 as requests for a default or cancel button, so a hotspot with
// either id cannot be named there.
constexpr uint32_t kSelectDefault = 16;
constexpr uint32_t kSelectCancel = 32;
constexpr uint32_t kKeyFocus = 1;
constexpr uint32_t kUnavailable = kTBHotspotHidden | kTBHotspotDisabled;

// Zero means no focus. Storing the id rather than a pointer lets a hotspot be removed while
// focused: Focused() then finds nothing.
uint32_t g_focus = 0;
TBKeyStepHook g_hook = nullptr;

// Simulated presses and the pointer moved onto a button belong to this frame's input.
TBInputState& FrameInput() { return TBWindow::FrameInput(); }

TBHotspot* Focused() { return g_focus ? FindHotspot(g_focus, 0) : nullptr; }

TBPoint Centre(const TBRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Searches in registration order; group 0 matches every group. Hidden and disabled hotspots are
// not filtered out.
TBHotspot* FirstWithFlag(uint32_t flag, uint32_t group) {
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if ((h->flags & flag) && (group == 0 || h->group == group)) return h;
  }
  return nullptr;
}

bool Available(const TBHotspot& h) { return (h.flags & kTBHotspotNavigable) && !(h.flags & kUnavailable); }

// Puts the pointer on the hotspot's centre and records the move at once.
void MovePointerOnto(const TBHotspot& h) {
  TBPoint p = Centre(h.rect);
  int32_t origin_x = 0, origin_y = 0;
  // The rectangle is in buffer coordinates, the pointer in window ones: a centre at x 300 with the
  // origin at 100 gives 200.
  if (h.buffer) h.buffer->GetOrigin(origin_x, origin_y);
  p.x -= origin_x;
  p.y -= origin_y;
  WindowHandle window = HotspotBufferWindow(h.buffer);
  if (!window) window = TBWindow::MainWindow();
  if (!IsWindow(window)) return;
  SetCursorPos(ClientToScreen(window, p));
  // KeyNavigate copies the live input straight after this, so the new position must already be
  // recorded.
  TBWindow::RecordInput(window, WM_MOUSEMOVE, 0, MakeLParam(p.x, p.y));
}

std::vector<TBHotspot*> OrderOf(uint32_t group) {
  std::vector<TBHotspot*> members;
  for (TBHotspot* h = BuildOrderList(group); h; h = h->chain) members.push_back(h);
  return members;
}

}  // namespace

uint32_t GetHotspotFocus() { return g_focus; }

// Returns the focus that was replaced, or the unchanged one when the id is 0 or nothing matches.
uint32_t SetHotspotFocus(uint32_t id, bool move_pointer) {
  if (id == 0) return g_focus;
  TBHotspot* target = nullptr;
  if (id == kSelectDefault || id == kSelectCancel) {
    const uint32_t flag = id == kSelectDefault ? kTBHotspotDefault : kTBHotspotCancel;
    // The focused hotspot's group is preferred; other groups count only if it has no such button.
    if (const TBHotspot* focused = Focused()) target = FirstWithFlag(flag, focused->group);
    if (!target) target = FirstWithFlag(flag, 0);
  } else {
    target = FindHotspot(id, 0);
  }
  if (!target) return g_focus;
  const uint32_t target_id = target->id;
  if (move_pointer) {
    if (const TBHotspot* captured = CapturedHotspot(); captured && captured->id != target_id) {
      ProcessHotspot(captured->id, kTBInputFocusLeaving);
    }
    // The focus leaving may have removed hotspots; look the target up again.
    if (const TBHotspot* still = FindHotspot(target_id, 0)) {
      MovePointerOnto(*still);
      ProcessHotspot(target_id, kTBInputFocusArrived);
    }
  }
  // Read after the handlers have run, so a focus they set is the one returned and replaced.
  const uint32_t previous = g_focus;
  g_focus = target_id;
  return previous;
}

// Links the navigable hotspots of a group, or of all groups for 0, and returns the head, or null
// if there are none. Disabled ones are included, so callers must skip them. The chain holds only
// until the next build.
TBHotspot* BuildOrderList(uint32_t group) {
  std::vector<TBHotspot*> members;
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if ((h->flags & kTBHotspotNavigable) && (group == 0 || h->group == group)) members.push_back(h);
  }
  std::stable_sort(members.begin(), members.end(), [](const TBHotspot* a, const TBHotspot* b) {
    if (a->group != b->group) return a->group < b->group;
    if (a->order != b->order) return a->order < b->order;
    return a->id < b->id;
  });
  for (size_t i = 0; i < members.size(); ++i) members[i]->chain = i + 1 < members.size() ? members[i + 1] : nullptr;
  return members.empty() ? nullptr : members.front();
}

uint32_t FirstDefaultButton(uint32_t group) {
  const TBHotspot* h = FirstWithFlag(kTBHotspotDefault, group);
  return h ? h->id : 0;
}

uint32_t FirstCancelButton(uint32_t group) {
  const TBHotspot* h = FirstWithFlag(kTBHotspotCancel, group);
  return h ? h->id : 0;
}

// Returns 0 when there is nowhere to go. A group's only member is returned at once, even if it
// already has the focus.
uint32_t NextInTabOrder(uint32_t group, uint32_t flags) {
  const bool all = (flags & kTBNavigateAllGroups) != 0;
  if (!all && group == 0) return 0;
  const std::vector<TBHotspot*> order = OrderOf(all ? 0 : group);
  const int n = int(order.size());
  if (n == 0) return 0;
  if (n == 1) return order.front()->id;

  auto index_of = [&](const TBHotspot* h) {
    const auto it = std::find(order.begin(), order.end(), h);
    return it == order.end() ? -1 : int(it - order.begin());
  };
  int start = -1;
  if (const TBHotspot* focused = Focused()) {
    start = index_of(focused);
    // A focus outside the tab order starts from the next registered hotspot that is in it, without
    // leaving its group unless all groups are allowed.
    for (const TBHotspot* h = focused->Next(); start < 0 && h && (all || h->group == focused->group); h = h->Next()) {
      start = index_of(h);
    }
  }
  const bool wrap = (flags & kTBNavigateWrap) != 0;
  if (start < 0 && !wrap) return 0;
  const bool forward = !(flags & kTBNavigateBackward);
  int at = start;
  // With three members, wrapping forward from index 2 tries 0, then 1, and gives up on returning
  // to 2. Without a start, the first step lands on an end of the list.
  for (int step = 0; step < n; ++step) {
    if (at < 0) {
      at = forward ? 0 : n - 1;
    } else {
      at += forward ? 1 : -1;
      if (at == n || at < 0) {
        if (!wrap) return 0;
        at = forward ? 0 : n - 1;
      }
      if (at == start) return 0;
    }
    const TBHotspot* member = order[size_t(at)];
    if (member->flags & kTBHotspotDisabled) continue;
    if ((flags & kTBNavigateSameOrder) && (start < 0 || member->order != order[size_t(start)]->order)) continue;
    return member->id;
  }
  return 0;
}

// The lowest score wins, and the first registered on a tie. Distances are 64-bit so that the
// squares below have room.
uint32_t NextInDirection(uint32_t group, int dx, int dy, uint32_t flags) {
  const bool all = (flags & kTBNavigateAllGroups) != 0;
  if (!all && group == 0) return 0;
  const TBHotspot* focused = Focused();
  if (!focused) return 0;
  const TBPoint c = Centre(focused->rect);
  const TBHotspot* best = nullptr;
  int64_t best_score = 0;
  for (const TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if (h == focused || !(h->flags & kTBHotspotNavigable)) continue;
    if (h->group != focused->group && (!all || h->buffer != focused->buffer)) continue;
    if ((flags & kTBNavigateSameOrder) && h->order != focused->order) continue;
    const TBPoint p = Centre(h->rect);
    const int64_t along_x = int64_t(p.x) - c.x, along_y = int64_t(p.y) - c.y;
    int64_t score = dx ? along_x * dx : along_y * dy;
    // Straight across counts too: Right also reaches a button below, Down one to the right.
    if (score == 0) score = dx ? along_y * dx : along_x * dy;
    // Negative means behind. For Left, a button straight above by 30 scores 30, while one straight
    // below scores -30 and is dropped.
    if (score < 0) continue;
    // A candidate whose span misses the focused centre pays its sideways distance squared. For
    // Right, one 40 along and 20 off scores 440 and loses to a level one 100 away.
    if (dy != 0 && !(h->rect.x <= c.x && c.x <= h->rect.Right())) score += along_x * along_x;
    if (dx != 0 && !(h->rect.y <= c.y && c.y <= h->rect.Bottom())) score += along_y * along_y;
    if (!best || score < best_score) {
      best = h;
      best_score = score;
    }
  }
  return best ? best->id : 0;
}

// Returns the chosen id or 0. A focus taken from the pointer, capture or active window stays even
// when the key finds no target.
uint32_t KeyNavigate(uint32_t key, uint32_t flags) {
  // The first hotspot under the pointer, and the navigable one of its group under it.
  TBHotspot* candidate = nullptr;
  uint32_t pointer_group = 0;
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) {
    if (!PointerOverHotspot(*h)) continue;
    if (!pointer_group) pointer_group = h->group;
    if (h->group != pointer_group) break;
    if (Available(*h)) {
      candidate = h;
      break;
    }
  }
  if ((flags & kTBNavigatePointer) && candidate) g_focus = candidate->id;
  if (flags & kTBNavigateCaptured) {
    if (const TBHotspot* captured = CapturedHotspot(); captured && (captured->flags & kTBHotspotNavigable)) {
      g_focus = captured->id;
    }
  }
  if (flags & kTBNavigateActiveWindow) {
    WindowHandle window = GetActiveWindow();
    // The main window is replaced by its topmost child, and the search goes down from there.
    if (window && window == TBWindow::MainWindow()) window = GetTopWindow(window);
    const TBHotspot* found = nullptr;
    for (; window && !found; window = GetNextWindow(window)) {
      for (const TBHotspot* h = FirstHotspot(); h && !found; h = h->Next()) {
        if (Available(*h) && HotspotBufferWindow(h->buffer) == window) found = h;
      }
    }
    const TBHotspot* focused = Focused();
    // A focus already in that window's buffer is kept.
    if (found && (!focused || focused->buffer != found->buffer)) {
      uint32_t target = FirstDefaultButton(found->group);
      if (!target) {
        const TBHotspot* head = BuildOrderList(found->group);
        target = head ? head->id : found->id;
      }
      g_focus = target;
      // Return now acts on this target instead of the hotspot under the pointer.
      candidate = FindHotspot(target, 0);
    }
  }
  uint32_t focus_group = pointer_group;
  if (const TBHotspot* focused = Focused()) focus_group = focused->group;
  else if (!focus_group && FirstHotspot()) focus_group = FirstHotspot()->group;

  uint32_t result = 0;
  switch (key) {
    case kKeyFocus: result = g_focus; break;
    case VK_TAB: result = NextInTabOrder(focus_group, flags); break;
    case VK_RETURN: result = candidate ? candidate->id : FirstDefaultButton(focus_group); break;
    case VK_ESCAPE: result = FirstCancelButton(focus_group); break;
    case VK_LEFT: result = NextInDirection(focus_group, -1, 0, flags); break;
    case VK_UP: result = NextInDirection(focus_group, 0, -1, flags); break;
    case VK_RIGHT: result = NextInDirection(focus_group, 1, 0, flags); break;
    case VK_DOWN: result = NextInDirection(focus_group, 0, 1, flags); break;
    default: break;
  }
  TBInputState& frame = FrameInput();
  if ((flags & kTBNavigateMovePointer) && result) {
    SetHotspotFocus(result, true);
    // The frame was latched before the pointer moved, so it must take the new position for the
    // press below to land on the target.
    const TBInputState& live = TBWindow::LiveInput();
    frame.x = live.x;
    frame.y = live.y;
    frame.buffer = live.buffer;
  }
  // Escape presses only a cancel button, never whatever lies under the pointer.
  const bool press = (flags & (kTBNavigatePress | kTBNavigateDoubleClick)) && !(key == VK_ESCAPE && result == 0);
  if (press) {
    frame.left |= kTBButtonPressed;
    if (flags & kTBNavigateDoubleClick) frame.left |= kTBButtonDouble;
    frame.click_x = frame.x;
    frame.click_y = frame.y;
    frame.click_buffer = frame.buffer;
    frame.click_time = frame.time;
    frame.click = 1;
  }
  if (result) g_focus = result;
  return result;
}

void ButtonKeyStep() {
  const TBInputState& input = TBWindow::Input();
  const uint32_t key = input.virtual_key;
  // Only the key-down counts: the character the same press brings is not a second press.
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return;
  const uint32_t previous = g_focus;
  const uint32_t base = key == VK_TAB ? 0x3C00u : 0xBC00u;
  const uint32_t result = KeyNavigate(key, input.modifiers | base);
  if (result == 0) return;
  // The hook can stop the second pass, but the focus has already changed by then.
  if (g_hook && g_hook({key, input.modifiers, previous, result})) return;
  KeyNavigate(kKeyFocus, (base & kTBNavigatePress) | kTBNavigateMovePointer);
}

void SetButtonKeyStepHook(TBKeyStepHook hook) { g_hook = hook; }

// Drops the hook as well, so it must be installed again after a reset.
void ResetHotspotFocus() {
  g_focus = 0;
  g_hook = nullptr;
}

bool MoveFocusByArrow(uint8_t key) {
  if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return false;
  const uint32_t from = kTBNavigatePointer | kTBNavigateCaptured | kTBNavigateActiveWindow;
  if (KeyNavigate(key, from)) KeyNavigate(1, kTBNavigateMovePointer);
  // An arrow key counts as handled even when no hotspot lies that way.
  return true;
}
