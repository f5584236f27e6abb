/*
 * Converts between a river record and its file bytes, with the version deciding which blocks are
 * present. Reading and writing walk the fields in the same order, so a change to one needs the
 * same change in the other. Names and lists vary in length: each carries an end mark only when it
 * is not full, and so every later offset depends on what came before. The reader works on a copy
 * and hands it over only after the last check.
 */
#include "world/river_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "toolbox/graphics/tb_byte_reader.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_file.h"

namespace {

// Far above the largest river file (about 4 KB); anything longer is not one.
constexpr int64_t kMaxRiverFileBytes = 64 * 1024;

// The length is bounded by N because a field that uses its full width has no NUL to stop at.
template <size_t N>
std::string_view FixedText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

template <size_t N>
void SetFixedText(char (&field)[N], std::string_view text) {
  // Clears the tail as well: records are compared byte by byte, so remains of a longer old name
  // would make two equal names differ.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

// A NUL-terminated text of at most N bytes with its NUL; all N bytes when there is none.
template <size_t N>
void ReadFixedText(TBByteReader& in, char (&field)[N]) {
  std::memset(field, 0, N);
  for (size_t i = 0; i < N; ++i) {
    const uint8_t c = in.U8();
    // A failed read leaves the text read so far in the field; the callers check Failed() before
    // they accept it.
    if (c == 0 || in.Failed()) return;
    field[i] = static_cast<char>(c);
  }
}

template <size_t N>
void WriteFixedText(std::string& out, const char (&field)[N]) {
  const std::string_view text = FixedText(field);
  out.append(text);
  // A full field gets no NUL. The reader stops after N bytes without looking for one, so an extra
  // NUL would shift everything after it.
  if (text.size() < N) out.push_back('\0');
}

template <typename T, size_t N>
void ReadWords(TBByteReader& in, std::array<T, N>& words) {
  for (T& w : words) w = static_cast<T>(in.U16());
}

template <typename T, size_t N>
void WriteWords(std::string& out, const std::array<T, N>& words) {
  // Keeps the low 16 bits of each value, which is how the 32-bit fish types come to fit in a word.
  for (T w : words) TBAppendLE16(out, static_cast<uint16_t>(w));
}

bool ReadAccessPoints(TBByteReader& in, RiverRecord& record) {
  // The record starts as a copy of the caller's, so entries beyond a shorter list would otherwise
  // survive from the river read before.
  for (auto& point : record.accessPoints) point = RiverAccessPoint{};
  for (auto& point : record.accessPoints) {
    ReadFixedText(in, point.name);
    if (in.Failed()) return false;
    // An empty name is the whole end mark: no section, column or row follows it. A list of 20
    // points ends without one.
    if (point.name[0] == '\0') return true;
    point.section = in.U16();
    point.column = static_cast<int32_t>(in.U32());
    point.row = static_cast<int32_t>(in.U32());
    // The position is read as unsigned and cast, so 0xFFFFFFFF arrives as -1 and is refused by the
    // lower bound.
    if (in.Failed() || point.section >= kRiverSections || point.column < 0 ||
        point.column >= kSectionColumns || point.row < 0 || point.row >= kSectionRows)
      return false;
  }
  return true;
}

bool ReadHatchGroups(TBByteReader& in, RiverRecord& record) {
  for (auto& group : record.hatchGroups) group = RiverHatchGroup{};
  for (auto& group : record.hatchGroups) {
    group.months = in.U16();
    if (in.Failed()) return false;
    // Only the months word is present in the end mark; no entries follow it.
    if (group.months == 0) return true;
    for (auto& entry : group.entries) {
      entry.kind = in.U16();
      // The end mark is a lone kind word, so its other four words must not be read. The kind stays
      // in the entry, where HatchEntryCount finds it. After 15 entries there is no mark.
      if (entry.kind >= kHatchEntryEnd) break;
      entry.a = in.U16();
      entry.b = in.U16();
      entry.c = in.U16();
      entry.d = in.U16();
    }
    if (in.Failed()) return false;
  }
  return true;
}

}  // namespace

std::string_view RiverName(const RiverRecord& record) { return FixedText(record.name); }
std::string_view AccessPointName(const RiverAccessPoint& point) { return FixedText(point.name); }
void SetRiverName(RiverRecord& record, std::string_view name) { SetFixedText(record.name, name); }
void SetAccessPointName(RiverAccessPoint& point, std::string_view name) { SetFixedText(point.name, name); }

// Counts up to the first gap, not the filled slots: common sizes 90, 0, 92 give 1.
int UsedSpeciesSlots(const RiverRecord& record) {
  int n = 0;
  while (n < kRiverSpeciesSlots && record.commonSize[n] != 0) ++n;
  return n;
}

int AccessPointCount(const RiverRecord& record) {
  int n = 0;
  while (n < kRiverAccessPoints && record.accessPoints[n].name[0] != '\0') ++n;
  return n;
}

int HatchGroupCount(const RiverRecord& record) {
  int n = 0;
  while (n < kRiverHatchGroups && record.hatchGroups[n].months != 0) ++n;
  return n;
}

// A default entry has kind 0, which is below 9 and counts as used. A group built by hand with
// fewer than 15 entries therefore needs an entry of kind kHatchEntryEnd after its last one.
int HatchEntryCount(const RiverHatchGroup& group) {
  int n = 0;
  while (n < kHatchEntriesPerGroup && group.entries[n].kind < kHatchEntryEnd) ++n;
  return n;
}

bool ReadRiverFile(std::string_view bytes, RiverRecord& record) {
  TBByteReader in({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  // Parsed into a copy so that a refused file changes nothing.
  RiverRecord r = record;
  r.version = static_cast<int32_t>(in.U32());
  // The version must be settled first, since it decides which of the later fields are in the
  // bytes.
  if (in.Failed() || r.version < kRiverFileFirstVersion || r.version > kRiverFileLatestVersion)
    return false;
  ReadFixedText(in, r.name);
  r.airTempMax = in.U16();
  r.airTempMin = in.U16();
  r.waterTempMax = in.U16();
  r.waterTempMin = in.U16();
  r.windMaxWarm = in.U16();
  r.windMaxCold = in.U16();
  r.windDirWarm = in.U16();
  r.windDirCold = in.U16();
  r.skyBiasWarm = in.U16();
  r.skyBiasCold = in.U16();
  r.skyBiasRare = in.U16();
  in.U16();  // a word no reader ever used
  r.reserved = in.U16();
  r.weatherDryness = in.U16();
  if (r.version >= kRiverFileTuningVersion) {
    r.fishTuningLow = in.U16();
    r.fishTuningHigh = in.U16();
  }
  if (r.version >= kRiverFileStartVersion) {
    r.startColumn = static_cast<int16_t>(in.U16());
    r.startRow = static_cast<int16_t>(in.U16());
  }
  // Goes through int16_t to keep the sign: 0xFFFF becomes -1, which the range check below refuses,
  // and not 65535.
  for (int32_t& type : r.fishType) type = static_cast<int16_t>(in.U16());
  ReadWords(in, r.typicalMaxSize);
  ReadWords(in, r.prizeSize);
  ReadWords(in, r.commonSize);
  // One check covers all the reads since the version, so it relies on a failure staying set in the
  // reader.
  if (in.Failed()) return false;
  // All 14 slots are checked, including those that UsedSpeciesSlots does not count.
  for (int32_t type : r.fishType)
    if (type < 0 || type >= kFishTypeCount) return false;
  if (r.version >= kRiverFileLatestVersion) {
    ReadWords(in, r.seasonMonths);
    if (!ReadAccessPoints(in, r)) return false;
    in.Read(r.hatchChance.data(), r.hatchChance.size());
    if (!ReadHatchGroups(in, r)) return false;
  }
  // Reached by the older versions too. Bytes left over after the last field are not looked at.
  if (in.Failed()) return false;
  record = r;
  return true;
}

bool ReadRiverFile(TBFile& file, RiverRecord& record) {
  // Counts from the current position, so a file may be read from part way in. The limit is tested
  // before ReadAll, so an oversized file is never loaded; exactly 65536 bytes still pass.
  const int64_t length = file.Length() - file.Tell();
  std::string bytes;
  if (length < 0 || length > kMaxRiverFileBytes || !file.ReadAll(bytes)) return false;
  return ReadRiverFile(std::string_view(bytes), record);
}

std::string WriteRiverFile(const RiverRecord& r, int version) {
  std::string out;
  // The header takes the version asked for, not r.version, so a record can be written in an older
  // layout.
  TBAppendLE32(out, static_cast<uint32_t>(version));
  WriteFixedText(out, r.name);
  // The literal 0 fills the word that the reader skips; without it the reserved and dryness words
  // would be read one place early.
  for (uint16_t w : {r.airTempMax, r.airTempMin, r.waterTempMax, r.waterTempMin, r.windMaxWarm,
                     r.windMaxCold, r.windDirWarm, r.windDirCold, r.skyBiasWarm, r.skyBiasCold,
                     r.skyBiasRare, uint16_t{0}, r.reserved, r.weatherDryness})
    TBAppendLE16(out, w);
  if (version >= kRiverFileTuningVersion) {
    TBAppendLE16(out, r.fishTuningLow);
    TBAppendLE16(out, r.fishTuningHigh);
  }
  if (version >= kRiverFileStartVersion) {
    TBAppendLE16(out, static_cast<uint16_t>(r.startColumn));
    TBAppendLE16(out, static_cast<uint16_t>(r.startRow));
  }
  WriteWords(out, r.fishType);
  WriteWords(out, r.typicalMaxSize);
  WriteWords(out, r.prizeSize);
  WriteWords(out, r.commonSize);
  if (version < kRiverFileLatestVersion) return out;

  WriteWords(out, r.seasonMonths);
  const int points = AccessPointCount(r);
  for (int i = 0; i < points; ++i) {
    const RiverAccessPoint& p = r.accessPoints[i];
    WriteFixedText(out, p.name);
    TBAppendLE16(out, p.section);
    TBAppendLE32(out, static_cast<uint32_t>(p.column));
    TBAppendLE32(out, static_cast<uint32_t>(p.row));
  }
  // A single NUL reads back as an empty name, which ends the list. With all 20 points written, the
  // reader expects the hatch chances next.
  if (points < kRiverAccessPoints) out.push_back('\0');
  out.append(reinterpret_cast<const char*>(r.hatchChance.data()), r.hatchChance.size());
  const int groups = HatchGroupCount(r);
  for (int g = 0; g < groups; ++g) {
    const RiverHatchGroup& group = r.hatchGroups[g];
    TBAppendLE16(out, group.months);
    const int entries = HatchEntryCount(group);
    for (int e = 0; e < entries; ++e) {
      const RiverHatchEntry& x = group.entries[e];
      for (uint16_t w : {x.kind, x.a, x.b, x.c, x.d}) TBAppendLE16(out, w);
    }
    // Whichever kind of 9 or more ended the group in the record, the file gets 9.
    if (entries < kHatchEntriesPerGroup) TBAppendLE16(out, kHatchEntryEnd);
  }
  // A months word of 0 ends the groups, again only when there are fewer than 20.
  if (groups < kRiverHatchGroups) TBAppendLE16(out, 0);
  return out;
}

std::string RiverFileName(int river, int section) {
  char name[32];
  // The widths are minimums, so larger numbers are not cut. Even two 11-character integers need
  // only 30 bytes with the NUL.
  std::snprintf(name, sizeof name, "Riv%02d%02d.RIV", river, section);
  return name;
}
