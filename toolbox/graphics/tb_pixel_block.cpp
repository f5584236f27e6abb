#include "toolbox/graphics/tb_pixel_block.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace {
// The longest output of one item: a back reference of 63 + 3 bytes.
constexpr size_t kLongestItem = 66;
// How far a fast copy may write past its end, in whole chunks of 16.
constexpr size_t kOverrun = 16;

// Copies length bytes from back bytes before out, so an overlapping copy repeats its pattern.
inline void CopyBack(uint8_t* out, size_t back, size_t length) {
  const uint8_t* from = out - back;
  if (back >= length) std::memcpy(out, from, length);
  else if (back == 1) std::memset(out, *from, length);
  else
    for (size_t k = 0; k < length; ++k) out[k] = from[k];
}

// As CopyBack, in whole chunks that may write up to kOverrun - 1 bytes past the end: a chunk
// never reads bytes it has still to write while it is no longer than the distance back.
template <size_t kChunk>
inline void CopyChunks(uint8_t* out, size_t back, size_t length) {
  const uint8_t* from = out - back;
  for (size_t k = 0; k < length; k += kChunk) std::memcpy(out + k, from + k, kChunk);
}

inline void CopyBackFast(uint8_t* out, size_t back, size_t length) {
  if (back >= 16) CopyChunks<16>(out, back, length);
  else if (back >= 8) CopyChunks<8>(out, back, length);
  else CopyBack(out, back, length);
}
}  // namespace

int TBDecodeCompressed(std::span<const uint8_t> data, std::span<uint8_t> out) {
  TBByteReader header(data);
  const uint8_t n = header.U8();
  uint32_t count = 0;
  if (n >= 2) count = uint32_t(header.U8()) << 24 | uint32_t(header.U8()) << 16;
  if (n >= 1) count |= uint32_t(header.U8()) << 8;
  count |= header.U8();
  if (header.Failed()) return -1;
  const size_t flagBytes = (size_t(count) + 7) / 8;
  if (flagBytes > header.Remaining()) return -1;
  const uint8_t* flags = data.data() + header.Position();
  const uint8_t* in = flags + flagBytes;
  const uint8_t* const inEnd = data.data() + data.size();
  uint8_t* const dst = out.data();
  const size_t room = out.size();

  size_t done = 0;
  uint32_t item = 0;
  // Whole flag bytes while their eight items surely fit both the input and the output, with
  // room for the fixed-size copies to write past their ends: no bounds checks but the
  // reference's own.
  while (count - item >= 8 && size_t(inEnd - in) >= 16 + 8 && room - done >= 8 * (kLongestItem + kOverrun)) {
    // Each clear bit from the top is a literal, so the literals before the next copy are one run.
    uint32_t bits = uint32_t(flags[item / 8]) << 24;
    item += 8;
    for (int left = 8; left > 0;) {
      const int literals = std::min(std::countl_zero(bits), left);
      std::memcpy(dst + done, in, 8);
      in += literals;
      done += size_t(literals);
      left -= literals;
      if (left == 0) break;
      bits <<= literals + 1;
      --left;
      const unsigned value = unsigned(in[0]) << 8 | in[1];
      in += 2;
      const size_t back = (value >> 6) + 1u;
      if (back > done) return -1;
      const size_t length = (value & 63) + 3u;
      CopyBackFast(dst + done, back, length);
      done += length;
    }
  }
  // The rest item by item, each checked.
  for (; item < count && done < room; ++item) {
    const bool copy = flags[item / 8] & (0x80 >> (item % 8));
    if (!copy) {
      if (in == inEnd) return -1;
      dst[done++] = *in++;
      continue;
    }
    if (inEnd - in < 2) return -1;
    const unsigned value = unsigned(in[0]) << 8 | in[1];
    in += 2;
    const size_t back = (value >> 6) + 1u;
    if (back > done) return -1;
    const size_t length = std::min<size_t>((value & 63) + 3u, room - done);
    CopyBack(dst + done, back, length);
    done += length;
  }
  return int(done);
}

namespace {
struct BlockHead {
  uint8_t method = 0;
  uint32_t stored = 0;
  std::optional<uint32_t> expanded;  // when the block says it
};

// The method and sizes at the reader's position; none for a refused method or cut-off sizes.
std::optional<BlockHead> ReadHead(TBByteReader& in, bool twoSizes) {
  BlockHead head;
  const uint8_t methodByte = in.U8();
  head.method = methodByte & 0x7F;
  if (in.Failed() || head.method > kTBBlockCompressed) return std::nullopt;
  head.stored = in.U32();
  if (twoSizes || (methodByte & kTBBlockTwoSizes)) {
    if (head.stored < 4) return std::nullopt;  // the stored size counts its own 4 bytes
    head.stored -= 4;
    head.expanded = in.U32();
  }
  if (in.Failed()) return std::nullopt;
  return head;
}
}  // namespace

size_t TBPixelBlockLength(std::span<const uint8_t> head, bool twoSizes) {
  TBByteReader in(head);
  const std::optional<BlockHead> h = ReadHead(in, twoSizes);
  return h ? in.Position() + h->stored : 0;
}

int TBReadPixelBlock(TBByteReader& in, bool twoSizes, std::span<uint8_t> out) {
  const std::optional<BlockHead> head = ReadHead(in, twoSizes);
  if (!head) return -1;
  const uint8_t method = head->method;
  const uint32_t stored = head->stored;
  uint32_t expanded = head->expanded.value_or(uint32_t(out.size()));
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
