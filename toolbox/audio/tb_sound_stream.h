// One streamed wave file: read piece by piece from its file into the ring buffer of a stream
// voice, ahead of the play position. Past the end of the data a looping stream starts over and
// any other stream writes silence, and reports its end once all of its data has been played.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/audio_device.h"
#include "toolbox/audio/tb_sound_wave.h"
#include "toolbox/resources/tb_file.h"

class TBSoundStream {
 public:
  static constexpr size_t kRingBytes = 88064;
  static constexpr size_t kSmallestFill = 4096;

  // None when the file cannot be opened or is not a canonical wave file.
  static std::unique_ptr<TBSoundStream> Open(std::string_view name, bool loop);

  const plat::PcmFormat& Format() const { return wave_.format; }

  // Fills the free part of the ring when it is at least kSmallestFill bytes. False once a
  // non-looping stream has played all of its data.
  bool Service(plat::AudioDevice& output, int voice);

 private:
  void Fill(uint8_t* out, size_t bytes);

  TBFile file_;
  TBWave wave_;
  bool loop_ = false;
  uint32_t data_read_ = 0;  // bytes of the data read since its start
  uint64_t written_ = 0;    // bytes written into the ring since the stream began
};
