// One picture: rows of palette indices (1 byte per pixel) or 5-5-5 colours (2 bytes per pixel),
// top row first, each row padded to a multiple of 4 bytes. The pixels belong to whoever made
// the record (a bitmap table, or a buffer handing out a view of its image).
#pragma once

#include <cstdint>

struct TBBitmap {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;
  int32_t stride = 0;
  uint8_t* pixels = nullptr;
  // The 5-5-5 colour of each index of an 8-bit picture (512-byte aligned); none if absent.
  const uint16_t* remap = nullptr;
};

// Bytes per row: the row padded to a multiple of 4 bytes.
constexpr int32_t TBStride(int32_t width, int32_t bytesPerPixel) {
  return (width * bytesPerPixel + 3) & ~3;
}
