/*
 * Collects rectangles that need showing and shows them on a buffer when flushed. The list nodes
 * come from one pool shared by all lists, which grows in blocks and takes nodes back when
 * rectangles are dropped, merged or cleared. A new rectangle is clipped, then trimmed and merged
 * against the listed ones as the mode asks, and goes to the front of the list. Flushing leaves the
 * list as it is, so emptying it is a separate call.
 */
#include "toolbox/graphics/tb_dirty.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_buffer.h"

namespace {
constexpr uint32_t kBlockStart = 2;

struct Pool {
  TBDirtyNode* free = nullptr;
  int total = 0;
  // The blocks own the nodes; the free chain and the lists hold bare pointers into them, so a
  // block must outlive its use in any list.
  std::vector<std::unique_ptr<TBDirtyNode[]>> blocks;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

TBDirtyNode* TakeNode() {
  Pool& p = ThePool();
  if (!p.free && TBDirty::Init(TBDirty::kPoolBlock) == 0) return nullptr;
  TBDirtyNode* n = p.free;
  p.free = n->next;
  // The flags belong to the slot and not to the rectangle: they mark the first node of a block and
  // survive reuse.
  const uint32_t flags = n->flags;
  *n = TBDirtyNode{};
  n->flags = flags;
  return n;
}

void GiveNode(TBDirtyNode* n) {
  Pool& p = ThePool();
  n->next = p.free;
  p.free = n;
}

int64_t Area(const TBDirtyNode& n) { return int64_t(n.right - n.left) * (n.bottom - n.top); }
}  // namespace

TBDirty::TBDirty(int mode) { SetMode(mode); }

TBDirty::~TBDirty() { Clear(); }

// Init(0) only asks for the pool's size. A negative or failed request returns 0, which TakeNode
// takes as having no node.
int TBDirty::Init(int n) {
  Pool& p = ThePool();
  if (n < 0) return 0;
  if (n == 0) return p.total;
  std::unique_ptr<TBDirtyNode[]> block(new (std::nothrow) TBDirtyNode[size_t(n)]());
  if (!block) {
    TBDebugReport("TBDirty::Init()\nUnable to allocate %d dirty rectangles.", n);
    return 0;
  }
  block[0].flags = kBlockStart;
  // Pushed last to first, so nodes are handed out in memory order.
  for (int i = n - 1; i >= 0; --i) GiveNode(&block[i]);
  p.blocks.push_back(std::move(block));
  p.total += n;
  return p.total;
}

int TBDirty::PoolFree() {
  int count = 0;
  for (const TBDirtyNode* n = ThePool().free; n; n = n->next) ++count;
  return count;
}

void TBDirty::Reset() {
  Pool& p = ThePool();
  const int inUse = p.total - PoolFree();
  if (inUse > 0) {
    TBDebugReport(
        "TBDirty::Reset()\nUnable to free the unused dirty rectangles.  There are still %d rectangles in use.",
        inUse);
    return;
  }
  // The blocks and the free chain go together, since the chain runs through the blocks.
  p = Pool{};
}

int TBDirty::SetMode(int mode) {
  const int previous = mode_;
  // kModeOn is forced on and bits outside 0x3C are dropped; a value returned from here can be
  // passed back to restore the mode.
  mode_ = (mode & 0x3C) | kModeOn;
  return previous;
}

// Trims n only where the rest is still one rectangle: with l from (0, 0) to (10, 10), an n from
// (2, 5) to (8, 15) gets top 10, while one overlapping just a corner stays whole. False means
// nothing is left, as when n equals l.
bool TBDirty::Cut(TBDirtyNode& n, const TBDirtyNode& l) const {
  if (n.left >= l.left && n.right <= l.right) {
    if (n.top >= l.top && n.top < l.bottom && n.bottom >= l.bottom) n.top = l.bottom;
    else if (l.top > n.top && l.top < n.bottom && n.bottom <= l.bottom) n.bottom = l.top;
  }
  if (n.top >= l.top && n.bottom <= l.bottom) {
    if (n.left >= l.left && n.left < l.right && n.right >= l.right) n.left = l.right;
    else if (l.left > n.left && l.left < n.right && n.right <= l.right) n.right = l.left;
  }
  return n.right > n.left && n.bottom > n.top;
}

// The bounds are not shrunk: the caller has already grown its new rectangle over this one.
void TBDirty::Unlink(TBDirtyNode* previous, TBDirtyNode* node) {
  (previous ? previous->next : first_) = node->next;
  totalArea_ -= node->area;
  GiveNode(node);
}

void TBDirty::Add(int32_t x, int32_t y, int32_t w, int32_t h, const TBRect* clip) {
  if (mode_ & kModeIgnore) return;
  TBRect r{x, y, w, h};
  if (clip) r = TBIntersect(r, *clip);
  if (r.w < 1 || r.h < 1) return;
  TBDirtyNode* n = TakeNode();
  if (!n) return;
  n->left = r.x;
  n->top = r.y;
  // Added in 64 bits and capped, so a rectangle reaching past INT32_MAX does not wrap to a
  // negative edge.
  n->right = int32_t(std::min<int64_t>(int64_t(r.x) + r.w, INT32_MAX));
  n->bottom = int32_t(std::min<int64_t>(int64_t(r.y) + r.h, INT32_MAX));
  n->area = Area(*n);

  if (mode_ & (kModeMerge | kModeCut)) {
    bool merged;
    // A merged rectangle is larger and may now meet entries already passed, so the walk starts
    // again. Each repeat has removed an entry, so this ends.
    do {
      merged = false;
      TBDirtyNode* previous = nullptr;
      for (TBDirtyNode* l = first_; l;) {
        // Read before Unlink, which hands l to the pool and overwrites its next pointer.
        TBDirtyNode* next = l->next;
        if ((mode_ & kModeCut) && !Cut(*n, *l)) {
          GiveNode(n);
          return;
        }
        n->area = Area(*n);
        if (mode_ & kModeMerge) {
          TBDirtyNode box = *n;
          box.left = std::min(n->left, l->left);
          box.top = std::min(n->top, l->top);
          box.right = std::max(n->right, l->right);
          box.bottom = std::max(n->bottom, l->bottom);
          const int64_t boxArea = Area(box);
          // Two 10 x 10 squares side by side have a joint box of 200, exactly their sum; touching
          // at a corner the box is 400, and they merge only if kMergeSlack is at least 200.
          if (boxArea <= n->area + l->area + kMergeSlack) {
            n->left = box.left;
            n->top = box.top;
            n->right = box.right;
            n->bottom = box.bottom;
            n->area = boxArea;
            Unlink(previous, l);
            merged = true;
            l = next;
            continue;
          }
        }
        previous = l;
        l = next;
      }
    } while (merged);
  }

  n->next = first_;
  first_ = n;
  totalArea_ += n->area;
  if (!boundsSet_) {
    left_ = n->left;
    top_ = n->top;
    right_ = n->right;
    bottom_ = n->bottom;
    boundsSet_ = true;
  } else {
    left_ = std::min(left_, n->left);
    top_ = std::min(top_, n->top);
    right_ = std::max(right_, n->right);
    bottom_ = std::max(bottom_, n->bottom);
  }
}

void TBDirty::AddLine(const TBLine& line, const TBRect* clip) { AddLineSplit(line.a, line.b, clip, 0); }

// A long slanted line would mark a huge box, so it is split at the middle, at most twice deep. The
// third piece covers the joint, where the halves' boxes meet only near a corner. From (0, 0) to
// (100, 100) it runs from 38 to 62, and the line ends up as 9 rectangles.
void TBDirty::AddLineSplit(TBPoint a, TBPoint b, const TBRect* clip, int splits) {
  int64_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // One pixel either side across the line's thin direction.
  if (bottom - top > right - left) {
    --left;
    ++right;
  } else {
    --top;
    ++bottom;
  }
  if (right - left + 1 >= 17 && bottom - top + 1 >= 17 && splits < 2) {
    const TBPoint mid{int32_t((int64_t(a.x) + b.x) / 2), int32_t((int64_t(a.y) + b.y) / 2)};
    const TBPoint nearA{mid.x + (a.x - mid.x) / 4, mid.y + (a.y - mid.y) / 4};
    const TBPoint nearB{mid.x + (b.x - mid.x) / 4, mid.y + (b.y - mid.y) / 4};
    AddLineSplit(a, mid, clip, splits + 1);
    AddLineSplit(mid, b, clip, splits + 1);
    AddLineSplit(nearA, nearB, clip, splits + 1);
    return;
  }
  Add(int32_t(left), int32_t(top), int32_t(right - left + 1), int32_t(bottom - top + 1), clip);
}

void TBDirty::AddList(const TBDirty& other, const TBRect* clip) {
  // Adding would relink the very list being walked.
  if (&other == this) return;
  for (const TBDirtyNode* n = other.first_; n; n = n->next)
    Add(n->left, n->top, n->right - n->left, n->bottom - n->top, clip);
}

void TBDirty::Flush(TBBuffer* buffer) {
  if (!first_) return;
  if (!buffer) buffer = TBBuffer::Current();
  if (!buffer) return;
  const bool outline = mode_ & kModeOutline;
  uint32_t savedFill = 0;
  TBRect savedClip;
  int savedMode = 0;
  TBDirty* own = buffer->Dirty();
  // Outlines are drawn into the buffer unfilled and unclipped, while its own dirty list ignores
  // them; otherwise they would add to a list that may be the one being walked.
  if (outline) {
    savedFill = buffer->ClearFlags(kTBFill);
    savedClip = buffer->GetClipRect();
    buffer->SetClipRect(0, 0, buffer->Width(), buffer->Height());
    if (own) savedMode = own->SetMode(own->Mode() | kModeIgnore);
  }
  buffer->Lock(1);
  for (const TBDirtyNode* n = first_; n; n = n->next) {
    const TBRect r{n->left, n->top, n->right - n->left, n->bottom - n->top};
    if (outline) buffer->DrawRect(r);
    buffer->Show(r);
  }
  buffer->Unlock(1);
  if (outline) {
    // savedFill holds the Fill bit only if it was set, so this turns nothing on that was off.
    buffer->SetFlags(savedFill);
    buffer->SetClipRect(savedClip.x, savedClip.y, savedClip.w, savedClip.h);
    if (own) own->SetMode(savedMode);
  }
}

// Nodes return to the pool and no memory is freed; Reset can do that once no list holds any.
void TBDirty::Clear() {
  while (first_) {
    TBDirtyNode* n = first_;
    first_ = n->next;
    GiveNode(n);
  }
  totalArea_ = 0;
  boundsSet_ = false;
  left_ = top_ = right_ = bottom_ = 0;
}

// Newest first, since Add puts each rectangle at the front.
std::vector<TBRect> TBDirty::Rects() const {
  std::vector<TBRect> out;
  for (const TBDirtyNode* n = first_; n; n = n->next) out.push_back({n->left, n->top, n->right - n->left, n->bottom - n->top});
  return out;
}

TBRect TBDirty::Bounds() const {
  if (!boundsSet_) return {};
  return {left_, top_, right_ - left_, bottom_ - top_};
}
