/*
 * Checks how a dirty list turns added areas into the areas it later shows. The cases add to a
 * fresh list and compare Rects, which runs newest first, with results worked out by hand; the mode
 * given to the constructor lets merging or cutting be seen alone. A random check compares the list
 * with a pixel map, and the flush case follows a drawn pixel from one buffer to its target. The
 * lists share one node pool, so the pool case counts on earlier lists having given their nodes
 * back.
 */
#include "toolbox/graphics/tb_dirty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "toolbox/core/tb_debug.h"
#include "toolbox/graphics/tb_buffer.h"

namespace {

// A merge may add 20 pixels of area. One pixel apart, the joint box is 21x10 = 210 against 200, 10
// more, so the areas merge; five apart it is 25x10 = 250, 50 more, so they stay separate, as does
// the diagonal pair, whose box would be 400.
TEST(DirtyTest, MergesNeighboursWithinTheSlack) {
  const struct {
    const char* what;
    TBRect first, second;
    std::vector<TBRect> listed;  // newest first
  } cases[] = {
      {"touching", {0, 0, 10, 10}, {10, 0, 10, 10}, {{0, 0, 20, 10}}},
      {"one pixel apart", {0, 0, 10, 10}, {11, 0, 10, 10}, {{0, 0, 21, 10}}},
      {"five pixels apart", {0, 0, 10, 10}, {15, 0, 10, 10}, {{15, 0, 10, 10}, {0, 0, 10, 10}}},
      {"overlapping by half", {0, 0, 10, 10}, {5, 0, 10, 10}, {{0, 0, 15, 10}}},
      {"inside a listed one", {0, 0, 10, 10}, {2, 2, 3, 3}, {{0, 0, 10, 10}}},
      {"diagonal neighbours", {0, 0, 10, 10}, {10, 10, 10, 10}, {{10, 10, 10, 10}, {0, 0, 10, 10}}},
  };
  for (const auto& c : cases) {
    TBDirty d;
    d.Add(c.first.x, c.first.y, c.first.w, c.first.h);
    d.Add(c.second.x, c.second.y, c.second.w, c.second.h);
    EXPECT_EQ(d.Rects(), c.listed) << c.what;
    int64_t area = 0;
    for (const TBRect& r : c.listed) area += int64_t(r.w) * r.h;
    EXPECT_EQ(d.TotalArea(), area) << c.what;
  }
}

// The third area touches both others, so the result of its first merge has to be compared with the
// rest again; stopping after one merge would leave two areas.
TEST(DirtyTest, AMergeCanJoinEarlierAreas) {
  TBDirty d;
  d.Add(0, 0, 10, 10);
  d.Add(20, 0, 10, 10);
  d.Add(10, 0, 10, 10);  // bridges the two
  EXPECT_EQ(d.Rects(), (std::vector<TBRect>{{0, 0, 30, 10}}));
}

TEST(DirtyTest, ClipsAndIgnores) {
  TBDirty d;
  const TBRect clip{0, 0, 50, 50};
  d.Add(60, 60, 10, 10, &clip);
  d.Add(5, 5, 0, 10);
  EXPECT_TRUE(d.Empty());
  d.Add(45, -5, 10, 10, &clip);
  EXPECT_EQ(d.Rects(), (std::vector<TBRect>{{45, 0, 5, 5}}));
  // 0x20 | 0x41 is 0x61; the mask 0x3C leaves 0x20 and the constant bit makes it 0x21, so 0x40 is
  // dropped.
  EXPECT_EQ(d.SetMode(TBDirty::kModeIgnore | 0x41), TBDirty::kModeMerge | TBDirty::kModeOn);
  EXPECT_EQ(d.Mode(), TBDirty::kModeIgnore | TBDirty::kModeOn);
  d.Add(0, 0, 5, 5);
  EXPECT_EQ(d.Rects().size(), 1u);
}

TEST(DirtyTest, BoundsEndingAtZeroAreKept) {
  TBDirty d(0);
  // Edges are exclusive, so this area ends at exactly 0. The next one ends at 4, which makes the
  // box 4 + 10 = 14 each way.
  d.Add(-10, -10, 10, 10);
  d.Add(3, 3, 1, 1);
  EXPECT_EQ(d.Bounds(), (TBRect{-10, -10, 14, 14}));
  d.Clear();
  EXPECT_EQ(d.Bounds(), TBRect{});
  EXPECT_EQ(d.TotalArea(), 0);
}

TEST(DirtyTest, CutModeTrimsOverlaps) {
  TBDirty d(TBDirty::kModeCut);
  d.Add(0, 0, 10, 10);
  // Rows 5 to 14 lose the listed rows 5 to 9, leaving five rows from 10.
  d.Add(2, 5, 6, 10);  // within horizontally, starts inside, reaches below
  d.Add(0, 0, 10, 3);  // cut to nothing
  EXPECT_EQ(d.Rects(), (std::vector<TBRect>{{2, 10, 6, 5}, {0, 0, 10, 10}}));
}

// Whatever the mode, every pixel added stays listed, and the total is the sum of the listed areas.
TEST(DirtyTest, NoModeLosesAnAddedPixel) {
  constexpr int kSide = 48;
  // The fixed seed repeats the same areas on every run, so a reported failure can be replayed.
  std::mt19937 random(9);
  for (const int mode : {0, int(TBDirty::kModeMerge), int(TBDirty::kModeCut), TBDirty::kModeMerge | TBDirty::kModeCut}) {
    for (int round = 0; round < 300; ++round) {
      TBDirty d(mode);
      std::vector<bool> added(kSide * kSide, false);
      std::vector<TBRect> adds;
      const int count = 1 + int(random() % 8);
      for (int i = 0; i < count; ++i) {
        const int x = int(random() % kSide), y = int(random() % kSide);
        // Sizes come from what is left of the grid, so right and bottom stay within 48 and the map
        // index stays in range.
        const TBRect r{x, y, 1 + int(random() % (kSide - x)), 1 + int(random() % (kSide - y))};
        adds.push_back(r);
        d.Add(r.x, r.y, r.w, r.h);
        for (int py = r.y; py < r.Bottom(); ++py)
          for (int px = r.x; px < r.Right(); ++px) added[py * kSide + px] = true;
      }
      std::vector<bool> listed(kSide * kSide, false);
      int64_t area = 0;
      for (const TBRect& r : d.Rects()) {
        area += int64_t(r.w) * r.h;
        // Clamped to keep the index inside the map; the area above is summed unclamped because
        // TotalArea counts whole areas.
        for (int py = std::max(r.y, 0); py < std::min(r.Bottom(), kSide); ++py)
          for (int px = std::max(r.x, 0); px < std::min(r.Right(), kSide); ++px) listed[py * kSide + px] = true;
      }
      EXPECT_EQ(d.TotalArea(), area) << "mode " << mode << " round " << round;
      bool lost = false;
      for (int i = 0; i < kSide * kSide && !lost; ++i) lost = added[i] && !listed[i];
      if (lost) {
        std::string what;
        for (const TBRect& r : adds) what += " " + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "x" + std::to_string(r.h);
        ADD_FAILURE() << "mode " << mode << " lost a pixel of:" << what;
        // Ends the rounds of this mode only; the next mode still runs.
        break;
      }
    }
  }
}

TEST(DirtyTest, DiagonalLinesDirtyLittle) {
  TBDirty d(0);
  d.AddLine({{0, 0}, {100, 100}});
  const auto rects = d.Rects();
  EXPECT_GT(rects.size(), 4u);
  EXPECT_LT(d.TotalArea(), 100 * 100 / 2);  // far less than the line's box
  for (const TBRect& r : rects) EXPECT_TRUE(r.x >= -1 && r.Right() <= 102 && r.y >= -1 && r.Bottom() <= 102);
  TBDirty flat(0);
  flat.AddLine({{5, 7}, {60, 9}});
  // Columns 5 to 60 make 56, and rows 7 to 9 gain one on either side, giving five from row 6.
  EXPECT_EQ(flat.Rects(), (std::vector<TBRect>{{5, 6, 56, 5}}));
}

TEST(DirtyTest, AddListCopiesClipped) {
  TBDirty a(0), b(0);
  a.Add(0, 0, 10, 10);
  a.Add(30, 30, 10, 10);
  const TBRect clip{0, 0, 35, 35};
  b.AddList(a, &clip);
  // The copy comes out in reverse order, since the newest area of the source is added first.
  EXPECT_EQ(b.Rects(), (std::vector<TBRect>{{0, 0, 10, 10}, {30, 30, 5, 5}}));
}

TEST(DirtyTest, FlushShowsOnlyTheListedAreas) {
  TBBuffer target(20, 20, true, 8);
  TBBuffer b(20, 20, true, 8);
  b.SetTarget(&target);
  // Cleared before tracking is on, so the clear is not listed and the target keeps 0 at (3, 3).
  b.Clear(7);
  b.SetFlags(kTBTrackDirty);
  b.SetColor(3);
  b.SetPixel(2, 2);
  b.FlushDirty(true);
  EXPECT_EQ(target.GetPixel(2, 2), 3u);
  EXPECT_EQ(target.GetPixel(3, 3), 0u);
  EXPECT_TRUE(b.Dirty()->Empty());

  // Outlining draws each area into the buffer without adding to its own list.
  b.Dirty()->SetMode(TBDirty::kModeOutline | TBDirty::kModeMerge);
  b.SetColor(9);
  b.AddDirtyRect(5, 5, 4, 4, false);
  // With false the list survives the flush, so it can show that the outline was not added to it.
  b.FlushDirty(false);
  EXPECT_EQ(target.GetPixel(5, 5), 9u);
  EXPECT_EQ(target.GetPixel(6, 6), 7u);
  EXPECT_EQ(b.Dirty()->Rects(), (std::vector<TBRect>{{5, 5, 4, 4}}));
  EXPECT_EQ(b.GetClipRect(), (TBRect{0, 0, 20, 20}));
  EXPECT_EQ(b.Dirty()->Mode(), TBDirty::kModeOutline | TBDirty::kModeMerge | TBDirty::kModeOn);
}

TEST(DirtyTest, PoolIsSharedAndReused) {
  EXPECT_EQ(TBDirty::Init(-1), 0);
  const int total = TBDirty::Init(0);
  {
    TBDirty d(0);
    d.Add(0, 0, 1, 1);
    const int free = TBDirty::PoolFree();
    TBClearDebugReports();
    TBDirty::Reset();  // refused: a node is in use
    ASSERT_FALSE(TBDebugReports().empty());
    // The count is 1 only while no other list holds nodes.
    EXPECT_NE(TBDebugReports().back().find("still 1 rectangles in use"), std::string::npos);
    d.Clear();
    EXPECT_EQ(TBDirty::PoolFree(), free + 1);
  }
  EXPECT_GE(TBDirty::Init(0), std::max(total, 1));
}

}  // namespace
