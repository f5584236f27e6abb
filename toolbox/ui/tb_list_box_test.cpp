/*
 * Checks the list box through its public calls, with fixed rectangles so that expected rows and
 * scroll positions can be worked out by hand. Most tests start from a list of 25 rows with 10
 * visible, whose top can run from 0 to 15, and compare selection, top and return values after
 * keys, clicks, drags and wheel turns. The last one draws into a small buffer and reads pixels
 * back.
 */
#include "toolbox/ui/tb_list_box.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "toolbox/graphics/tb_buffer.h"

namespace {

// 10 rows of 16 pixels fit in 162 pixels (a frame of one each side).
TBListBox ListOf(int rows) {
  // The rows' area starts at y 51, and the first row with it; a list longer than 10 rows gets a
  // bar from x 205 to 218.
  TBListBox list;
  list.SetRect({100, 50, 120, 162});
  list.SetRowHeight(16);
  for (int i = 0; i < rows; ++i) list.Add("row " + std::to_string(i), 1000 + i);
  return list;
}

TEST(ListBox, KeysMoveTheSelectionAndKeepItInView) {
  // End selects 24 and scrolls to 24 - 10 + 1 = 15. Page Up from there goes to 14, one above the
  // top, so the list scrolls just that one row. Eleven times Down reaches row 10, the first one
  // out of view, hence top 1.
  const struct {
    std::vector<uint8_t> keys;
    int selection, top;
  } cases[] = {
      {{plat::VK_DOWN}, 0, 0},  // from no selection to the first row
      {{plat::VK_UP}, 0, 0},
      {{plat::VK_END}, 24, 15},
      {{plat::VK_END, plat::VK_DOWN}, 24, 15},  // stays at the end
      {{plat::VK_END, plat::VK_HOME}, 0, 0},
      {{plat::VK_NEXT}, 9, 0},
      {{plat::VK_NEXT, plat::VK_NEXT}, 19, 10},
      {{plat::VK_END, plat::VK_PRIOR}, 14, 14},
      {{plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN,
        plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN},
       10, 1},
  };
  for (const auto& c : cases) {
    TBListBox list = ListOf(25);
    for (uint8_t key : c.keys) list.Key(key);
    EXPECT_EQ(list.Selection(), c.selection) << c.keys.size() << " keys, last " << int(c.keys.back());
    EXPECT_EQ(list.Top(), c.top);
  }
  TBListBox list = ListOf(25);
  EXPECT_FALSE(list.Key(plat::VK_LEFT));
  TBListBox empty = ListOf(0);
  EXPECT_FALSE(empty.Key(plat::VK_DOWN));
  EXPECT_EQ(empty.Selection(), TBListBox::kNoSelection);
}

TEST(ListBox, ClicksSelectRowsAndWorkTheScrollBar) {
  TBListBox list = ListOf(25);
  // The point is 53 pixels into the area, and 53 / 16 gives row 3.
  EXPECT_TRUE(list.Click(110, 51 + 3 * 16 + 5));  // the fourth row
  EXPECT_EQ(list.Selection(), 3);
  EXPECT_TRUE(list.TakeSelectionChanged());
  EXPECT_FALSE(list.TakeSelectionChanged());
  EXPECT_FALSE(list.Click(99, 60));  // outside

  const int bar_x = 100 + 120 - 1 - TBListBox::kBarWidth + 2;
  EXPECT_FALSE(list.Click(bar_x, 55));  // the up arrow at the top: nothing to scroll
  EXPECT_EQ(list.Top(), 0);
  list.Click(bar_x, 50 + 162 - 5);  // the down arrow
  EXPECT_EQ(list.Top(), 1);
  // At top 1 the thumb spans y 70 to 121 and the down arrow starts at 197, so y 192 is track below
  // the thumb and adds a page of 10.
  list.Click(bar_x, 50 + 162 - 20);  // the track below the thumb: a page
  EXPECT_EQ(list.Top(), 11);
  EXPECT_EQ(list.Selection(), 3);  // scrolling leaves the selection
  EXPECT_FALSE(list.TakeSelectionChanged());

  // Clicking below the last row of a short list selects nothing.
  TBListBox short_list = ListOf(2);
  // Would be row 5, but the list has two.
  EXPECT_FALSE(short_list.Click(110, 51 + 5 * 16));
  EXPECT_EQ(short_list.RowAt(110, 51 + 5), 0);
  EXPECT_EQ(short_list.RowAt(110, 51 + 5 * 16), -1);
  EXPECT_EQ(list.RowAt(bar_x, 60), -1) << "the scroll bar";
  EXPECT_EQ(short_list.Selection(), TBListBox::kNoSelection);
}

TEST(ListBox, TheThumbFollowsThePointerWhileHeld) {
  TBListBox list = ListOf(25);
  const int bar_x = 100 + 120 - 1 - TBListBox::kBarWidth + 2;
  const int track_top = 51 + TBListBox::kBarWidth, track_bottom = 50 + 162 - 1 - TBListBox::kBarWidth;
  // The thumb starts at the track's top, y 65, so it is held 2 pixels below its upper edge.
  EXPECT_FALSE(list.Click(bar_x, track_top + 2));  // on the thumb: nothing moves yet
  ASSERT_TRUE(list.Dragging());
  // The thumb's top would be 180 pixels along a travel of 80, which works out as row 34 and is
  // held at 15.
  EXPECT_TRUE(list.DragTo(track_bottom + 50));  // past the end
  EXPECT_EQ(list.Top(), 15);
  EXPECT_TRUE(list.DragTo(track_top - 50));
  EXPECT_EQ(list.Top(), 0);
  list.EndDrag();
  EXPECT_FALSE(list.DragTo(track_bottom));
  EXPECT_EQ(list.Top(), 0);
}

TEST(ListBox, TheWheelScrollsWithinTheRows) {
  TBListBox list = ListOf(25);
  EXPECT_TRUE(list.Wheel(-2));
  EXPECT_EQ(list.Top(), 6);
  // Ten notches of three rows would give 36; the last possible top is 15.
  EXPECT_TRUE(list.Wheel(-10));
  EXPECT_EQ(list.Top(), 15);
  EXPECT_TRUE(list.Wheel(1));
  EXPECT_EQ(list.Top(), 12);
  TBListBox few = ListOf(4);
  // Four rows fit without scrolling, so the top cannot leave 0.
  EXPECT_FALSE(few.Wheel(-1));
}

TEST(ListBox, RowsKeepTheirDataAndClearingDropsTheSelection) {
  TBListBox list = ListOf(5);
  EXPECT_EQ(list.Find("row 3"), 3);
  EXPECT_EQ(list.Find("row 9"), -1);
  EXPECT_EQ(list.Data(4), 1004);
  EXPECT_EQ(list.Text(7), "");
  // Out of range is clamped to the last row, not refused.
  list.Select(99);
  EXPECT_EQ(list.Selection(), 4);
  list.Clear();
  EXPECT_EQ(list.Selection(), TBListBox::kNoSelection);
  EXPECT_TRUE(list.TakeSelectionChanged());
}

TEST(ListBox, DrawingStaysInsideItsRectangle) {
  TBBuffer buffer(320, 240, true, 8);
  // A value none of the list's colours has, so a pixel drawn outside the rectangle stands out.
  buffer.Clear(7);
  TBListBox list = ListOf(25);
  list.Select(2);
  TBListBoxColors colors;
  colors.background = 1;
  colors.selected_background = 2;
  colors.frame = 3;
  colors.bar = 4;
  colors.thumb = 5;
  // Without a font the rows are drawn as bands without text, so the pixels read below depend on
  // the fills and outlines alone.
  list.Draw(buffer, nullptr, colors);
  const TBRect r = list.Rect();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      if (!r.Contains(x, y)) {
        ASSERT_EQ(*buffer.PixelAddress(x, y), 7) << x << "," << y;
      }
    }
  EXPECT_EQ(*buffer.PixelAddress(r.x, r.y), 3);                       // frame
  // Halfway down row 2: one pixel of frame, two rows of 16 and 8 more.
  EXPECT_EQ(*buffer.PixelAddress(r.x + 5, r.y + 1 + 2 * 16 + 8), 2);  // the selected row
  EXPECT_EQ(*buffer.PixelAddress(r.x + 5, r.y + 1 + 8), 1);           // another row
  // The bar's last column, just inside the list's frame, where the arrow box has its right edge.
  EXPECT_EQ(*buffer.PixelAddress(r.Right() - 2, r.y + 1 + 8), 3);     // the up arrow's frame
}

}  // namespace
