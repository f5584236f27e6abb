// A list of text rows drawn into a buffer: a frame, the visible rows with the selected one
// highlighted, and a vertical scroll bar (arrows, track, thumb) when the rows do not fit. It
// takes clicks, the wheel and the list keys (arrows, Home, End, Page Up, Page Down); the owner
// feeds it the input and says which colours of its palette to use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/core/tb_types.h"

class TBBuffer;
class TBFont;

struct TBListBoxColors {
  TBColor background = 0;
  TBColor text = 0;
  TBColor selected_background = 0;
  TBColor selected_text = 0;
  TBColor frame = 0;
  TBColor bar = 0;    // the scroll bar's track
  TBColor thumb = 0;  // the thumb and the arrows
  TBColor focus = 0;  // the frame while the list has the keyboard
};

class TBListBox {
 public:
  static constexpr int kNoSelection = -1;
  static constexpr int kWheelRows = 3;
  static constexpr int kBarWidth = 14;

  void SetRect(const TBRect& rect) { rect_ = rect; }
  const TBRect& Rect() const { return rect_; }
  // Row height in pixels (at least 1).
  void SetRowHeight(int height) { row_height_ = height > 0 ? height : 1; }

  void Clear();
  // Adds a row at the end; its index.
  int Add(std::string text, intptr_t data = 0);
  // The first row with exactly this text, or -1.
  int Find(const std::string& text) const;
  int Count() const { return int(rows_.size()); }
  const std::string& Text(int row) const;
  intptr_t Data(int row) const;

  int Selection() const { return selection_; }
  // Selects the row (kNoSelection clears) and scrolls it into view; out of range is clamped.
  void Select(int row);
  int Top() const { return top_; }
  void ScrollTo(int top);
  int VisibleRows() const;
  // The row shown at the point, -1 when there is none (the bar, the frame, below the last row).
  int RowAt(int x, int y) const;

  // Each returns true when it changed the list (selection or scroll). A click at a row selects
  // it; on the bar an arrow scrolls a row, the track a page, and the thumb is taken hold of.
  bool Click(int x, int y);
  // While the button stays down after a click on the thumb: the thumb follows the pointer.
  bool DragTo(int y);
  void EndDrag() { drag_offset_ = kNotDragging; }
  bool Dragging() const { return drag_offset_ != kNotDragging; }
  bool Wheel(int notches);  // positive: up
  // Up, Down, Home, End, Page Up, Page Down (virtual keys); false for any other key.
  bool Key(uint8_t virtual_key);

  // The selection changed since the last call.
  bool TakeSelectionChanged();

  void SetFocused(bool focused) { focused_ = focused; }
  bool Focused() const { return focused_; }

  // Draws the whole list within its rectangle and marks it dirty.
  void Draw(TBBuffer& buffer, const TBFont* font, const TBListBoxColors& colors) const;

 private:
  struct Row {
    std::string text;
    intptr_t data;
  };
  bool HasBar() const { return Count() > VisibleRows(); }
  TBRect ListArea() const;  // inside the frame, without the bar
  TBRect ThumbRect() const;

  TBRect rect_{};
  int row_height_ = 16;
  std::vector<Row> rows_;
  int selection_ = kNoSelection;
  int top_ = 0;
  bool changed_ = false;
  bool focused_ = false;
  static constexpr int kNotDragging = -1;
  int drag_offset_ = kNotDragging;  // the pointer's distance below the thumb's top
};
