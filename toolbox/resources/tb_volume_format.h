// The resource volume file: a header, a directory of hash/offset records and the entries.
// Reading it is shared by mounting and by the data builder's tools, so both refuse the same
// files for the same reasons.
//
//   0   9       "TBVolume" and a 0 byte
//   9   2       version (signed; accepted up to 2000)
//   11  2       entry count N
//   13  4       hash positions p0..p3 (0..23)
//   17  24      hash weights w0..w23
//   41  8 x N   directory: { hash 32, entry offset 32 }
// Entry: name (13 bytes below version 2000, else 24; upper case, 0-padded), size 32, data.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

constexpr char kTBVolumeMagic[] = "TBVolume";  // 9 bytes with its 0
constexpr int kTBVolumeMagicSize = 9;
constexpr int kTBVolumeVersion = 2000;
constexpr int kTBVolumeHeaderSize = 41;
constexpr int kTBVolumeRecordSize = 8;
constexpr int kTBVolumeHashBufferSize = 24;

// Size of an entry's name field for a volume version.
constexpr int TBVolumeNameFieldSize(uint16_t version) { return version < 2000 ? 13 : 24; }

struct TBVolumeHashParams {
  std::array<uint8_t, 4> positions{};
  std::array<uint8_t, kTBVolumeHashBufferSize> weights{};
};

// The hash of a name and the upper-case last path component it was computed from.
struct TBNameHash {
  uint32_t hash = 0;
  std::array<char, kTBVolumeHashBufferSize> name{};  // 0-padded, not terminated when full
  size_t name_length = 0;  // length of the whole last component, which may exceed the buffer
};

// "\", "/", ":" and "|" start a new component, so only the last one counts; a..z count as
// upper case. Characters are taken as unsigned bytes.
TBNameHash TBHashName(std::string_view name, const TBVolumeHashParams& params);

// True when the last component of a hashed name equals an entry's name (without regard to case).
bool TBNameMatches(const TBNameHash& hashed, std::string_view entry_name);

struct TBVolumeRecord {
  uint32_t hash = 0;
  uint32_t offset = 0;
};

struct TBVolumeDirectory {
  uint16_t version = 0;
  TBVolumeHashParams params;
  std::vector<TBVolumeRecord> records;
  uint64_t file_length = 0;
};

enum class TBVolumeError {
  kNone,
  kUnreadable,
  kTruncatedHeader,
  kBadMagic,
  kVersionTooNew,
  kBadHashPosition,
  kTruncatedDirectory,
};

// Why a volume was refused, in words for a person ("not a resource volume (bad magic)").
const char* TBVolumeErrorText(TBVolumeError error);

// Reads and checks the header and the whole directory from the start of the file.
TBVolumeError TBReadVolumeDirectory(std::FILE* file, TBVolumeDirectory& directory);

struct TBVolumeEntryHeader {
  std::string name;      // the name field up to its first 0
  uint32_t size = 0;
  uint64_t data_offset = 0;
};

// Reads the header of the entry at offset; false when it is cut short or its data would run
// past the end of the file.
bool TBReadVolumeEntryHeader(std::FILE* file, const TBVolumeDirectory& directory, uint32_t offset,
                             TBVolumeEntryHeader& entry);
