// Wave files: the header alone and the whole file through the file layer.
// fuzz seeds: WAV
#include "toolbox/audio/tb_sound_wave.h"
#include "toolbox/resources/tb_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBWave wave;
  if (TBParseWaveHeader({reinterpret_cast<const char*>(data), size}, size, wave) &&
      kTBWaveHeaderSize + uint64_t(wave.data_size) > size)
    __builtin_trap();  // the samples must lie inside the file
  const TBFuzzInputFile input(data, size, ".wav");
  for (bool headerOnly : {true, false}) {
    const std::optional<TBWave> read = ReadWave(input.Path(), headerOnly);
    if (read && !headerOnly && read->bytes.size() < kTBWaveHeaderSize + uint64_t(read->data_size)) __builtin_trap();
  }
  return 0;
}
