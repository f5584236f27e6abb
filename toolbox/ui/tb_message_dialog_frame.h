// Frames drawn from eight pictures of a bitmap table: corners and repeated edges around a
// rectangle, the inside optionally filled.
#pragma once

#include "toolbox/core/tb_types.h"

class TBBitmapTable;
class TBBuffer;

// Pictures first .. first + 7 of the table, in order: top-left corner, top edge, top-right
// corner, left edge, right edge, bottom-left corner, bottom edge, bottom-right corner. A fill
// other than -1 fills the inside (the rect less the corners' sizes) with that palette index;
// without a table or its pictures the fill covers the whole rect. Nothing is drawn when the rect
// lies wholly outside the buffer's clip.
void DrawFrame(TBBuffer* buffer, TBBitmapTable* table, int first, int fill, const TBRect& rect);
