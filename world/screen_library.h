// Screen libraries: the shared "screensr.scr" and each river's special screens "rspcl%02d.scr",
// with their text twins "screensr.res" / "rspcl%02d.res" (used when the binary cannot be opened).
//
// Binary: uint32 version (at least 256), then screen k's record at 4 + (k - 1) x 6675:
// "Screen\0", uint32 k, 196 tile records of 32 bytes, 196 uint16 tile numbers, row by row.
//
// Text twin (a text table, base id 10001), per screen k:
//   "!Screen k,<base>"              the k-th line starting with '!'; base is added to tile numbers
//   "{"                              the k-th line starting with '{'
//   "<index>,<overlay>,<object>,<objectX>,<objectY>,<A>,<B>,<C>,<feature>,<featureActive>" ...
//   "}"                              the k-th line starting with '}'
//   "tiles"                          skipped
//   14 lines of 14 comma-separated tile numbers
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/world_coords.h"

class TBFile;

constexpr uint32_t kScreenLibraryVersion = 256;
constexpr int kScreenRecordSize = 6675;
constexpr int kTileRecordSize = 32;
constexpr int kScreenRecordTilesOffset = 11;    // the tile records
constexpr int kScreenRecordNumbersOffset = 6283;  // the tile numbers
constexpr int kSharedScreenLimit = 3900;        // numbers above are special screens (+ 3900)
constexpr int kMaxScreenNumber = 4095;

// One tile's record as stored (the run-time animation word and frame are 0 in files and not
// kept here; the fishing view holds its own animation state).
struct TileRecord {
  uint16_t object = 0;         // low 12 bits object number, top 4 orientation
  int16_t objectX = 0;         // 0..59 inside the tile
  int16_t objectY = 0;
  uint16_t tileValueA = 0;     // copied through, read by nothing
  uint16_t tileValueB = 0;
  uint16_t tileValueC = 0;
  uint16_t overlay = 0;        // overlay picture + 1 in the low 12 bits, orientation in the top 4
  uint32_t feature = 0;        // fish-holding feature kind, 0 none
  uint16_t featureActive = 0;  // 1 when the feature applies; the overlay is drawn only then
  bool operator==(const TileRecord&) const = default;
};

struct ScreenRecord {
  uint32_t number = 0;  // k: the shared number, or the special number (screen - 3900)
  std::array<TileRecord, kScreenTileCount> records{};
  std::array<uint16_t, kScreenTileCount> tiles{};  // low 12 bits picture, top 4 orientation
  bool operator==(const ScreenRecord&) const = default;
};

// The library file of a screen number (low 12 bits): "screensr.scr" up to 3900, else
// "rspcl%02d.scr" of the river; `text` gives the twin ".res" instead.
std::string ScreenLibraryFileName(int screen, int river, bool text = false);
// The record number inside that file: the number itself, or number - 3900 for special ones.
int ScreenRecordNumber(int screen);

// Encodes a tile record in the file's 32-byte layout and back.
void EncodeTileRecord(const TileRecord& record, uint8_t* out);
TileRecord DecodeTileRecord(const uint8_t* in);

// The binary library's bytes: screens[i] is written as record i + 1 (its number is set to match).
std::string WriteScreenLibrary(const std::vector<ScreenRecord>& screens);
// The text twin's lines, in the layout above (base 0).
std::vector<std::string> WriteScreenLibraryText(const std::vector<ScreenRecord>& screens);

enum class ScreenReadResult { kOk, kBadVersion, kNotFound };

// Reads the version of an open binary library from its start.
bool ReadScreenLibraryVersion(TBFile& file, uint32_t& version);
// Record k (1..4095) of an open binary library: version check, marker and number check.
ScreenReadResult ReadScreenRecord(TBFile& file, int k, ScreenRecord& out);
// The raw row (or column) `index` 0..13 of record k as stored in the file, in file order.
ScreenReadResult ReadScreenFileLine(TBFile& file, int k, int index, bool asColumn, std::array<uint16_t, kScreenTiles>& tiles,
                                    std::array<TileRecord, kScreenTiles>& records);

// Text twin: the lines of the table (line 0 = number 10001). Screen k's tiles and records;
// kNotFound when its header is missing. Record lines with a bad index or too few numbers are
// skipped; tiles without a line keep an all-zero record.
ScreenReadResult ReadScreenRecordText(const std::vector<std::string_view>& lines, int k, ScreenRecord& out);
