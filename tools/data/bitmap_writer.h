// Writers of the picture files the game reads: bitmap tables (TBB, version 1001, pixel blocks
// compressed with back references where that is smaller) and Windows bitmaps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_palette.h"

// A picture the writers own: rows of TBStride(width, bytesPerPixel) bytes, top row first.
struct BitmapPicture {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 1;
  std::vector<uint8_t> pixels;

  BitmapPicture() = default;
  BitmapPicture(int w, int h, int bpp) : width(w), height(h), bytesPerPixel(bpp), pixels(size_t(Stride()) * h) {}
  int Stride() const { return TBStride(width, bytesPerPixel); }
  uint8_t* Row(int y) { return pixels.data() + size_t(y) * Stride(); }
  const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * Stride(); }
  // A view for the drawing code (read only in spirit: the buffer never writes its source).
  TBBitmap View() const;
};

// Compressed pixel data (method 3) that TBDecodeCompressed turns back into the bytes.
std::string EncodeCompressed(std::span<const uint8_t> bytes);

// A table of pictures of one depth; 8-bit tables carry the palette (required for them).
// False when the pictures do not share a depth or one is empty or too large for the format.
bool WriteTbb(std::span<const BitmapPicture> pictures, const TBPalette* palette, std::string& file);

// One picture as an uncompressed bottom-up BMP file: 8 bits with the palette, or 16 bits 5-5-5.
bool WriteBmp(const BitmapPicture& picture, const TBPalette* palette, std::string& file);
