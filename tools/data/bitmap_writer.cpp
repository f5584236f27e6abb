/*
 * Builds TBB tables and BMP files in memory as byte strings. WriteTbb checks its pictures, turns
 * each into a record with whichever of the stored and the EncodeCompressed form is smaller, and
 * then writes the chunks, since the offsets in the first chunk need the record sizes. WriteBmp
 * writes one picture with its rows reversed. Both return false without touching the output string
 * when the input does not fit the format.
 */
#include "tools/data/bitmap_writer.h"

#include <algorithm>
#include <array>

#include "tools/data/bitmap_bytes.h"

namespace {
// A back reference takes two bytes, so three is the shortest copy that saves anything.
constexpr int kMinCopy = 3;
// Length minus 3 is stored in six bits: 3 + 63 = 66.
constexpr int kMaxCopy = 66;
// Distance minus 1 is stored in the other ten bits.
constexpr int kMaxBack = 1024;
constexpr int kHashBits = 14;
// Limits the candidates tried at each position; a higher value costs time and can only find longer
// copies.
constexpr int kChainDepth = 48;
constexpr int kLargestSide = 32767;

// Different triples may share a hash; that is harmless, as the encoder compares the bytes
// themselves.
uint32_t Hash3(const uint8_t* p) { return ((uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) * 2654435761u) >> (32 - kHashBits); }

// The size counts the content only, without these 8 bytes.
void ChunkHeader(ByteWriter& out, const char* tag, size_t size) {
  out.Tag(tag);
  out.U32(uint32_t(size));
}
}  // namespace

TBBitmap BitmapPicture::View() const {
  TBBitmap b;
  b.width = width;
  b.height = height;
  b.bytesPerPixel = bytesPerPixel;
  b.stride = Stride();
  // The view borrows the pixels, so it is valid only while the picture lives and its vector is not
  // resized.
  b.pixels = const_cast<uint8_t*>(pixels.data());
  return b;
}

// Greedy search: at each position the longest earlier match becomes a copy, otherwise one literal
// is stored. Empty input gives two zero bytes.
std::string EncodeCompressed(std::span<const uint8_t> in) {
  // Items first, then the header that needs their count.
  struct Item {
    bool copy;
    uint16_t value;  // the literal byte, or the back reference
  };
  std::vector<Item> items;
  // head holds the newest position for each hash and previous links to the one before it; -1 ends
  // a chain.
  std::vector<int32_t> head(size_t(1) << kHashBits, -1);
  std::vector<int32_t> previous(in.size(), -1);
  const size_t n = in.size();
  auto remember = [&](size_t at) {
    if (at + kMinCopy > n) return;
    const uint32_t h = Hash3(&in[at]);
    previous[at] = head[h];
    head[h] = int32_t(at);
  };
  for (size_t at = 0; at < n;) {
    int bestLength = 0;
    size_t bestBack = 0;
    if (at + kMinCopy <= n) {
      int32_t candidate = head[Hash3(&in[at])];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth, candidate = previous[size_t(candidate)]) {
        const size_t back = at - size_t(candidate);
        // Chains run from new to old, so every later candidate is farther still.
        if (back > kMaxBack) break;
        const size_t limit = std::min<size_t>(kMaxCopy, n - at);
        // The match may run on into the bytes being encoded: a constant run becomes copies at
        // distance 1, which the decoder has to fill front to back.
        size_t length = 0;
        while (length < limit && in[size_t(candidate) + length] == in[at + length]) ++length;
        if (int(length) > bestLength) {
          bestLength = int(length);
          bestBack = back;
          if (length == limit) break;
        }
      }
    }
    if (bestLength >= kMinCopy) {
      // Distance 1 and length 66 give 0x003F; distance 1024 and length 3 give 0xFFC0.
      items.push_back({true, uint16_t(((bestBack - 1) << 6) | size_t(bestLength - kMinCopy))});
      // Positions inside the copy are entered too, so later matches can start there.
      for (int k = 0; k < bestLength; ++k) remember(at + size_t(k));
      at += size_t(bestLength);
    } else {
      items.push_back({false, in[at]});
      remember(at);
      ++at;
    }
  }

  ByteWriter out;
  const uint32_t count = uint32_t(items.size());
  // The count takes one, two or four bytes, high byte first: 300 items are written as 01 01 2C.
  const uint8_t width = count > 0xFFFF ? 2 : count > 0xFF ? 1 : 0;
  out.U8(width);
  if (width >= 2) {
    out.U8(uint8_t(count >> 24));
    out.U8(uint8_t(count >> 16));
  }
  if (width >= 1) out.U8(uint8_t(count >> 8));
  out.U8(uint8_t(count));
  // One bit per item, the first in the top bit: copies at items 0 and 3 give 0x90. All flag bytes
  // come before the items.
  for (size_t i = 0; i < items.size(); i += 8) {
    uint8_t flags = 0;
    for (size_t k = i; k < std::min(i + 8, items.size()); ++k)
      if (items[k].copy) flags |= uint8_t(0x80 >> (k - i));
    out.U8(flags);
  }
  for (const Item& item : items) {
    if (item.copy) {
      out.U8(uint8_t(item.value >> 8));
      out.U8(uint8_t(item.value));
    } else {
      out.U8(uint8_t(item.value));
    }
  }
  return out.Take();
}

bool WriteTbb(std::span<const BitmapPicture> pictures, const TBPalette* palette, std::string& file) {
  if (pictures.empty() || pictures.size() > 0xFFFF) return false;
  const int bpp = pictures[0].bytesPerPixel;
  if ((bpp != 1 && bpp != 2) || (bpp == 1 && !palette)) return false;
  for (const BitmapPicture& p : pictures)
    if (p.bytesPerPixel != bpp || p.width <= 0 || p.height <= 0 || p.width > kLargestSide || p.height > kLargestSide ||
        p.pixels.size() != size_t(p.Stride()) * p.height)
      return false;

  // The records, each with the smaller of its stored and compressed pixel blocks.
  std::vector<std::string> records;
  for (const BitmapPicture& p : pictures) {
    const std::string packed = EncodeCompressed(p.pixels);
    const bool compress = packed.size() < p.pixels.size();
    ByteWriter r;
    r.U16(uint16_t(p.width));
    r.U16(uint16_t(p.height));
    r.U8(compress ? 3 : 0);
    // The stored size includes the four bytes of the unpacked size that follows it.
    r.U32(uint32_t((compress ? packed.size() : p.pixels.size()) + 4));
    r.U32(uint32_t(p.pixels.size()));
    if (compress) r.Bytes(packed.data(), packed.size());
    else r.Bytes(p.pixels.data(), p.pixels.size());
    records.push_back(r.Take());
  }

  const size_t count = pictures.size();
  const size_t infSize = 6 + 8 * count;
  const size_t palSize = bpp == 1 ? 4 * kTBPaletteSize : 0;
  // For three 8-bit pictures: 8 + 30 + 8 + 1024 + 8 = 1078.
  size_t at = 8 + infSize + (palSize ? 8 + palSize : 0) + 8;  // the first record
  ByteWriter out;
  ChunkHeader(out, "INF:", infSize);
  out.U16(1001);
  out.U16(uint16_t(count));
  out.U16(uint16_t(bpp * 8));
  for (const std::string& r : records) {
    out.U32(uint32_t(at));
    at += r.size();
  }
  for (const BitmapPicture& p : pictures) {
    out.U16(uint16_t(p.width));
    out.U16(uint16_t(p.height));
  }
  if (palSize) {
    ChunkHeader(out, "PAL:", palSize);
    for (int i = 0; i < kTBPaletteSize; ++i) {
      const TBPaletteEntry& e = palette->Entry(i);
      out.U8(e.red);
      out.U8(e.green);
      out.U8(e.blue);
      out.U8(e.flags);
    }
  }
  size_t body = 0;
  for (const std::string& r : records) body += r.size();
  // By now at is the size of the whole file, so this also bounds the offsets written above.
  if (at > 0x7FFFFFFF) return false;
  ChunkHeader(out, "BMP:", body);
  for (const std::string& r : records) out.Bytes(r.data(), r.size());
  file = out.Take();
  return true;
}

bool WriteBmp(const BitmapPicture& p, const TBPalette* palette, std::string& file) {
  if ((p.bytesPerPixel != 1 && p.bytesPerPixel != 2) || (p.bytesPerPixel == 1 && !palette) || p.width <= 0 ||
      p.height <= 0 || p.pixels.size() != size_t(p.Stride()) * p.height)
    return false;
  const uint32_t colors = p.bytesPerPixel == 1 ? kTBPaletteSize : 0;
  const uint32_t rowBytes = uint32_t(p.Stride());  // rows are padded to 4 bytes alike
  // 1078 with a palette, 54 without.
  const uint32_t offset = 14 + 40 + 4 * colors;
  const uint32_t imageSize = rowBytes * uint32_t(p.height);
  ByteWriter out;
  out.Tag("BM");
  out.U32(offset + imageSize);
  out.U32(0);
  out.U32(offset);
  out.U32(40);
  out.U32(uint32_t(p.width));
  out.U32(uint32_t(p.height));
  out.U16(1);
  out.U16(uint16_t(p.bytesPerPixel * 8));
  out.U32(0);  // no compression
  out.U32(imageSize);
  out.U32(2835);  // 72 dots per inch
  out.U32(2835);
  out.U32(colors);
  out.U32(0);
  for (uint32_t i = 0; i < colors; ++i) {
    const TBPaletteEntry& e = palette->Entry(int(i));
    // BMP colours are stored blue first, the reverse of the PAL: chunk.
    out.U8(e.blue);
    out.U8(e.green);
    out.U8(e.red);
    out.U8(0);
  }
  // A positive height in the header means the bottom row comes first.
  for (int y = p.height - 1; y >= 0; --y) out.Bytes(p.Row(y), rowBytes);
  file = out.Take();
  return true;
}
