// Wave files as the sound devices read them: the canonical 44-byte header ("RIFF", "WAVE", a
// 16-byte "fmt " chunk of plain PCM, then "data"), 8- or 16-bit, mono or stereo. Anything else
// (other chunks before the data, other formats) is refused. A data size that runs past the end
// of the file is cut to the samples present.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio_mixer.h"

constexpr uint32_t kTBWaveHeaderSize = 44;

struct TBWave {
  plat::PcmFormat format;
  uint32_t data_size = 0;  // bytes of samples, whole frames, all inside the file
  std::string bytes;       // the file from its start: the header, and the samples unless header only
  const uint8_t* Samples() const { return reinterpret_cast<const uint8_t*>(bytes.data()) + kTBWaveHeaderSize; }
};

// Checks a header against the canonical layout; file_size is the length of the whole file.
bool TBParseWaveHeader(std::string_view header, uint64_t file_size, TBWave& wave);

// Reads a wave file through the Toolbox file layer; none when it cannot be opened or read or
// is not a canonical wave file.
std::optional<TBWave> ReadWave(std::string_view name, bool header_only);
