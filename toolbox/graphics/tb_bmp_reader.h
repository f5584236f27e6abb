// Windows bitmap files, the fallback of bitmap tables: uncompressed pictures of 8, 16 or 24
// bits with one plane, with or without the file header. 24-bit pictures become 5-5-5 ones.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "toolbox/graphics/tb_palette.h"

struct TBBmpPicture {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;
  std::vector<uint8_t> pixels;        // height rows of TBStride(width, bytesPerPixel), top first
  std::unique_ptr<TBPalette> palette;  // 8-bit pictures
};

// False (and nothing in out) for a file of another kind or one that ends early.
bool TBReadBmp(std::span<const uint8_t> bytes, TBBmpPicture& out);
