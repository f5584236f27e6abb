/*
 * Keeps a list of rows with one selection and a scroll position, and turns clicks, drags, wheel
 * notches and keys into changes of those two. Scrolling goes through ScrollTo, which keeps the top
 * row in range, and selecting goes through Select, which also scrolls the row into view and raises
 * the changed flag. ListArea and ThumbRect supply the geometry for both drawing and hit testing,
 * so what is drawn and what reacts to the pointer stay in step.
 */
#include "toolbox/ui/tb_list_box.h"

#include <algorithm>

#include "platform/messages.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_fill.h"
#include "toolbox/graphics/tb_font.h"

namespace {

constexpr int kFrame = 1;     // the frame's width
constexpr int kTextInset = 4;  // text from the row's left edge
constexpr int kMinThumb = 8;

// Right and Bottom lie one past the rectangle, hence the - 1 for the far edges.
void Outline(TBBuffer& buffer, TBColor color, const TBRect& r) {
  TBFillRect(buffer, color, {r.x, r.y, r.w, 1});
  TBFillRect(buffer, color, {r.x, r.Bottom() - 1, r.w, 1});
  TBFillRect(buffer, color, {r.x, r.y, 1, r.h});
  TBFillRect(buffer, color, {r.Right() - 1, r.y, 1, r.h});
}

// A small triangle pointing up or down, centred in the square.
void Arrow(TBBuffer& buffer, TBColor color, const TBRect& square, bool up) {
  const int cx = square.x + square.w / 2, cy = square.y + square.h / 2;
  for (int i = 0; i < 4; ++i) {
    // Both directions cover the lines cy - 2 to cy + 1; the widths run 1, 3, 5, 7 away from the
    // tip, so down simply starts from the bottom line.
    const int y = up ? cy - 2 + i : cy + 1 - i;
    TBFillRect(buffer, color, {cx - i, y, 2 * i + 1, 1});
  }
}

// Text returns a reference, so an out-of-range row needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

void TBListBox::Clear() {
  rows_.clear();
  top_ = 0;
  drag_offset_ = kNotDragging;
  // Has to come before the selection is reset; clearing a list without a selection reports no
  // change.
  if (selection_ != kNoSelection) changed_ = true;
  selection_ = kNoSelection;
}

int TBListBox::Add(std::string text, intptr_t data) {
  rows_.push_back({std::move(text), data});
  return Count() - 1;
}

int TBListBox::Find(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (rows_[size_t(i)].text == text) return i;
  }
  return -1;
}

// The reference points into the row storage, so it must not be kept across Add or Clear.
const std::string& TBListBox::Text(int row) const {
  return row >= 0 && row < Count() ? rows_[size_t(row)].text : EmptyText();
}

intptr_t TBListBox::Data(int row) const { return row >= 0 && row < Count() ? rows_[size_t(row)].data : 0; }

// Counts whole rows, and at least one even in a rectangle too low for it, so that a page is never
// zero rows.
int TBListBox::VisibleRows() const { return std::max(1, (rect_.h - 2 * kFrame) / row_height_); }

// With 25 rows and 10 visible the top runs from 0 to 15; when everything fits it is held at 0.
void TBListBox::ScrollTo(int top) { top_ = std::clamp(top, 0, std::max(0, Count() - VisibleRows())); }

void TBListBox::Select(int row) {
  // The empty list is handled first because clamp needs an upper bound no lower than 0. Only -1
  // clears the selection; a row such as -5 becomes 0.
  const int wanted = Count() == 0 || row == kNoSelection ? kNoSelection : std::clamp(row, 0, Count() - 1);
  if (wanted != selection_) changed_ = true;
  selection_ = wanted;
  if (selection_ == kNoSelection) return;
  // Scrolls no further than needed: row 24 with 10 visible gives top 15. This also runs when the
  // selection stays the same, bringing a row that was scrolled away back into view.
  if (selection_ < top_) ScrollTo(selection_);
  if (selection_ >= top_ + VisibleRows()) ScrollTo(selection_ - VisibleRows() + 1);
}

bool TBListBox::TakeSelectionChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

TBRect TBListBox::ListArea() const {
  TBRect area{rect_.x + kFrame, rect_.y + kFrame, rect_.w - 2 * kFrame, rect_.h - 2 * kFrame};
  // Whether there is a bar depends on the height alone, so narrowing the area here cannot change
  // the answer.
  if (HasBar()) area.w -= kBarWidth;
  return area;
}

TBRect TBListBox::ThumbRect() const {
  const TBRect area = ListArea();
  const int track_top = area.y + kBarWidth, track = area.h - 2 * kBarWidth;
  const int rows = Count(), shown = VisibleRows();
  // For an area 160 high with 10 of 25 rows shown, the track is 160 - 28 = 132 and the thumb 132 *
  // 10 / 25 = 52. That leaves 80 pixels of travel for 15 scroll steps, so top 15 puts the thumb
  // exactly at the track's end.
  const int size = std::clamp(track * shown / std::max(rows, 1), kMinThumb, std::max(track, kMinThumb));
  const int travel = std::max(track - size, 0), range = std::max(rows - shown, 1);
  return {area.Right(), track_top + travel * top_ / range, kBarWidth, size};
}

int TBListBox::RowAt(int x, int y) const {
  const TBRect area = ListArea();
  if (!area.Contains(x, y)) return -1;
  const int row = top_ + (y - area.y) / row_height_;
  return row < Count() ? row : -1;
}

// Taking hold of the thumb returns false, since nothing has moved yet; the owner learns of it from
// Dragging.
bool TBListBox::Click(int x, int y) {
  if (!rect_.Contains(x, y)) return false;
  const TBRect area = ListArea();
  const int before_top = top_, before_selection = selection_;
  if (const int row = RowAt(x, y); row >= 0) {
    Select(row);
  } else if (HasBar() && x >= area.Right()) {
    // The arrows are tested first, then the track on either side of the thumb, so what remains is
    // the thumb itself. The offset stored there is at least 0 and cannot be mistaken for
    // kNotDragging.
    const TBRect thumb = ThumbRect();
    if (y < area.y + kBarWidth) ScrollTo(top_ - 1);
    else if (y >= area.Bottom() - kBarWidth) ScrollTo(top_ + 1);
    else if (y < thumb.y) ScrollTo(top_ - VisibleRows());
    else if (y >= thumb.Bottom()) ScrollTo(top_ + VisibleRows());
    else drag_offset_ = y - thumb.y;
  }
  return top_ != before_top || selection_ != before_selection;
}

bool TBListBox::DragTo(int y) {
  if (!Dragging() || !HasBar()) return false;
  const TBRect area = ListArea(), thumb = ThumbRect();
  const int travel = area.h - 2 * kBarWidth - thumb.h;
  if (travel <= 0) return false;
  const int range = Count() - VisibleRows();
  // The inverse of ThumbRect: where the thumb's top would lie in the track, with the grab point
  // taken off. With 80 pixels of travel and a range of 15, 40 along gives (600 + 40) / 80 = row 8.
  // Positions past either end are left to ScrollTo.
  const int along = y - drag_offset_ - (area.y + kBarWidth);
  const int before = top_;
  // The nearest row to where the thumb was put.
  ScrollTo((along * range + travel / 2) / travel);
  return top_ != before;
}

bool TBListBox::Wheel(int notches) {
  const int before = top_;
  ScrollTo(top_ - notches * kWheelRows);
  return top_ != before;
}

bool TBListBox::Key(uint8_t key) {
  if (Count() == 0) return false;
  const int page = VisibleRows();
  // Without a selection, counting from -1 makes Down land on row 0; Page Down has its own case, so
  // that it lands on the last row of the first page.
  const int from = selection_ == kNoSelection ? -1 : selection_;
  int to;
  switch (key) {
    case plat::VK_UP: to = from < 0 ? 0 : from - 1; break;
    case plat::VK_DOWN: to = from + 1; break;
    case plat::VK_HOME: to = 0; break;
    case plat::VK_END: to = Count() - 1; break;
    case plat::VK_PRIOR: to = from - page; break;
    case plat::VK_NEXT: to = from < 0 ? page - 1 : from + page; break;
    default: return false;
  }
  const int before_top = top_, before_selection = selection_;
  // The clamp is needed before Select: Up from row 0 gives -1, which Select would take as a
  // request to clear the selection.
  Select(std::clamp(to, 0, Count() - 1));
  return top_ != before_top || selection_ != before_selection;
}

void TBListBox::Draw(TBBuffer& buffer, const TBFont* font, const TBListBoxColors& colors) const {
  if (rect_.Empty()) return;
  const TBRect saved_clip = buffer.GetClipRect();
  const TBRect clip = TBIntersect(saved_clip, rect_);
  if (clip.Empty()) return;
  buffer.SetClipRect(clip.x, clip.y, clip.w, clip.h);
  // Set for the sake of the returned value, the buffer's former colour, which is put back at the
  // end along with the clip.
  const TBColor saved_color = buffer.SetColor(colors.background);

  Outline(buffer, focused_ ? colors.focus : colors.frame, rect_);
  const TBRect area = ListArea();
  TBFillRect(buffer, colors.background, area);
  const int text_height = font ? font->MaxHeight() : 0;
  const int shown = std::min(VisibleRows(), Count() - top_);
  for (int i = 0; i < shown; ++i) {
    const int row = top_ + i;
    const TBRect band{area.x, area.y + i * row_height_, area.w, row_height_};
    const bool selected = row == selection_;
    if (selected) TBFillRect(buffer, colors.selected_background, band);
    if (!font) continue;
    // Keeps a long text out of the scroll bar and a tall font out of the neighbouring rows. The
    // list's own clip returns after each row, or the next band would be cut off.
    const TBRect row_clip = TBIntersect(clip, band);
    buffer.SetClipRect(row_clip.x, row_clip.y, row_clip.w, row_clip.h);
    buffer.SetColor(selected ? colors.selected_text : colors.text);
    font->Draw(&buffer, rows_[size_t(row)].text.c_str(), band.x + kTextInset, band.y + (row_height_ - text_height) / 2);
    buffer.SetClipRect(clip.x, clip.y, clip.w, clip.h);
  }

  if (HasBar()) {
    const TBRect bar{area.Right(), area.y, kBarWidth, area.h};
    TBFillRect(buffer, colors.bar, bar);
    const TBRect up{bar.x, bar.y, kBarWidth, kBarWidth}, down{bar.x, bar.Bottom() - kBarWidth, kBarWidth, kBarWidth};
    Outline(buffer, colors.frame, up);
    Outline(buffer, colors.frame, down);
    Arrow(buffer, colors.thumb, up, true);
    Arrow(buffer, colors.thumb, down, false);
    const TBRect thumb = ThumbRect();
    TBFillRect(buffer, colors.thumb, {thumb.x + 2, thumb.y + 1, thumb.w - 4, thumb.h - 2});
  }
  buffer.SetColor(saved_color);
  buffer.SetClipRect(saved_clip.x, saved_clip.y, saved_clip.w, saved_clip.h);
  buffer.AddDirtyRect(rect_.x, rect_.y, rect_.w, rect_.h, true);
}
