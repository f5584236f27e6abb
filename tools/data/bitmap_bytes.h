// Little-endian output for the picture and palette writers of the data builder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(char(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void Tag(std::string_view tag) { bytes_.append(tag.substr(0, 4)); }
  void Bytes(const void* data, size_t count) { bytes_.append(static_cast<const char*>(data), count); }
  // Overwrites a 32-bit value written earlier (sizes known only afterwards).
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = char(v >> (8 * i));
  }
  size_t Size() const { return bytes_.size(); }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};
