/*
 * Decodes an uncompressed Windows bitmap held in memory into rows stored top first. Header fields
 * are read in file order and checked together afterwards, then come the color table and the
 * pixels, which are expected directly behind it. The result is built in a local picture and moved
 * to the caller at the very end, so a refusal at any step leaves out untouched.
 */
#include "toolbox/graphics/tb_bmp_reader.h"

#include <cstring>

#include "toolbox/graphics/tb_bitmap.h"
#include "toolbox/graphics/tb_byte_reader.h"

namespace {
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
constexpr int kLargestSide = 32767;
}  // namespace

bool TBReadBmp(std::span<const uint8_t> bytes, TBBmpPicture& out) {
  TBByteReader in(bytes);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') in.Seek(14);
  const uint32_t headerSize = in.U32();
  int64_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  uint32_t compression = 0, colorsUsed = 0;
  if (headerSize == kCoreHeader) {
    width = in.U16();
    height = in.U16();
    planes = in.U16();
    bits = in.U16();
  } else if (headerSize >= kInfoHeader) {
    // The sign matters for the height. Held in 64 bits, even -2147483648 can be negated below and
    // is then refused as too large.
    width = int32_t(in.U32());
    height = int32_t(in.U32());
    planes = in.U16();
    bits = in.U16();
    compression = in.U32();
    in.Skip(12);  // image size, resolution
    colorsUsed = in.U32();
    // Longer headers are skipped to their end: a size of 124 skips 4 + 84 bytes.
    in.Skip(4 + (headerSize - kInfoHeader));
  } else {
    return false;
  }
  // Rows are stored bottom up unless the height is negative.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (in.Failed() || planes != 1 || (bits != 8 && bits != 16 && bits != 24) || compression != 0 || width <= 0 ||
      height <= 0 || width > kLargestSide || height > kLargestSide)
    return false;

  TBBmpPicture pic;
  pic.width = int(width);
  pic.height = int(height);
  pic.bytesPerPixel = bits == 8 ? 1 : 2;
  if (bits == 8) {
    // A count of 0 stands for a full table. With fewer than 256 colors the remaining entries stay
    // zero.
    const uint32_t colors = colorsUsed == 0 || colorsUsed > 256 ? 256 : colorsUsed;
    const int entrySize = headerSize == kCoreHeader ? 3 : 4;
    TBPaletteEntry entries[256] = {};
    for (uint32_t i = 0; i < colors; ++i) {
      entries[i].blue = in.U8();
      entries[i].green = in.U8();
      entries[i].red = in.U8();
      if (entrySize == 4) in.U8();
    }
    pic.palette = std::make_unique<TBPalette>(entries, 0, 256);
  }
  const size_t stride = size_t(TBStride(pic.width, pic.bytesPerPixel));
  // File rows are padded to 4 bytes and can differ from stride: 3 pixels of 24 bits take 12 bytes
  // here but 8 in the result.
  const size_t fileRow = (size_t(pic.width) * (bits / 8) + 3) & ~size_t(3);
  // The rows must all be there before room is made for them: the sides alone could ask for
  // gigabytes.
  if (in.Failed() || in.Remaining() / fileRow < size_t(pic.height)) return false;
  pic.pixels.assign(stride * size_t(pic.height), 0);
  for (int r = 0; r < pic.height; ++r) {
    uint8_t* row = pic.pixels.data() + stride * size_t(topDown ? r : pic.height - 1 - r);
    const std::span<const uint8_t> data = in.Bytes(fileRow);
    if (in.Failed()) return false;
    if (bits != 24) {
      // Just the pixels are copied, so the padding keeps its zeros whatever the file holds there.
      std::memcpy(row, data.data(), size_t(pic.width) * pic.bytesPerPixel);
      continue;
    }
    for (int x = 0; x < pic.width; ++x) {
      const uint8_t* p = data.data() + 3 * x;
      // The file stores blue, green, red, hence the reversed indexes.
      const uint16_t c = TBRemapColor(p[2], p[1], p[0]);
      row[2 * x] = uint8_t(c);
      row[2 * x + 1] = uint8_t(c >> 8);
    }
  }
  out = std::move(pic);
  return true;
}
