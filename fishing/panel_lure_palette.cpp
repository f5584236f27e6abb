/*
 * Reads and writes the palette file, a 12-byte header followed by equally long blocks of colour
 * triples. The reader checks the header and the file's length before it fills the caller's block,
 * and the writer holds to the same limits, so a file it returns passes those checks. Both report
 * failure by their result alone, false or an empty string.
 */
#include "fishing/panel_lure_palette.h"

namespace {

constexpr char kMagic[4] = {'C', 'P', 'L', 'P'};
constexpr int kVersion = 1;
constexpr size_t kHeaderSize = 12;
constexpr int kMostBlocks = 16;

int Read16(std::span<const uint8_t> file, size_t at) { return file[at] | (file[at + 1] << 8); }

void Put16(std::string& out, int value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char((value >> 8) & 0xFF));
}

}  // namespace

bool ReadLurePaletteBlock(std::span<const uint8_t> file, int kind, LurePaletteBlock& block) {
  if (file.size() < kHeaderSize) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (file[i] != uint8_t(kMagic[i])) return false;
  }
  const int version = Read16(file, 4), first = Read16(file, 6), count = Read16(file, 8), blocks = Read16(file, 10);
  // Each field is at most 65535, so first + count cannot overflow an int.
  if (version != kVersion || count < 1 || first + count > 256 || blocks < 1 || blocks > kMostBlocks) return false;
  if (kind < 0 || kind >= blocks) return false;
  const size_t blockSize = size_t(count) * 3;
  // Room for all the blocks is required, whichever kind is asked for: two blocks of 45 entries
  // need 12 + 270 = 282 bytes. Extra bytes at the end are accepted.
  if (file.size() < kHeaderSize + blockSize * size_t(blocks)) return false;
  const size_t at = kHeaderSize + blockSize * size_t(kind);
  block.first = first;
  block.entries.assign(size_t(count), TBPaletteEntry{});
  for (int i = 0; i < count; ++i) {
    TBPaletteEntry& e = block.entries[size_t(i)];
    e.red = file[at + size_t(i) * 3];
    e.green = file[at + size_t(i) * 3 + 1];
    e.blue = file[at + size_t(i) * 3 + 2];
  }
  return true;
}

std::string WriteLurePalettes(int first, std::span<const std::vector<TBPaletteEntry>> blocks) {
  if (blocks.empty() || blocks.size() > size_t(kMostBlocks) || blocks[0].empty()) return {};
  const size_t count = blocks[0].size();
  if (first < 0 || first + count > 256) return {};
  std::string out(kMagic, 4);
  Put16(out, kVersion);
  Put16(out, first);
  Put16(out, int(count));
  Put16(out, int(blocks.size()));
  for (const std::vector<TBPaletteEntry>& block : blocks) {
    // Unequal lengths would break the reader's offset sum, so the partial output is dropped.
    if (block.size() != count) return {};
    for (const TBPaletteEntry& e : block) {
      out.push_back(char(e.red));
      out.push_back(char(e.green));
      out.push_back(char(e.blue));
    }
  }
  return out;
}
