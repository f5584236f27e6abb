// A bounds-checked little-endian reader over bytes already in memory. Every read past the end
// fails and marks the reader failed, so parsers of hostile files check once at the end of a
// step instead of before every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class TBByteReader {
 public:
  explicit TBByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return position_ <= bytes_.size() ? bytes_.size() - position_ : 0; }
  bool Failed() const { return failed_; }

  // Seeking beyond the end is allowed; the next read then fails.
  void Seek(size_t position) { position_ = position; }
  void Skip(size_t count) { position_ = count > Remaining() ? bytes_.size() + 1 : position_ + count; }

  uint8_t U8() {
    uint8_t v = 0;
    Read(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2] = {};
    Read(b, 2);
    return uint16_t(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    uint8_t b[4] = {};
    Read(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  // Four bytes compared against a tag such as "RIFF".
  bool Tag(const char (&tag)[5]) {
    uint8_t b[4] = {};
    return Read(b, 4) && std::memcmp(b, tag, 4) == 0;
  }
  bool Read(void* out, size_t count) {
    if (failed_ || count > Remaining()) {
      failed_ = true;
      std::memset(out, 0, count);
      return false;
    }
    std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return true;
  }
  // A view of the next count bytes (empty and failed when they are not all there).
  std::span<const uint8_t> Bytes(size_t count) {
    if (failed_ || count > Remaining()) {
      failed_ = true;
      return {};
    }
    auto view = bytes_.subspan(position_, count);
    position_ += count;
    return view;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};
