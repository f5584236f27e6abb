#include "toolbox/audio/tb_sound_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::unique_ptr<TBSoundStream> TBSoundStream::Open(std::string_view name, bool loop) {
  std::optional<TBWave> header = ReadWave(name, true);
  if (!header) return nullptr;
  auto stream = std::make_unique<TBSoundStream>();
  stream->wave_ = std::move(*header);
  stream->loop_ = loop;
  if (!stream->file_.Open(name, "rb") || stream->file_.Seek(kTBWaveHeaderSize, 0) != kTBWaveHeaderSize) {
    return nullptr;
  }
  return stream;
}

void TBSoundStream::Fill(uint8_t* out, size_t bytes) {
  while (bytes > 0) {
    if (data_read_ < wave_.data_size) {
      const size_t wanted = std::min<size_t>(bytes, wave_.data_size - data_read_);
      const size_t got = file_.Read(out, wanted);
      // A file that yields less than its header promised ends where it ends.
      if (got < wanted) wave_.data_size = data_read_ + uint32_t(got);
      data_read_ += uint32_t(got);
      out += got;
      bytes -= got;
    } else if (loop_ && wave_.data_size > 0 && file_.Seek(kTBWaveHeaderSize, 0) == kTBWaveHeaderSize) {
      data_read_ = 0;
    } else {
      // Silence: the midpoint of unsigned 8-bit samples, zero for signed 16-bit ones.
      std::memset(out, wave_.format.bits == 8 ? 0x80 : 0x00, bytes);
      return;
    }
  }
}

bool TBSoundStream::Service(plat::AudioDevice& output, int voice) {
  const uint64_t played = output.StreamPlayed(voice);
  if (!loop_ && played >= wave_.data_size) return false;
  // When the player has overtaken the writer, write ahead of where it is now.
  written_ = std::max(written_, played);
  size_t free = kRingBytes - size_t(written_ - played);
  free -= free % 4;
  if (free < kSmallestFill) return true;
  std::vector<uint8_t> piece(free);
  Fill(piece.data(), free);
  output.WriteStream(voice, size_t(written_ % kRingBytes), piece.data(), free);
  written_ += free;
  return true;
}
