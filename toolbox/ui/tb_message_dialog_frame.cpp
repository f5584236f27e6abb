/*
 * Draws a frame that fits a rectangle of varying size by laying the corner pictures down once and
 * tiling the edge pictures between them. DrawFrame gathers the pictures first, then paints the
 * fill, the edges through Repeat and lastly the corners. FillRect and Repeat change the buffer's
 * colour, fill flag or clip and put them back before returning.
 */
#include "toolbox/ui/tb_message_dialog_frame.h"

#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"

namespace {

// The order is that of the pictures in the table, since a value here is the offset added to first.
enum Piece { kTopLeft, kTop, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight };

void FillRect(TBBuffer& buffer, int fill, const TBRect& rect) {
  if (rect.Empty()) return;
  const TBColor color = buffer.SetColor(TBColor(fill));
  const uint32_t wasFilling = buffer.SetFlags(kTBFill);
  buffer.DrawRect(rect);
  // A caller that already had filling switched on keeps it.
  if (!wasFilling) buffer.ClearFlags(kTBFill);
  buffer.SetColor(color);
}

// The picture repeated from (x, y) in steps of its size toward the far end, cut at the area.
void Repeat(TBBuffer& buffer, const TBBitmap& piece, const TBRect& area, bool horizontal) {
  // A piece of size 0 would never advance the loops below.
  if (area.Empty() || (horizontal ? piece.width : piece.height) <= 0) return;
  TBRect clip = TBIntersect(buffer.GetClipRect(), area);
  if (clip.Empty()) return;
  const TBRect saved = buffer.GetClipRect();
  buffer.SetClipRect(clip.x, clip.y, clip.w, clip.h);
  if (horizontal) {
    // With pieces 32 wide and an area 100 wide from 0, this draws at 0, 32, 64 and 96, and the
    // clip cuts the last at 100. The 64-bit counter cannot overflow when stepping past the end.
    for (int64_t x = area.x; x < area.Right(); x += piece.width) buffer.Draw(&piece, int32_t(x), area.y, 0);
  } else {
    for (int64_t y = area.y; y < area.Bottom(); y += piece.height) buffer.Draw(&piece, area.x, int32_t(y), 0);
  }
  buffer.SetClipRect(saved.x, saved.y, saved.w, saved.h);
}

}  // namespace

void DrawFrame(TBBuffer* buffer, TBBitmapTable* table, int first, int fill, const TBRect& rect) {
  if (!buffer || TBIntersect(rect, buffer->GetClipRect()).Empty()) return;
  const TBBitmap* p[8] = {};
  bool complete = table != nullptr && first >= 0;
  // One missing picture ends the search and leaves just the plain fill.
  for (int i = 0; complete && i < 8; ++i) {
    p[i] = table->GetBitmap(first + i);
    complete = p[i] != nullptr;
  }
  if (!complete) {
    if (fill != -1) FillRect(*buffer, fill, rect);
    return;
  }
  const int32_t left = p[kTopLeft]->width, top = p[kTopLeft]->height;
  const int32_t right = p[kBottomRight]->width, bottom = p[kBottomRight]->height;
  if (fill != -1) FillRect(*buffer, fill, {rect.x + left, rect.y + top, rect.w - left - right, rect.h - top - bottom});

  // Edges stop at the size of their own neighbouring corners, so the corner pictures may differ in
  // size.
  const int32_t topEnd = rect.Right() - p[kTopRight]->width;
  const int32_t bottomEnd = rect.Right() - p[kBottomRight]->width;
  const int32_t leftEnd = rect.Bottom() - p[kBottomLeft]->height;
  const int32_t rightEnd = rect.Bottom() - p[kBottomRight]->height;
  Repeat(*buffer, *p[kTop], {rect.x + left, rect.y, topEnd - rect.x - left, p[kTop]->height}, true);
  Repeat(*buffer, *p[kBottom],
         {rect.x + p[kBottomLeft]->width, rect.Bottom() - p[kBottom]->height,
          bottomEnd - rect.x - p[kBottomLeft]->width, p[kBottom]->height},
         true);
  Repeat(*buffer, *p[kLeft], {rect.x, rect.y + top, p[kLeft]->width, leftEnd - rect.y - top}, false);
  Repeat(*buffer, *p[kRight],
         {rect.Right() - p[kRight]->width, rect.y + p[kTopRight]->height, p[kRight]->width,
          rightEnd - rect.y - p[kTopRight]->height},
         false);

  buffer->Draw(p[kTopLeft], rect.x, rect.y, 0);
  buffer->Draw(p[kTopRight], topEnd, rect.y, 0);
  buffer->Draw(p[kBottomLeft], rect.x, leftEnd, 0);
  buffer->Draw(p[kBottomRight], bottomEnd, rightEnd, 0);
}
