// Little-endian fields of the Toolbox file formats, read from and written to byte buffers.
#pragma once

#include <cstdint>
#include <string>

// Works byte by byte, so neither the host's byte order nor the alignment of the buffer matters: 34
// 12 in hex reads as 0x1234.
inline uint16_t TBGetLE16(const void* bytes) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

inline uint32_t TBGetLE32(const void* bytes) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  // Widened before shifting, because a byte of 0x80 or more shifted by 24 would not fit a signed
  // int.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

inline void TBPutLE16(void* bytes, uint16_t value) {
  auto* b = static_cast<uint8_t*>(bytes);
  b[0] = static_cast<uint8_t>(value);
  b[1] = static_cast<uint8_t>(value >> 8);
}

inline void TBPutLE32(void* bytes, uint32_t value) {
  auto* b = static_cast<uint8_t*>(bytes);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void TBAppendLE16(std::string& out, uint16_t value) {
  char b[2];
  TBPutLE16(b, value);
  // The explicit length keeps zero bytes, which would otherwise end the text.
  out.append(b, 2);
}

inline void TBAppendLE32(std::string& out, uint32_t value) {
  char b[4];
  TBPutLE32(b, value);
  out.append(b, 4);
}
