/*
 * Stores screens of tiles in two forms, a binary library and a line-based text, and reads both
 * back. The binary file is a 4-byte version followed by records of equal size, so a record is
 * reached by computing its offset; the marker and number at its head are checked before any tile
 * is read. The text form finds the k-th screen by counting marker characters at line starts.
 * Record numbers count from 1 in both forms, and each writer must stay in step with its reader.
 */
#include "world/screen_library.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "toolbox/resources/tb_file.h"

namespace {

// The closing zero is part of the marker: all 7 bytes are written and compared, which puts the
// record's number at byte 7.
constexpr char kMarker[7] = {'S', 'c', 'r', 'e', 'e', 'n', '\0'};

// Stores the low byte first by shifting, so the file is the same on any host: 0x1234 becomes 34
// 12.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v));
  Put16(p + 2, static_cast<uint16_t>(v >> 16));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16); }

// Record 1 starts at byte 4, right after the version. The widening comes before the multiplication
// so that large numbers do not overflow an int.
int64_t RecordOffset(int k) { return 4 + static_cast<int64_t>(k - 1) * kScreenRecordSize; }

// Checks the version, the marker and the number of record k; leaves the file after the number.
ScreenReadResult SeekRecord(TBFile& file, int k) {
  uint32_t version = 0;
  // Older versions are refused and newer ones accepted. This check comes first, so a bad file
  // reports kBadVersion even when k is out of range as well.
  if (!ReadScreenLibraryVersion(file, version) || version < kScreenLibraryVersion) return ScreenReadResult::kBadVersion;
  if (k < 1 || k > kMaxScreenNumber) return ScreenReadResult::kNotFound;
  const int64_t offset = RecordOffset(k);
  if (file.Seek(offset, 0) != offset) return ScreenReadResult::kNotFound;
  // 7 marker bytes and the 4-byte number.
  uint8_t head[11];
  if (file.Read(head, sizeof head) != sizeof head) return ScreenReadResult::kNotFound;
  if (std::memcmp(head, kMarker, sizeof kMarker) != 0 || Get32(head + 7) != static_cast<uint32_t>(k)) {
    return ScreenReadResult::kNotFound;
  }
  return ScreenReadResult::kOk;
}

// Comma-separated decimal numbers of a text line; stops at the first thing that is not one.
std::vector<long> Numbers(std::string_view line) {
  std::vector<long> out;
  size_t pos = 0;
  // The position may equal the length: from_chars then fails on the empty rest and ends the loop,
  // as after a trailing comma. "3, 4,x" gives 3 and 4.
  while (pos <= line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    long v = 0;
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc()) break;
    out.push_back(v);
    pos = static_cast<size_t>(ptr - line.data());
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size() || line[pos] != ',') break;
    ++pos;
  }
  return out;
}

// The index of the k-th line starting with the marker, or -1.
int FindMarker(const std::vector<std::string_view>& lines, char marker, int k) {
  int seen = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The count rises only on lines that begin with the marker, so an indented one is not seen; k
    // counts from 1.
    if (!lines[i].empty() && lines[i][0] == marker && ++seen == k) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The low 12 bits of the screen choose the file: up to the shared limit it is the common library,
// above it the river's own, such as "rspcl07.scr" for river 7.
std::string ScreenLibraryFileName(int screen, int river, bool text) {
  char name[32];
  if ((screen & 0xFFF) <= kSharedScreenLimit) {
    std::snprintf(name, sizeof name, "screensr.%s", text ? "res" : "scr");
  } else {
    std::snprintf(name, sizeof name, "rspcl%02d.%s", river, text ? "res" : "scr");
  }
  return name;
}

// Numbering restarts in the river's own file: shared limit + 3 is record 3 there. The limit test
// must agree with ScreenLibraryFileName.
int ScreenRecordNumber(int screen) {
  const int k = screen & 0xFFF;
  return k <= kSharedScreenLimit ? k : k - kSharedScreenLimit;
}

// Clears the whole record first, so bytes 6 to 15, which no field uses, are written as zero.
// DecodeTileRecord must use the same offsets.
void EncodeTileRecord(const TileRecord& r, uint8_t* out) {
  std::memset(out, 0, kTileRecordSize);
  Put16(out + 0, r.object);
  Put16(out + 2, static_cast<uint16_t>(r.objectX));
  Put16(out + 4, static_cast<uint16_t>(r.objectY));
  Put16(out + 16, r.tileValueA);
  Put16(out + 18, r.tileValueB);
  Put16(out + 20, r.tileValueC);
  Put16(out + 22, r.overlay);
  Put32(out + 24, r.feature);
  Put16(out + 28, r.featureActive);
}

TileRecord DecodeTileRecord(const uint8_t* in) {
  TileRecord r;
  // The cast brings back the sign: 0xFFFF is read as -1.
  r.object = Get16(in + 0);
  r.objectX = static_cast<int16_t>(Get16(in + 2));
  r.objectY = static_cast<int16_t>(Get16(in + 4));
  r.tileValueA = Get16(in + 16);
  r.tileValueB = Get16(in + 18);
  r.tileValueC = Get16(in + 20);
  r.overlay = Get16(in + 22);
  r.feature = Get32(in + 24);
  r.featureActive = Get16(in + 28);
  return r;
}

// Screens are numbered by their place in the vector; the number field of a ScreenRecord is not
// used.
std::string WriteScreenLibrary(const std::vector<ScreenRecord>& screens) {
  std::string bytes(4 + screens.size() * kScreenRecordSize, '\0');
  auto* base = reinterpret_cast<uint8_t*>(bytes.data());
  Put32(base, kScreenLibraryVersion);
  for (size_t i = 0; i < screens.size(); ++i) {
    uint8_t* rec = base + RecordOffset(static_cast<int>(i + 1));
    std::memcpy(rec, kMarker, sizeof kMarker);
    Put32(rec + 7, static_cast<uint32_t>(i + 1));
    for (int t = 0; t < kScreenTileCount; ++t) {
      EncodeTileRecord(screens[i].records[t], rec + kScreenRecordTilesOffset + t * kTileRecordSize);
      Put16(rec + kScreenRecordNumbersOffset + t * 2, screens[i].tiles[t]);
    }
  }
  return bytes;
}

std::vector<std::string> WriteScreenLibraryText(const std::vector<ScreenRecord>& screens) {
  std::vector<std::string> lines;
  char buf[160];
  for (size_t i = 0; i < screens.size(); ++i) {
    const ScreenRecord& s = screens[i];
    std::snprintf(buf, sizeof buf, "!Screen %zu,0", i + 1);
    lines.emplace_back(buf);
    lines.emplace_back("{");
    for (int t = 0; t < kScreenTileCount; ++t) {
      const TileRecord& r = s.records[t];
      // Default records are left out; the reader starts from a default ScreenRecord, so they come
      // back unchanged.
      if (r == TileRecord{}) continue;
      std::snprintf(buf, sizeof buf, "%d,%u,%u,%d,%d,%u,%u,%u,%u,%u", t, r.overlay, r.object, r.objectX, r.objectY,
                    r.tileValueA, r.tileValueB, r.tileValueC, r.feature, r.featureActive);
      lines.emplace_back(buf);
    }
    lines.emplace_back("}");
    // This one line stands between the brace and the rows, and the reader skips it by position.
    lines.emplace_back("tiles");
    for (int row = 0; row < kScreenTiles; ++row) {
      std::string line;
      for (int col = 0; col < kScreenTiles; ++col) {
        if (col) line += ',';
        line += std::to_string(s.tiles[row * kScreenTiles + col]);
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

bool ReadScreenLibraryVersion(TBFile& file, uint32_t& version) {
  return file.Seek(0, 0) == 0 && file.Read32(version);
}

ScreenReadResult ReadScreenRecord(TBFile& file, int k, ScreenRecord& out) {
  const ScreenReadResult head = SeekRecord(file, k);
  if (head != ScreenReadResult::kOk) return head;
  // SeekRecord has left the file at the first tile, so one read takes the rest of the record.
  // Offsets into body are therefore counted from kScreenRecordTilesOffset.
  uint8_t body[kScreenRecordSize - kScreenRecordTilesOffset];
  if (file.Read(body, sizeof body) != sizeof body) return ScreenReadResult::kNotFound;
  out = ScreenRecord{};
  out.number = static_cast<uint32_t>(k);
  for (int t = 0; t < kScreenTileCount; ++t) {
    out.records[t] = DecodeTileRecord(body + t * kTileRecordSize);
    out.tiles[t] = Get16(body + (kScreenRecordNumbersOffset - kScreenRecordTilesOffset) + t * 2);
  }
  return ScreenReadResult::kOk;
}

ScreenReadResult ReadScreenFileLine(TBFile& file, int k, int index, bool asColumn,
                                    std::array<uint16_t, kScreenTiles>& tiles,
                                    std::array<TileRecord, kScreenTiles>& records) {
  const ScreenReadResult head = SeekRecord(file, k);
  if (head != ScreenReadResult::kOk) return head;
  if (index < 0 || index >= kScreenTiles) return ScreenReadResult::kNotFound;
  const int64_t start = RecordOffset(k);
  for (int n = 0; n < kScreenTiles; ++n) {
    // Tiles are stored row by row. With index 2 and n 3, a column reads row 3, column 2, and a row
    // reads row 2, column 3.
    const int t = asColumn ? n * kScreenTiles + index : index * kScreenTiles + n;
    uint8_t raw[kTileRecordSize];
    const int64_t at = start + kScreenRecordTilesOffset + t * kTileRecordSize;
    // A failure here leaves the entries already read in the caller's arrays, so they count only
    // with kOk.
    if (file.Seek(at, 0) != at || file.Read(raw, sizeof raw) != sizeof raw) return ScreenReadResult::kNotFound;
    records[n] = DecodeTileRecord(raw);
    const int64_t number_at = start + kScreenRecordNumbersOffset + t * 2;
    if (file.Seek(number_at, 0) != number_at || file.Read(raw, 2) != 2) return ScreenReadResult::kNotFound;
    tiles[n] = Get16(raw);
  }
  return ScreenReadResult::kOk;
}

ScreenReadResult ReadScreenRecordText(const std::vector<std::string_view>& lines, int k, ScreenRecord& out) {
  const int header = FindMarker(lines, '!', k);
  if (header < 0) return ScreenReadResult::kNotFound;
  // The number after the header's first comma is added to each tile number: with "!Screen 1,100" a
  // 5 in the rows becomes 105. Without one the base is 0.
  long base = 0;
  const std::string_view head = lines[header];
  if (const size_t comma = head.find(','); comma != std::string_view::npos) {
    const std::vector<long> n = Numbers(head.substr(comma + 1));
    if (!n.empty()) base = n[0];
  }
  out = ScreenRecord{};
  out.number = static_cast<uint32_t>(k);
  // Braces are matched to the header by count alone, so each screen before this one must have
  // exactly one line starting with each brace.
  const int open = FindMarker(lines, '{', k);
  const int close = FindMarker(lines, '}', k);
  if (open >= 0) {
    for (int i = open + 1; i < static_cast<int>(lines.size()) && lines[i].rfind('}', 0) != 0; ++i) {
      const std::vector<long> n = Numbers(lines[i]);
      // A short line or an index outside the screen is skipped, and reading goes on with the next
      // line.
      if (n.size() < 10 || n[0] < 0 || n[0] >= kScreenTileCount) continue;
      TileRecord& r = out.records[n[0]];
      r.overlay = static_cast<uint16_t>(n[1]);
      r.object = static_cast<uint16_t>(n[2]);
      r.objectX = static_cast<int16_t>(n[3]);
      r.objectY = static_cast<int16_t>(n[4]);
      r.tileValueA = static_cast<uint16_t>(n[5]);
      r.tileValueB = static_cast<uint16_t>(n[6]);
      r.tileValueC = static_cast<uint16_t>(n[7]);
      r.feature = static_cast<uint32_t>(n[8]);
      r.featureActive = static_cast<uint16_t>(n[9]);
    }
  }
  if (close >= 0) {
    for (int row = 0; row < kScreenTiles; ++row) {
      const int at = close + 2 + row;
      if (at >= static_cast<int>(lines.size())) break;
      const std::vector<long> n = Numbers(lines[at]);
      // Extra numbers are ignored, and tiles missing from a short row keep their default.
      for (size_t col = 0; col < n.size() && col < kScreenTiles; ++col) {
        out.tiles[row * kScreenTiles + col] = static_cast<uint16_t>(n[col] + base);
      }
    }
  }
  return ScreenReadResult::kOk;
}
