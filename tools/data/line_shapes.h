// The line shapes of the casts and the mend, computed: a loop that unrolls along the throw (the
// first three land straight, the last three pile up in waves, as a weak throw lays a fly line
// down), and a mend that lifts the line's near half into a half circle to the left.
#pragma once

#include "fishing/line_shape.h"

// Variant 0..5 ("CAST1.CST" .. "CAST6.CST"), along +x from the rod tip.
LineShape MakeCastShape(int variant);
// "MENDLFT.CST": the line along +x becoming a half circle bulge to -y.
LineShape MakeMendShape();
