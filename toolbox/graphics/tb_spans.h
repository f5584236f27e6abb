// Rasterising lines and ellipses into runs of pixels, one row at a time, clipped to a box.
#pragma once

#include <vector>

#include "toolbox/core/tb_types.h"
#include "toolbox/graphics/tb_kernels.h"

// The line from a to b, both end points included, cut to the clip (which must lie inside the
// image): exactly one run per row from the upper to the lower end, the runs meeting end to
// start. Appends to spans; false when nothing of the line is inside the clip.
bool TBLineSpans(TBPoint a, TBPoint b, const TBRect& clip, std::vector<TBSpan>& spans);

// The ellipse in the box cx - rx .. cx + rx - 1, cy - ry .. cy + ry - 1, filled or as its
// outline, cut to the clip. Appends to spans.
void TBEllipseSpans(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool fill, const TBRect& clip,
                    std::vector<TBSpan>& spans);

// The one table of runs every line and ellipse is rasterised into, emptied before each use;
// it keeps its room, so drawing does not allocate once it has grown.
std::vector<TBSpan>& TBSpanTable();
