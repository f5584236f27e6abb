// The fishing view's transforms between view coordinates (0..839 across the view picture) and
// world coordinates, for a view origin and rotation r (0, 4, 8, 12).
#pragma once

#include "toolbox/core/tb_types.h"

// Turn by r, add the rotation offset (r = 4: +420 both; 8: +839 on y; 12: -420 on x, +420 on y),
// add the origin.
TBPoint ViewToWorld(TBPoint view, TBPoint origin, int r);
// The exact inverse.
TBPoint WorldToView(TBPoint world, TBPoint origin, int r);
