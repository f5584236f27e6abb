// The fishing line drawn every frame: from the rod tip through the 64 points of a fitted line
// shape frame, into the current buffer.
#pragma once

#include <cstdint>

#include "fishing/line_shape.h"
#include "toolbox/core/tb_types.h"

class TBBuffer;

constexpr TBColor kLineColor = 90;  // the gear range's line colour

// Draws frame `frame` of the fitted shape with the rod tip at view pixel tip, moved by -offset
// (the view's visible corner) into the target buffer.
void DrawFishingLine(TBBuffer& target, const LineShape& shape, int frame, TBPoint tip, TBPoint offset);

// The line the reel or a fish holds: from the rod tip to end (view pixels), moved by -offset,
// bowing down the view by a share of its slack (straight when stretched).
void DrawFishingLineTo(TBBuffer& target, TBPoint tip, TBPoint end, int slack, TBPoint offset);
