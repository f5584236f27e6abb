// Dirty lists: the areas of a buffer changed since it was last shown. Neighbouring areas are
// merged so that many small drawings become few transfers; the nodes come from one pool shared
// by every list and are reused, so adding allocates nothing once the pool is warm.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbox/core/tb_types.h"

class TBBuffer;

struct TBDirtyNode {
  TBDirtyNode* next = nullptr;
  int64_t area = 0;
  uint32_t flags = 0;  // kBlockStart on the first node of an allocated block
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

class TBDirty {
 public:
  enum ModeBits : int {
    kModeOn = 1,        // always set
    kModeOutline = 4,   // outline each area in the buffer before showing it
    kModeMerge = 8,     // merge neighbouring areas
    kModeCut = 0x10,    // cut a new area against those already listed
    kModeIgnore = 0x20, // ignore additions
  };
  static constexpr int kPoolBlock = 1170;
  static constexpr int kMergeSlack = 20;  // pixels of area a merge may add

  explicit TBDirty(int mode = kModeMerge);
  ~TBDirty();
  TBDirty(const TBDirty&) = delete;
  TBDirty& operator=(const TBDirty&) = delete;

  // Adds n nodes to the pool (n = 0 adds none); the number the pool has ever allocated, or 0
  // when n is negative or the nodes cannot be had.
  static int Init(int n);
  // Frees the pool at program end; refused (with a report) while nodes are in use.
  static void Reset();
  static int PoolFree();

  // Stores (mode & 0x3C) | 1; returns the previous mode.
  int SetMode(int mode);
  int Mode() const { return mode_; }

  // Adds the area, cut to the clip if one is given; empty areas add nothing.
  void Add(int32_t x, int32_t y, int32_t w, int32_t h, const TBRect* clip = nullptr);
  // Adds a chain of small areas along the line (a diagonal dirties little).
  void AddLine(const TBLine& line, const TBRect* clip = nullptr);
  void AddList(const TBDirty& other, const TBRect* clip = nullptr);
  // Shows every listed area of the buffer (the current buffer for none).
  void Flush(TBBuffer* buffer);
  // Returns the nodes to the pool; area and bounds become 0.
  void Clear();

  bool Empty() const { return first_ == nullptr; }
  int64_t TotalArea() const { return totalArea_; }
  // The listed areas, newest first.
  std::vector<TBRect> Rects() const;
  // The box around everything added since the last Clear (empty when nothing was).
  TBRect Bounds() const;

 private:
  void AddLineSplit(TBPoint a, TBPoint b, const TBRect* clip, int splits);
  bool Cut(TBDirtyNode& n, const TBDirtyNode& listed) const;
  void Unlink(TBDirtyNode* previous, TBDirtyNode* node);

  TBDirtyNode* first_ = nullptr;
  int64_t totalArea_ = 0;
  int mode_ = kModeOn;
  // Bounds, with an explicit mark: a right or bottom of 0 is a real edge.
  bool boundsSet_ = false;
  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};
