/*
 * Reads the volume format and computes the name hashes by which its directory is searched.
 * TBReadVolumeDirectory has to come first: TBHashName needs its hash parameters, and
 * TBReadVolumeEntryHeader needs its version and file length. Different names can share a hash, so
 * TBNameMatches settles whether an entry is the one asked for. The reads move the position of the
 * stream, so two threads must not use one stream at the same time.
 */
#include "toolbox/resources/tb_volume_format.h"

#include <sys/types.h>

#include "toolbox/resources/tb_endian.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c ^ 0x20) : c; }

bool IsSeparator(unsigned char c) { return c == '\\' || c == '/' || c == ':' || c == '|'; }

// Letters match in either case, but the ninth byte must be exactly 0. The caller makes sure that 9
// bytes were read.
bool MagicMatches(const uint8_t* bytes) {
  for (int i = 0; i < kTBVolumeMagicSize - 1; ++i) {
    if (UpperAscii(static_cast<char>(bytes[i])) != UpperAscii(kTBVolumeMagic[i])) return false;
  }
  return bytes[kTBVolumeMagicSize - 1] == 0;
}

// Leaves the position at the end of the file, so the caller has to seek before it reads.
bool FileLength(std::FILE* file, uint64_t& length) {
  if (::fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ::ftello(file);
  if (end < 0) return false;
  length = static_cast<uint64_t>(end);
  return true;
}

bool ReadAt(std::FILE* file, uint64_t offset, void* buffer, size_t count) {
  return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         std::fread(buffer, 1, count, file) == count;
}

}  // namespace

TBNameHash TBHashName(std::string_view name, const TBVolumeHashParams& params) {
  TBNameHash result;
  uint16_t xor_sum = 0;
  uint16_t weighted_sum = 0;
  size_t i = 0;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(UpperAscii(ch));
    if (IsSeparator(c)) {
      // Keep scanning past a full buffer: a later separator still starts the last component.
      result.name.fill(0);
      xor_sum = weighted_sum = 0;
      i = 0;
      result.name_length = 0;
      continue;
    }
    ++result.name_length;
    // Characters past the 24th change neither the buffer nor the sums, but they are still counted
    // in name_length, which lets TBNameMatches reject a name that was cut.
    if (i >= result.name.size()) continue;
    result.name[i] = static_cast<char>(c);
    weighted_sum = static_cast<uint16_t>(weighted_sum + c * params.weights[i]);
    xor_sum = static_cast<uint16_t>(xor_sum ^ c);
    ++i;
  }
  // Positions must be below 24, which TBReadVolumeDirectory checks. One past the end of a short
  // name reads the 0 padding.
  const auto byte_at = [&](int k) { return static_cast<uint32_t>(static_cast<uint8_t>(result.name[params.positions[k]])); };
  uint32_t hash = byte_at(0) << 24 | byte_at(1) << 16 | byte_at(2) << 8 | byte_at(3);
  // Both sums count as signed 16-bit values, and only the low 16 bits of the product are kept,
  // again signed, so this step can lower the hash. For "AB" with all weights 1 the sums are 0x83
  // and 3, and 0x189 is added.
  const int32_t product = static_cast<int16_t>(weighted_sum) * static_cast<int16_t>(xor_sum);
  hash += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(product))));
  result.hash = hash;
  return result;
}

bool TBNameMatches(const TBNameHash& hashed, std::string_view entry_name) {
  if (entry_name.size() != hashed.name_length || entry_name.size() > hashed.name.size()) return false;
  for (size_t i = 0; i < entry_name.size(); ++i) {
    if (UpperAscii(entry_name[i]) != hashed.name[i]) return false;
  }
  return true;
}

const char* TBVolumeErrorText(TBVolumeError error) {
  switch (error) {
    case TBVolumeError::kNone: return "no error";
    case TBVolumeError::kUnreadable: return "cannot be read";
    case TBVolumeError::kTruncatedHeader: return "not a resource volume (header cut short)";
    case TBVolumeError::kBadMagic: return "not a resource volume (bad magic)";
    case TBVolumeError::kVersionTooNew: return "resource volume version is newer than 2000";
    case TBVolumeError::kBadHashPosition: return "resource volume has a hash position above 23";
    case TBVolumeError::kTruncatedDirectory: return "resource volume directory runs past the end of the file";
  }
  return "unknown error";
}

TBVolumeError TBReadVolumeDirectory(std::FILE* file, TBVolumeDirectory& directory) {
  directory = {};
  if (!FileLength(file, directory.file_length) || ::fseeko(file, 0, SEEK_SET) != 0) {
    return TBVolumeError::kUnreadable;
  }
  uint8_t header[kTBVolumeHeaderSize];
  const size_t got = std::fread(header, 1, sizeof header, file);
  // A file shorter than the magic is reported as bad magic, not as a header cut short.
  if (got < static_cast<size_t>(kTBVolumeMagicSize) || !MagicMatches(header)) return TBVolumeError::kBadMagic;
  // The version ends at byte 11 and is judged before the rest of the header, so a short file with
  // a newer version is still reported as too new.
  if (got < 11) return TBVolumeError::kTruncatedHeader;
  directory.version = TBGetLE16(header + 9);
  if (static_cast<int16_t>(directory.version) > kTBVolumeVersion) return TBVolumeError::kVersionTooNew;
  if (got < sizeof header) return TBVolumeError::kTruncatedHeader;

  const uint16_t count = TBGetLE16(header + 11);
  for (size_t k = 0; k < directory.params.positions.size(); ++k) {
    directory.params.positions[k] = header[13 + k];
    // Checked once here because TBHashName uses the positions as indices without a test of its
    // own.
    if (directory.params.positions[k] >= kTBVolumeHashBufferSize) return TBVolumeError::kBadHashPosition;
  }
  for (size_t k = 0; k < directory.params.weights.size(); ++k) directory.params.weights[k] = header[17 + k];

  const uint64_t directory_bytes = static_cast<uint64_t>(count) * kTBVolumeRecordSize;
  // Compared with the file length before the buffer is allocated, so a false count cannot ask for
  // more memory than the file has bytes.
  if (kTBVolumeHeaderSize + directory_bytes > directory.file_length) return TBVolumeError::kTruncatedDirectory;
  std::vector<uint8_t> raw(directory_bytes);
  // Continues right behind the 41 header bytes; a seek in between would break this.
  if (std::fread(raw.data(), 1, raw.size(), file) != raw.size()) return TBVolumeError::kTruncatedDirectory;
  directory.records.resize(count);
  for (size_t k = 0; k < count; ++k) {
    directory.records[k].hash = TBGetLE32(&raw[k * kTBVolumeRecordSize]);
    directory.records[k].offset = TBGetLE32(&raw[k * kTBVolumeRecordSize + 4]);
  }
  return TBVolumeError::kNone;
}

bool TBReadVolumeEntryHeader(std::FILE* file, const TBVolumeDirectory& directory, uint32_t offset,
                             TBVolumeEntryHeader& entry) {
  const int field_size = TBVolumeNameFieldSize(directory.version);
  // Widened to 64 bits so that an offset near the 32-bit limit cannot wrap. Version 1999 and
  // offset 57 give 57 + 13 + 4 = 74.
  const uint64_t data_offset = static_cast<uint64_t>(offset) + field_size + 4;
  if (data_offset > directory.file_length) return false;
  char header[24 + 4];
  if (!ReadAt(file, offset, header, field_size + 4)) return false;
  // A name that fills its field has no closing 0, so the field size bounds the scan.
  size_t name_length = 0;
  while (name_length < static_cast<size_t>(field_size) && header[name_length] != 0) ++name_length;
  entry.name.assign(header, name_length);
  entry.size = TBGetLE32(header + field_size);
  entry.data_offset = data_offset;
  // Data that ends exactly at the end of the file is accepted. The entry is already filled in when
  // this gives false.
  return data_offset + entry.size <= directory.file_length;
}
