// Films as RIFF AVI files: one 8-bit video stream with its palette and, when asked for, one
// stream of 16-bit PCM sound, interleaved frame by frame and indexed by an idx1 chunk.
// The video is ZMBV (zlib-compressed blocks: key frames and XOR deltas with motion vectors)
// or raw 8-bit frames. The bytes depend only on what is added, so a film is the same every run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "toolbox/graphics/tb_palette.h"

enum class AviVideoCodec { kZmbv, kRaw8 };

struct AviFormat {
  int width = 320;
  int height = 240;
  int frames_per_second = 15;
  AviVideoCodec codec = AviVideoCodec::kZmbv;
  int key_frame_interval = 60;  // ZMBV: a key frame every so many frames (the first is always one)
  int sound_rate = 22050;       // samples per second; 0 gives a film without sound
  int sound_channels = 1;       // 1 or 2, 16-bit samples
};

class AviWriter {
 public:
  explicit AviWriter(const AviFormat& format);
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // One frame: width x height palette indices, top row first, and the palette it is shown
  // with. A palette that differs from the previous frame's travels with the frame (ZMBV in the
  // frame itself, raw 8-bit as a palette-change chunk before it).
  // Optional hint for ZMBV: the motion of the picture since the previous frame in pixels (a
  // picture scrolled 3 pixels to the left is (-3, 0)); blocks try it besides standing still.
  void AddFrame(std::span<const uint8_t> pixels, const TBPalette& palette, int motion_x = 0, int motion_y = 0);
  // Sound to play from the current end of the sound on: interleaved 16-bit samples. Sound is
  // cut into chunks that follow the frames they belong to; what is missing at the end of the
  // film is silence.
  void AddSound(std::span<const int16_t> samples);

  int FrameCount() const;
  // The whole file. The writer is finished afterwards.
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
