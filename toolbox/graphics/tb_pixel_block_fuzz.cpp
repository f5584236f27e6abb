// Pixel blocks and the compressed data in them, into outputs of every size up to 64 KiB.
// fuzz seeds: TBB
#include <vector>

#include "toolbox/graphics/tb_pixel_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t room = size_t(data[0]) << 8 | data[1];
  const bool twoSizes = data[2] & 1;
  const std::span<const uint8_t> rest(data + 3, size - 3);
  std::vector<uint8_t> out(room);
  const int delivered = TBDecodeCompressed(rest, out);
  if (delivered > int(room)) __builtin_trap();
  TBByteReader in(rest);
  if (TBReadPixelBlock(in, twoSizes, out) > int(room)) __builtin_trap();
  TBPixelBlockLength(rest, twoSizes);
  return 0;
}
