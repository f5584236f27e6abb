// A filled rectangle in one colour, for controls the game draws itself; the buffer's colour and
// fill flag are as they were afterwards.
#pragma once

#include "toolbox/core/tb_types.h"

class TBBuffer;

void TBFillRect(TBBuffer& buffer, TBColor color, const TBRect& rect);
