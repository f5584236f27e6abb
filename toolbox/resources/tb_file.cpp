/*
 * Gives one stream interface to a file on disk and to an entry packed inside a volume. Open tries
 * the disk first and falls back to the mounted volumes for reading only. For an entry, base_,
 * size_ and position_ confine the stream to its part of the volume, so callers see offsets from 0
 * in both cases. Strings and numbers are built on Read and Write and so follow the same limits.
 */
#include "toolbox/resources/tb_file.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/files.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_volume.h"

namespace {

bool WantsWriting(const char* mode) { return std::strpbrk(mode, "wWaA") != nullptr; }

}  // namespace

// Virtual calls made from here reach TBFile's own ResetStreamState, as the derived part is already
// gone.
TBFile::~TBFile() { Close(); }

bool TBFile::Open(std::string_view name, const char* mode) {
  // An open stream is not replaced; it has to be closed first.
  if (file_) return false;
  ResetStreamState();
  if ((file_ = plat::OpenFile(name, mode))) return true;
  if (WantsWriting(mode)) return false;  // volumes are read-only

  TBVolumeEntry entry;
  if (!TBFindVolumeEntry(name, entry)) return false;
  std::FILE* volume = plat::OpenFile(entry.volume_path, "rb");
  if (!volume) return false;
  if (::fseeko(volume, static_cast<off_t>(entry.data_offset), SEEK_SET) != 0) {
    std::fclose(volume);
    return false;
  }
  file_ = volume;
  is_entry_ = true;
  base_ = entry.data_offset;
  size_ = entry.size;
  position_ = 0;
  return true;
}

int TBFile::Close() {
  if (!file_) return -1;
  // The state is cleared even when closing reports an error, since the handle is unusable after
  // fclose.
  const int result = std::fclose(file_);
  file_ = nullptr;
  is_entry_ = false;
  base_ = 0;
  size_ = 0;
  position_ = 0;
  ResetStreamState();
  return result;
}

size_t TBFile::Read(void* buffer, size_t count) {
  if (!file_) return 0;
  if (!is_entry_) return std::fread(buffer, 1, count, file_);
  // Stops at the entry's end, so the next entry's bytes are never returned: with size 10 and
  // position 8, a request for 5 gives 2. Seek keeps the position within the size, so the
  // difference is not negative.
  count = std::min<uint64_t>(count, static_cast<uint64_t>(size_ - position_));
  const size_t got = std::fread(buffer, 1, count, file_);
  position_ += static_cast<int64_t>(got);
  return got;
}

size_t TBFile::Write(const void* buffer, size_t count) {
  if (!file_ || is_entry_) return 0;
  return std::fwrite(buffer, 1, count, file_);
}

int64_t TBFile::Seek(int64_t offset, int origin) {
  if (!file_) return -1;
  int64_t target;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = Tell() + offset; break;
    // Counts backwards from the end, unlike fseek: offset 4 in a file of 100 bytes leads to 96.
    case 2: target = Length() - offset; break;
    default: return -1;
  }
  target = std::max<int64_t>(target, 0);
  if (is_entry_) {
    // An entry's position is also held at its end, while a plain file may be positioned beyond it.
    // Callers that need the exact place compare the result.
    position_ = std::min<int64_t>(target, size_);
    if (::fseeko(file_, static_cast<off_t>(base_ + position_), SEEK_SET) != 0) return -1;
    return position_;
  }
  if (::fseeko(file_, static_cast<off_t>(target), SEEK_SET) != 0) return -1;
  return Tell();
}

int64_t TBFile::Tell() const {
  if (!file_) return -1;
  return is_entry_ ? position_ : static_cast<int64_t>(::ftello(file_));
}

int64_t TBFile::Length() {
  if (!file_) return -1;
  if (is_entry_) return size_;
  const off_t here = ::ftello(file_);
  // The length of a plain file is measured by going to its end, so the old position has to be
  // restored afterwards.
  if (here < 0 || ::fseeko(file_, 0, SEEK_END) != 0) return -1;
  const off_t end = ::ftello(file_);
  ::fseeko(file_, here, SEEK_SET);
  return end;
}

bool TBFile::AtEnd() {
  if (!file_) return true;
  // Compares positions, so it is true as soon as the last byte is read, without a failed read
  // first.
  return is_entry_ ? position_ >= size_ : Tell() >= Length();
}

// Returns the bytes consumed, terminator included: "ab" and its zero give 3. A maximum of 0 means
// no limit.
size_t TBFile::ReadString(std::string& text, size_t maximum) {
  text.clear();
  size_t consumed = 0;
  char c;
  while ((maximum == 0 || consumed < maximum) && Read(&c, 1) == 1) {
    ++consumed;
    if (c == 0) break;
    text.push_back(c);
  }
  return consumed;
}

size_t TBFile::WriteString(std::string_view text, size_t maximum) {
  // The terminator is part of the count: "abc" with a maximum of 3 is written without it, with 4
  // or 0 it takes 4 bytes.
  size_t count = text.size() + 1;
  if (maximum != 0) count = std::min(count, maximum);
  const size_t from_text = std::min(count, text.size());
  size_t written = Write(text.data(), from_text);
  if (written == from_text && count > text.size()) written += Write("", 1);
  return written;
}

int TBFile::Print(const char* format, ...) {
  if (!file_ || is_entry_) return -1;
  va_list args;
  va_start(args, format);
  const int result = std::vfprintf(file_, format, args);
  va_end(args);
  return result;
}

bool TBFile::Read8(uint8_t& value) { return Read(&value, 1) == 1; }

bool TBFile::Read16(uint16_t& value) {
  uint8_t b[2];
  // A short read leaves value untouched, but the bytes that were read are used up.
  if (Read(b, 2) != 2) return false;
  value = TBGetLE16(b);
  return true;
}

bool TBFile::Read32(uint32_t& value) {
  uint8_t b[4];
  if (Read(b, 4) != 4) return false;
  value = TBGetLE32(b);
  return true;
}

bool TBFile::Write8(uint8_t value) { return Write(&value, 1) == 1; }

bool TBFile::Write16(uint16_t value) {
  uint8_t b[2];
  TBPutLE16(b, value);
  return Write(b, 2) == 2;
}

bool TBFile::Write32(uint32_t value) {
  uint8_t b[4];
  TBPutLE32(b, value);
  return Write(b, 4) == 4;
}

bool TBFile::ReadAll(std::string& bytes) {
  const int64_t here = Tell();
  const int64_t length = Length();
  if (here < 0 || length < 0) return false;
  // Sized for what lies between the position and the end. If less arrives, bytes keeps that part
  // and the result is false.
  bytes.resize(static_cast<size_t>(std::max<int64_t>(length - here, 0)));
  const size_t got = Read(bytes.data(), bytes.size());
  bytes.resize(got);
  return got == static_cast<size_t>(std::max<int64_t>(length - here, 0));
}

// A plain file knows no chunks, so these refuse; TBBFile overrides them.
bool TBFile::FindChunk(std::string_view, int) { return false; }
bool TBFile::BeginChunk(std::string_view) { return false; }
bool TBFile::EndChunk() { return false; }
