/*
 * Lays a palette out as a RIFF file with a single data chunk, four bytes to an entry.
 */
#include "tools/data/palette_writer.h"

#include <algorithm>

#include "tools/data/bitmap_bytes.h"

std::string WriteRiffPalette(const TBPalette& palette, int count) {
  count = std::clamp(count, 1, kTBPaletteSize);
  ByteWriter out;
  out.Tag("RIFF");
  // Leaves out the 8 bytes of tag and size before it: 256 entries give 1040 in a 1048-byte file.
  out.U32(uint32_t(4 + 8 + 4 + 4 * count));  // "PAL ", the data chunk header, version, count, entries
  out.Tag("PAL ");
  out.Tag("data");
  out.U32(uint32_t(4 + 4 * count));
  out.U16(0x0300);
  out.U16(uint16_t(count));
  for (int i = 0; i < count; ++i) {
    const TBPaletteEntry& e = palette.Entry(i);
    out.U8(e.red);
    out.U8(e.green);
    out.U8(e.blue);
    out.U8(e.flags);
  }
  return out.Take();
}
