/*
 * Keeps the hotspots in one doubly linked list and runs two kinds of walk over it.
 * DispatchHotspots goes from the head with the frame's pointer and buttons, after giving a
 * captured hotspot its turn; DrawWalk goes from the tail. Both keep a Pass on the stack and enter
 * it in g.passes, and Unlink moves the records that stand on the hotspot it takes out, so
 * callbacks may remove or destroy entries in mid-walk. The list ends, the capture and the pass
 * records are shared through the global g, which owns none of the hotspots.
 */
#include "toolbox/ui/tb_hotspot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/window_system.h"
#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/ui/tb_window.h"

namespace {

// Where a walk stands. Removing the entry a walk stands on moves the record to the entry before
// it, so the walk can go on from there.
struct Pass {
  TBHotspot* current = nullptr;
  bool removed = false;
};

struct State {
  TBHotspot* head = nullptr;
  TBHotspot* tail = nullptr;
  // Set by registration, so that the next dispatch clears the kTBHotspotNew marks and other frames
  // skip that loop.
  bool list_changed = false;
  TBHotspot* captured = nullptr;
  std::vector<Pass*> passes;  // every walk in progress, innermost last
};

State g;

// A pass record that is known to every removal while it lives.
class PassScope {
 public:
  // Hands out the address of its own member, so the scope must stay where it was built; copying is
  // deleted for that reason.
  explicit PassScope(TBHotspot* current = nullptr) {
    pass.current = current;
    g.passes.push_back(&pass);
  }
  ~PassScope() { g.passes.erase(std::find(g.passes.begin(), g.passes.end(), &pass)); }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

  // Clears removed too, or a mark left by an earlier entry would be taken for this one.
  void Stand(TBHotspot* hotspot) {
    pass.current = hotspot;
    pass.removed = false;
  }
  // The entry after the one the walk stands on (the head when it stood on the head and that
  // was removed).
  TBHotspot* Following() const { return pass.current ? pass.current->Next() : g.head; }

  Pass pass;
};

TBHotspot* FindById(uint32_t id) {
  for (TBHotspot* h = g.head; h; h = h->Next()) {
    if (h->id == id) return h;
  }
  return nullptr;
}

TBHotspot* FirstOfGroup(uint32_t group) {
  for (TBHotspot* h = g.head; h; h = h->Next()) {
    if (h->group == group) return h;
  }
  return nullptr;
}

// Ids select one hotspot; id 0 selects a whole group; both 0 select nothing.
bool Addressed(const TBHotspot& h, uint32_t id, uint32_t group) { return id ? h.id == id : group && h.group == group; }

// Applies an operation to every addressed hotspot; returns the old value of the first.
template <class Get, class Apply>
uint32_t ForAddressed(uint32_t id, uint32_t group, Get get, Apply apply) {
  uint32_t first = 0;
  bool any = false;
  for (TBHotspot* h = g.head; h; h = h->Next()) {
    if (!Addressed(*h, id, group)) continue;
    // Read before apply runs, so the caller gets the value from before the change.
    if (!any) first = get(*h);
    any = true;
    apply(*h);
    if (id) break;
  }
  return first;
}

// The group decides first: group 300 id 1 comes before group 200 id 9.
bool Before(const TBHotspot& a, const TBHotspot& b) { return a.group > b.group || (a.group == b.group && a.id > b.id); }

}  // namespace

// The list's own access to the links of its hotspots.
struct TBHotspotList {
  // Stops at the first entry that h must precede; when there is none, at is null and h becomes the
  // tail. Group and id must be final by now, since nothing sorts the list again.
  static void Insert(TBHotspot* h) {
    TBHotspot* at = g.head;
    while (at && !Before(*h, *at)) at = at->next_;
    h->next_ = at;
    h->previous_ = at ? at->previous_ : g.tail;
    if (h->previous_) h->previous_->next_ = h;
    else g.head = h;
    if (at) at->previous_ = h;
    else g.tail = h;
    h->registered_ = true;
  }

  // h must be in the list. With both links null it would be taken for the sole entry, and head and
  // tail would become null.
  static void Unlink(TBHotspot* h) {
    if (h->previous_) h->previous_->next_ = h->next_;
    else g.head = h->next_;
    if (h->next_) h->next_->previous_ = h->previous_;
    else g.tail = h->previous_;
    // Runs while h still has its previous link. With entries A, B, C and a walk on B, the record
    // moves to A: a forward walk goes on with A's next, now C, and a backward walk with A itself.
    // Removing the head leaves a null record.
    for (Pass* pass : g.passes) {
      if (pass->current == h) {
        pass->current = h->previous_;
        pass->removed = true;
      }
    }
    if (g.captured == h) g.captured = nullptr;
    h->next_ = h->previous_ = nullptr;
    h->registered_ = false;
  }

  // Takes a hotspot out of the chain a removal returned.
  static void Detach(TBHotspot* h) {
    // Leaves g.head and g.tail alone, so it suits hotspots outside the list.
    if (h->previous_) h->previous_->next_ = h->next_;
    if (h->next_) h->next_->previous_ = h->previous_;
    h->next_ = h->previous_ = nullptr;
  }

  // Relies on h arriving with a null next link, as Unlink leaves it.
  static void Append(TBHotspot*& first, TBHotspot*& last, TBHotspot* h) {
    h->previous_ = last;
    if (last) last->next_ = h;
    else first = h;
    last = h;
  }

  static void Forget(TBHotspot* h) {
    h->next_ = h->previous_ = nullptr;
    h->registered_ = false;
  }
};

TBHotspot::~TBHotspot() {
  if (registered_) TBHotspotList::Unlink(this);
  else TBHotspotList::Detach(this);
  // Unlink has already released a listed hotspot; this covers one that was captured while outside
  // the list.
  if (g.captured == this) g.captured = nullptr;
}

uint32_t TBHotspot::Process(uint32_t input) {
  // The pointer position plays no part: with a press, input 0 gives 0x200 and input 1 gives 0x201.
  return input | ((TBWindow::Input().left & kTBButtonPressed) ? kTBResultActivated : 0);
}

uint32_t TBHotspot::Notify(uint32_t result) {
  const plat::WindowHandle window = HotspotBufferWindow(buffer);
  if (!window) return result;
  return uint32_t(plat::SendMessage(window, kTBMsgRequest, id, plat::LParam(result)));
}

// ---- The list ------------------------------------------------------------------------------

namespace {

// Expects h to be unlinked. The refusals come before any field is changed, so a refused hotspot
// keeps its id, flags and buffer.
int RegisterOne(TBHotspot* h) {
  if (h->group == 0) {
    TBDebugReport("RegisterHotspot: hotspot %u has no group and is not registered.", h->id);
    return 0;
  }
  if (h->id == 0) {
    uint32_t largest = 0;
    // The whole list is searched because ids are sorted only within a group: with id 9 in group
    // 300 and id 12 in group 200 the new id is 13. An empty list gives 1.
    for (TBHotspot* e = g.head; e; e = e->Next()) largest = std::max(largest, e->id);
    // One more would wrap to 0, which stands for no id.
    if (largest == std::numeric_limits<uint32_t>::max()) return 0;
    h->id = largest + 1;
  } else if (FindById(h->id)) {
    return 0;
  }
  h->flags |= kTBHotspotNew;
  g.list_changed = true;
  if (!h->buffer) h->buffer = TBBuffer::Current();
  TBHotspotList::Insert(h);
  return 1;
}

}  // namespace

int RegisterHotspot(TBHotspot* hotspot) {
  // The links of a listed hotspot belong to the list; detaching it below would tear the list
  // apart.
  if (!hotspot || hotspot->Registered()) return 0;
  int count = 0;
  for (TBHotspot* h = hotspot; h;) {
    // Fetched before Detach clears the link. A refused member ends up outside any chain, and the
    // members after it are still tried.
    TBHotspot* next = h->Next();
    TBHotspotList::Detach(h);
    count += RegisterOne(h);
    h = next;
  }
  return count;
}

TBHotspot* RemoveHotspots(uint32_t id, uint32_t group) {
  TBHotspot* first = nullptr;
  TBHotspot* last = nullptr;
  for (TBHotspot* h = g.head; h;) {
    TBHotspot* next = h->Next();
    if (Addressed(*h, id, group)) {
      // Also releases the capture and moves the walks that stand on h.
      TBHotspotList::Unlink(h);
      TBHotspotList::Append(first, last, h);
      if (id) break;
    }
    h = next;
  }
  return first;
}

TBHotspot* FindHotspot(uint32_t id, uint32_t group) {
  if (id) return FindById(id);
  return group ? FirstOfGroup(group) : nullptr;
}

TBHotspot* FirstHotspot() { return g.head; }

uint32_t SetHotspotFlags(uint32_t flags, uint32_t id, uint32_t group) {
  // The dispatcher stops at this mark, so setting it here would cut off the rest of the walk.
  const uint32_t mask = flags & ~uint32_t(kTBHotspotNew);
  return ForAddressed(id, group, [](const TBHotspot& h) { return h.flags; }, [&](TBHotspot& h) { h.flags |= mask; });
}

uint32_t ClearHotspotFlags(uint32_t flags, uint32_t id, uint32_t group) {
  const uint32_t mask = flags & ~uint32_t(kTBHotspotNew);
  return ForAddressed(id, group, [](const TBHotspot& h) { return h.flags; }, [&](TBHotspot& h) { h.flags &= ~mask; });
}

uint32_t SetHotspotRedraw(uint32_t count, uint32_t id, uint32_t group) {
  return ForAddressed(id, group, [](const TBHotspot& h) { return h.redraw; }, [&](TBHotspot& h) { h.redraw = count; });
}

TBHotspot* SetHotspotFunctions(uint32_t id, TBHotspotDrawFunction draw, TBHotspotProcessFunction process,
                               TBHotspotLogicFunction logic) {
  TBHotspot* h = FindById(id);
  if (!h) return nullptr;
  // A null function brings back the virtual method, so all three are replaced together.
  h->draw_function = draw;
  h->process_function = process;
  h->logic_function = logic;
  return h;
}

int MoveHotspots(uint32_t id, uint32_t group, uint32_t new_group) {
  // Checked before anything is removed: RegisterOne refuses group 0, which would leave the
  // hotspots outside the list.
  if (new_group == 0 || (id == 0 && group == 0)) return 0;
  TBHotspot* moved = RemoveHotspots(id, group);
  if (!moved) return 0;
  for (TBHotspot* h = moved; h; h = h->Next()) h->group = new_group;
  // Sorts them in under the new group and marks them kTBHotspotNew again. A captured hotspot has
  // lost its capture in the removal.
  RegisterHotspot(moved);
  return 1;
}

int ReplaceHotspotBuffer(const TBBuffer* old_buffer, TBBuffer* new_buffer) {
  int count = 0;
  for (TBHotspot* h = g.head; h; h = h->Next()) {
    if (h->buffer == old_buffer) {
      h->buffer = new_buffer;
      ++count;
    }
  }
  return count;
}

// ---- Drawing -------------------------------------------------------------------------------

namespace {

bool DrawMatches(const TBHotspot& h, uint32_t id, uint32_t group) {
  // An id or a group draws regardless of pending redraws.
  if (id) return h.id == id;
  if (group) return h.group == group;
  return h.redraw != 0;
}

void DrawOne(TBHotspot* h) {
  if (h->draw_function) h->draw_function(h);
  else h->Draw();
}

// Walks from the tail toward the head, so later screens and higher ids are drawn on top.
template <class DrawFn>
int DrawWalk(uint32_t id, uint32_t group, DrawFn draw) {
  TBBuffer* const saved = TBBuffer::Current();
  PassScope scope;
  int count = 0;
  for (TBHotspot* h = g.tail; h;) {
    scope.Stand(h);
    if (DrawMatches(*h, id, group)) {
      ++count;
      draw(h, scope.pass);
      if (id) break;
    }
    // After a removal the record already stands on the next entry to draw, and taking Previous
    // again would skip one. h may be destroyed by now and is not touched.
    h = scope.pass.removed ? scope.pass.current : scope.pass.current->Previous();
  }
  TBBuffer::SetCurrent(saved);
  return count;
}

}  // namespace

int DrawHotspots(uint32_t id, uint32_t group) {
  return DrawWalk(id, group, [](TBHotspot* h, const Pass&) {
    // Counted down before drawing, so a redraw requested by the draw itself is kept and h is not
    // touched after a call that may destroy it. Draws by id or group use up a pending redraw too.
    if (h->redraw > 0) --h->redraw;
    if (h->buffer) TBBuffer::SetCurrent(h->buffer);
    DrawOne(h);
  });
}

int DrawHotspotsInDirtyAreas(TBDirty* dirty, uint32_t id, uint32_t group) {
  if (!dirty) return 0;
  const int mode = dirty->SetMode(dirty->Mode() | TBDirty::kModeIgnore);
  const std::vector<TBRect> areas = dirty->Rects();
  const int count = DrawWalk(id, group, [&](TBHotspot* h, const Pass& pass) {
    // Kept apart from h, because the clip is restored after draws that may destroy h.
    TBBuffer* buffer = h->buffer;
    // Still included in the returned number, as DrawWalk counts before it calls this.
    if (!buffer) return;
    TBBuffer::SetCurrent(buffer);
    TBRect clip = buffer->GetClipRect();
    const TBRect whole{0, 0, buffer->Width(), buffer->Height()};
    for (const TBRect& area : areas) {
      // In a buffer of 60 by 60, the area {50, 50, 20, 20} is cut to {50, 50, 10, 10}; one wholly
      // outside is skipped.
      TBRect part = TBIntersect(area, whole);
      if (part.Empty()) continue;
      buffer->SetClipRect(&part);
      DrawOne(h);
      // A hotspot that removed itself (and may be gone) is drawn no more.
      if (pass.removed) break;
    }
    buffer->SetClipRect(&clip);
  });
  dirty->SetMode(mode);
  return count;
}

// ---- Dispatch ------------------------------------------------------------------------------

bool PointerOverHotspot(const TBHotspot& h) {
  const TBInputState& input = TBWindow::Input();
  return h.buffer && input.buffer == h.buffer && h.rect.Contains(input.x, input.y);
}

uint32_t ProcessHotspot(uint32_t id, uint32_t input) {
  TBHotspot* h = FindById(id);
  if (!h) return 0;
  // The record lives here and not in h, so it can be read after h has been destroyed.
  PassScope scope(h);
  uint32_t result = input;
  // A passive hotspot can still reach its logic, when the caller passes kTBResultActivated in the
  // input.
  if (!(h->flags & kTBHotspotPassive)) result = h->process_function ? h->process_function(h, input) : h->Process(input);
  // A hotspot that removed itself is not asked for its logic.
  if ((result & kTBResultActivated) && !scope.pass.removed) {
    // The logic's return value replaces the result, so a busy bit set by Process is lost unless
    // the logic returns it.
    result = h->logic_function ? h->logic_function(id, result) : h->Notify(result);
  }
  return result;
}

namespace {

// Followers of a busy hotspot's group, from the given entry to the end of the group.
void ProcessFollowers(uint32_t group, TBHotspot* from, uint32_t busy_id) {
  PassScope scope;
  // A group is contiguous in the list, so the first entry of another group ends the loop.
  for (TBHotspot* h = from; h && h->group == group; h = scope.Following()) {
    scope.Stand(h);
    if ((h->flags & kTBHotspotFollower) && h->id != busy_id) ProcessHotspot(h->id, 0);
  }
}

int CaptureCursor(int cursor) { return cursor == 0 || cursor == kTBCursorQuery ? int(kTBCursorArrow) : cursor; }

}  // namespace

void DispatchHotspots(uint32_t minimum_group) {
  if (g.list_changed) {
    // Done before the walk, so hotspots registered during it keep their mark until a later
    // dispatch.
    for (TBHotspot* h = g.head; h; h = h->Next()) h->flags &= ~uint32_t(kTBHotspotNew);
    g.list_changed = false;
  }
  PassScope scope;
  if (TBHotspot* captured = g.captured) {
    // Copied because the process call may destroy the captured hotspot, while both are needed
    // afterwards.
    const uint32_t id = captured->id;
    const uint32_t group = captured->group;
    TBWindow::RequestCursor(CaptureCursor(captured->cursor), int(group));
    scope.Stand(captured);
    const uint32_t result = ProcessHotspot(id, PointerOverHotspot(*captured) ? kTBInputOver : 0);
    if (result & kTBResultBusy) {
      // Starts at the top of the group, so followers ahead of the captured hotspot are reached as
      // well.
      ProcessFollowers(group, FirstOfGroup(group), id);
      return;
    }
  }
  const uint8_t left = TBWindow::Input().left;
  bool requested = false;
  uint32_t requested_group = 0;
  for (TBHotspot* h = g.head; h; h = scope.Following()) {
    // Groups descend, so nothing after the first lower group can qualify. A new hotspot also holds
    // back the entries behind it.
    if (h->group < minimum_group || (h->flags & kTBHotspotNew)) break;
    scope.Stand(h);
    const bool over = PointerOverHotspot(*h);
    const bool disabled = (h->flags & kTBHotspotDisabled) != 0;
    // Remembering one group is enough because groups are contiguous: the first hotspot under the
    // pointer wins for its group.
    if (h->cursor && over && !disabled && !(requested && requested_group == h->group)) {
      TBWindow::RequestCursor(h->cursor, int(h->group));
      requested = true;
      requested_group = h->group;
    }
    if (h == g.captured || disabled) continue;
    const uint32_t id = h->id;
    const uint32_t group = h->group;
    uint32_t result = 0;
    // A press reaches a hotspot under the pointer even without kTBHotspotProcess; without a press
    // the flag is required.
    if (over && (left & (kTBButtonPressed | kTBButtonDouble))) result = ProcessHotspot(id, kTBInputOver);
    else if (h->flags & kTBHotspotProcess) result = ProcessHotspot(id, over ? kTBInputOver : 0);
    if (result & kTBResultBusy) {
      // Entries before the busy one have had their turn, so only later followers run, and the
      // frame's walk ends.
      ProcessFollowers(group, scope.Following(), id);
      return;
    }
  }
}

// ---- Capture and windows -------------------------------------------------------------------

TBHotspot* CapturedHotspot() { return g.captured; }
void CaptureHotspot(TBHotspot* hotspot) { g.captured = hotspot; }

plat::WindowHandle HotspotBufferWindow(const TBBuffer* buffer) {
  // The kind is what makes the cast below valid.
  if (!buffer || buffer->Kind() != TBBuffer::kWindow) return plat::kNoWindow;
  return static_cast<const TBWinBuffer*>(buffer)->Window();
}

void ResetHotspots() {
  for (TBHotspot* h = g.head; h;) {
    TBHotspot* next = h->Next();
    TBHotspotList::Forget(h);
    h = next;
  }
  g.head = g.tail = nullptr;
  g.list_changed = false;
  g.captured = nullptr;
}
