/*
 * Stores palette entries and derives a drawing colour from each. Every path that writes single
 * entries, SetEntries and LoadFromBytes, ends in RebuildRemap, while Copy takes both tables as
 * they are. Load only fetches the bytes; LoadFromBytes makes all its checks before it stores
 * anything, so a refused file leaves the palette unchanged. The methods that take a range share
 * CutRange, which limits it before any entry is touched.
 */
#include "toolbox/graphics/tb_palette.h"

#include <algorithm>
#include <string>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/resources/tb_file.h"

namespace {
constexpr uint16_t kRiffPaletteVersion = 0x0300;

// Cuts first .. first + count - 1 to the palette; returns false when nothing is left.
bool CutRange(int& first, int& count) {
  // A negative start uses up part of the count: first = -2, count = 3 becomes first = 0, count =
  // 1.
  if (first < 0) {
    count += first;
    first = 0;
  }
  // The inner min keeps the room left from going below zero: first = 300 gives 256 - 256 = 0, an
  // empty range.
  count = std::min(count, kTBPaletteSize - std::min(first, kTBPaletteSize));
  return count > 0;
}
}  // namespace

// Zeroed tables already agree, since black maps to 0, so no rebuild is needed.
TBPalette::TBPalette() : remap_{}, entries_{} {}

// The result of Load is dropped: after a null name or a failed load the palette is all black.
TBPalette::TBPalette(const char* fileName) : TBPalette() {
  if (fileName) Load(fileName);
}

TBPalette::TBPalette(const TBPaletteEntry* entries, int first, int count) : TBPalette() {
  SetEntries(entries, first, count);
}

TBPalette::TBPalette(const TBPalette& other) : TBPalette() { Copy(other); }

TBPalette& TBPalette::operator=(const TBPalette& other) {
  Copy(other);
  return *this;
}

void TBPalette::Copy(const TBPalette& other) {
  if (&other == this) return;
  std::copy_n(other.entries_, kTBPaletteSize, entries_);
  std::copy_n(other.remap_, kTBPaletteSize, remap_);
}

bool TBPalette::Load(const char* fileName) {
  if (!fileName) return false;
  TBFile file;
  if (!file.Open(fileName, "rb")) return false;
  // The header and at most 65535 entries are all a palette file can say: the rest, however
  // large, is not read.
  constexpr size_t kLongestPalette = 24 + 4 * 65535;
  std::string bytes(kLongestPalette, '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return LoadFromBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, fileName);
}

bool TBPalette::LoadFromBytes(std::span<const uint8_t> bytes, const char* fileName) {
  TBByteReader in(bytes);
  // The fields are read in file order and judged together below, so a short input or a wrong tag
  // needs no check of its own at each step.
  const bool riff = in.Tag("RIFF");
  const uint32_t riffSize = in.U32();
  const bool pal = in.Tag("PAL ");
  const bool data = in.Tag("data");
  const uint32_t dataSize = in.U32();
  const uint16_t version = in.U16();
  const uint16_t count = in.U16();
  if (in.Failed() || !riff || riffSize == 0 || !pal || !data || dataSize == 0 ||
      version != kRiffPaletteVersion) {
    TBSetStatus(kTBBadData);
    TBDebugReport("\"%s\" is not a Microsoft palette file", fileName ? fileName : "");
    return false;
  }
  // The entries must all be there, both by the chunk's own size and in the bytes.
  if (dataSize < 4 + 4u * count || in.Remaining() < 4u * count) {
    TBSetStatus(kTBBadData);
    TBDebugReport("\"%s\" is a truncated palette file", fileName ? fileName : "");
    return false;
  }
  // Entries beyond the 256th are ignored.
  const int kept = std::min<int>(count, kTBPaletteSize);
  // A file with fewer than 256 entries replaces only the first ones; the rest keep their old
  // colours.
  for (int i = 0; i < kept; ++i) {
    TBPaletteEntry& e = entries_[i];
    e.red = in.U8();
    e.green = in.U8();
    e.blue = in.U8();
    e.flags = in.U8();
  }
  RebuildRemap();
  return true;
}

int TBPalette::SetEntries(const TBPaletteEntry* source, int first, int count) {
  if (!source) return 0;
  const int wantedFirst = first;
  if (!CutRange(first, count)) return 0;
  // Skips the source entries cut off at the front: with first = -2, source[2] goes to entry 0.
  std::copy_n(source + (first - wantedFirst), count, entries_ + first);
  RebuildRemap();
  return count;
}

int TBPalette::GetEntries(TBPaletteEntry* destination, int first, int count) const {
  if (!destination) return 0;
  const int wantedFirst = first;
  if (!CutRange(first, count)) return 0;
  // Destination slots for positions before entry 0 are skipped and left unwritten.
  std::copy_n(entries_ + first, count, destination + (first - wantedFirst));
  return count;
}

bool TBPalette::Equals(const TBPalette& other) const {
  for (int i = 0; i < kTBPaletteSize; ++i) {
    const TBPaletteEntry& a = entries_[i];
    const TBPaletteEntry& b = other.entries_[i];
    if (a.red != b.red || a.green != b.green || a.blue != b.blue) return false;
  }
  return true;
}

int TBPalette::NearestIndex(uint8_t red, uint8_t green, uint8_t blue, int first, int count) const {
  if (!CutRange(first, count)) return 0;
  int best = first;
  uint32_t bestDistance = 0xFFFFFFFF;
  for (int i = first; i < first + count; ++i) {
    // The division cuts towards zero, so a difference of 1 in green or blue counts as 0.
    const int dr = (118 * (int(red) - entries_[i].red)) / 100;
    const int dg = (75 * (int(green) - entries_[i].green)) / 100;
    const int db = (75 * (int(blue) - entries_[i].blue)) / 100;
    const uint32_t distance = uint32_t(dr * dr + dg * dg + db * db);
    // The strict comparison keeps the lowest index on a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void TBPalette::RebuildRemap() {
  for (int i = 0; i < kTBPaletteSize; ++i)
    remap_[i] = TBRemapColor(entries_[i].red, entries_[i].green, entries_[i].blue);
}
