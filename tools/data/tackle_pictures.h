// The lure and fly pictures of the tackle tables, for pictures that show them elsewhere.
#pragma once

#include <string_view>

#include "tools/data/bitmap_writer.h"

// The picture of a lure or fly by its category, type and pattern name, in the game palette.
BitmapPicture TacklePicture(int category, int type, std::string_view pattern);
