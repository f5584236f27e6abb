/*
 * Fills a rectangle by lending the buffer a colour and the fill flag around one DrawRect; an empty
 * rectangle changes nothing.
 */
#include "toolbox/graphics/tb_fill.h"

#include "toolbox/graphics/tb_buffer.h"

void TBFillRect(TBBuffer& buffer, TBColor color, const TBRect& rect) {
  if (rect.Empty()) return;
  const TBColor previous = buffer.SetColor(color);
  const uint32_t was_filling = buffer.SetFlags(kTBFill);
  buffer.DrawRect(rect);
  if (!was_filling) buffer.ClearFlags(kTBFill);
  buffer.SetColor(previous);
}
