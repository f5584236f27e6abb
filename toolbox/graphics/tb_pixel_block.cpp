#include "toolbox/graphics/tb_pixel_block.h"

#include <algorithm>
#include <cstring>

int TBDecodeCompressed(std::span<const uint8_t> data, std::span<uint8_t> out) {
  TBByteReader in(data);
  const uint8_t n = in.U8();
  uint32_t count = 0;
  if (n >= 2) count = uint32_t(in.U8()) << 24 | uint32_t(in.U8()) << 16;
  if (n >= 1) count |= uint32_t(in.U8()) << 8;
  count |= in.U8();
  if (in.Failed()) return -1;
  const size_t flagBytes = (size_t(count) + 7) / 8;
  const std::span<const uint8_t> flags = in.Bytes(flagBytes);
  if (in.Failed()) return -1;

  size_t done = 0;
  for (uint32_t item = 0; item < count && done < out.size(); ++item) {
    const bool copy = flags[item / 8] & (0x80 >> (item % 8));
    if (!copy) {
      const uint8_t literal = in.U8();
      if (in.Failed()) return -1;
      out[done++] = literal;
      continue;
    }
    const uint16_t v = uint16_t(in.U8() << 8);
    const uint16_t value = uint16_t(v | in.U8());
    if (in.Failed()) return -1;
    const size_t back = (value >> 6) + 1u;
    if (back > done) return -1;
    const size_t length = std::min<size_t>((value & 63) + 3u, out.size() - done);
    // One byte at a time, so an overlapping copy repeats its pattern.
    for (size_t k = 0; k < length; ++k, ++done) out[done] = out[done - back];
  }
  return int(done);
}

int TBReadPixelBlock(TBByteReader& in, bool twoSizes, std::span<uint8_t> out) {
  const uint8_t methodByte = in.U8();
  const uint8_t method = methodByte & 0x7F;
  if (in.Failed() || method > kTBBlockCompressed) return -1;
  uint32_t stored = in.U32();
  uint32_t expanded = uint32_t(out.size());
  if (twoSizes || (methodByte & kTBBlockTwoSizes)) {
    if (stored < 4) return -1;  // the stored size counts its own 4 bytes
    stored -= 4;
    expanded = in.U32();
  }
  if (in.Failed()) return -1;
  expanded = std::min<uint32_t>(expanded, uint32_t(out.size()));
  if (stored == 0 || expanded == 0) return -1;
  const std::span<const uint8_t> data = in.Bytes(stored);
  if (in.Failed()) return -1;
  const std::span<uint8_t> target = out.first(expanded);
  switch (method) {
    case kTBBlockStored: {
      const size_t n = std::min<size_t>(stored, expanded);
      std::memcpy(target.data(), data.data(), n);
      return int(n);
    }
    case kTBBlockCompressed:
      return TBDecodeCompressed(data, target);
    default:
      return -1;  // methods 1 and 2 are not decoded
  }
}
