/*
 * Turns a wave file into a TBWave. ReadWave reads the first 44 bytes, has TBParseWaveHeader check
 * them and settle the usable data size, then stops or loads the samples behind the header.
 * Allocation waits until that size has been limited to what the file holds.
 */
#include "toolbox/audio/tb_sound_wave.h"

#include <algorithm>
#include <new>

#include "toolbox/core/tb_debug.h"
#include "toolbox/resources/tb_endian.h"
#include "toolbox/resources/tb_file.h"

// The format is written before the checks finish, so wave may be partly filled when this returns
// false.
bool TBParseWaveHeader(std::string_view header, uint64_t file_size, TBWave& wave) {
  if (header.size() < kTBWaveHeaderSize || file_size < kTBWaveHeaderSize) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(header.data());
  if (header.substr(0, 4) != "RIFF" || header.substr(8, 4) != "WAVE" || header.substr(12, 4) != "fmt " ||
      header.substr(36, 4) != "data") {
    return false;
  }
  const uint32_t format_size = TBGetLE32(p + 16);
  const uint16_t format_tag = TBGetLE16(p + 20);
  const uint16_t block_align = TBGetLE16(p + 32);
  wave.format.channels = TBGetLE16(p + 22);
  // Capping the rate before the conversion keeps a huge unsigned value from turning negative as an
  // int.
  wave.format.rate = int(std::min<uint32_t>(TBGetLE32(p + 24), 1u << 30));
  wave.format.bits = TBGetLE16(p + 34);
  if (format_size != 16 || format_tag != 1 || !wave.format.Valid() || block_align != wave.format.BlockBytes()) {
    return false;
  }
  const uint64_t present = file_size - kTBWaveHeaderSize;
  uint64_t size = std::min<uint64_t>(TBGetLE32(p + 40), present);
  // Drops a torn last frame: with 7 bytes present, 1000 stated and 4-byte frames, the size is 7 -
  // 3 = 4.
  size -= size % block_align;
  if (size == 0) return false;
  wave.data_size = uint32_t(size);
  return true;
}

std::optional<TBWave> ReadWave(std::string_view name, bool header_only) {
  TBFile file;
  if (!file.Open(name, "rb")) return std::nullopt;
  const int64_t length = file.Length();
  if (length < int64_t(kTBWaveHeaderSize)) return std::nullopt;
  TBWave wave;
  std::string header(kTBWaveHeaderSize, '\0');
  if (file.Read(header.data(), header.size()) != header.size() ||
      !TBParseWaveHeader(header, uint64_t(length), wave)) {
    return std::nullopt;
  }
  if (header_only) {
    // data_size still gives the length of the samples here, but bytes ends where Samples() points.
    wave.bytes = std::move(header);
    return wave;
  }
  const size_t needed = kTBWaveHeaderSize + size_t(wave.data_size);
  try {
    wave.bytes.resize(needed);
  } catch (const std::bad_alloc&) {
    TBDebugReport("TBSound::ReadWave();\nUnable to allocate memory for wave file (%s).  %d bytes needed.",
                  std::string(name).c_str(), int(std::min<size_t>(needed, 0x7FFFFFFF)));
    return std::nullopt;
  }
  std::copy(header.begin(), header.end(), wave.bytes.begin());
  // The first read left the file at byte 44, so this one continues with the samples.
  if (file.Read(wave.bytes.data() + kTBWaveHeaderSize, wave.data_size) != wave.data_size) return std::nullopt;
  return wave;
}
