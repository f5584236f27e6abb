// Films for tests, written with the decoding libraries' own encoders and muxers into memory:
// any codec they can write (8-bit raw or ZMBV with a palette, or a true-colour one), with or
// without 16-bit sound. Frame n shows index (x + y + n) % 256 in a palette whose entry k is
// (k, 255 - k, k / 2) (shifted by n * palette_step when asked).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system_palette.h"

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace plat::test {

// Describes one film to write. WriteTestFilm reads it without changing it. The codec must accept
// the chosen pixel format, or the encoder does not open and the result is empty. With sound,
// frames_per_second is also a divisor and must not be zero. The defaults make ten silent frames at
// 15 a second, two thirds of a second in all.
struct TestFilm {
  int width = 32;
  int height = 24;
  int frames = 10;
  int frames_per_second = 15;
  const char* codec = "rawvideo";  // an encoder name
  AVPixelFormat pixels = AV_PIX_FMT_PAL8;
  const char* container = "avi";
  int sound_rate = 0;  // 0: no sound stream
  int sound_channels = 1;
  int palette_step = 0;  // an 8-bit film's entry k of frame n is TestFilmColor(k + n * palette_step)
};

// Keep k within 0..255: red and green wrap when narrowed, but blue is halved first. Entry 44 has
// blue 22, while k = 300 gives the same red 44 with blue 150. WriteTestFilm masks with 255 before
// it calls this.
inline PaletteEntry TestFilmColor(int k) { return {uint8_t(k), uint8_t(255 - k), uint8_t(k / 2), 0}; }
inline uint8_t TestFilmIndex(int x, int y, int frame) { return uint8_t((x + y + frame) % 256); }

namespace detail {

// Sends one frame and writes out whatever packets are ready, which may be none while the encoder
// holds frames back. A null frame tells the encoder that no more will come, so the loop then
// drains what it held. True means that the encoder took the frame.
inline bool Encode(AVFormatContext* out, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(codec, packet) >= 0) {
    // The encoder counts in its own time base, but writing the header may have given the stream
    // another. Frame 3 at 1/15 second becomes 200 in a stream that counts milliseconds.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // This call takes over the packet's data and leaves the packet blank, so the loop can use it
    // again without an unref.
    av_interleaved_write_frame(out, packet);
  }
  av_packet_free(&packet);
  return true;
}

// Adds a stream to out and allocates a context but does not open it: the caller sets size, format
// and time base first. The stream belongs to out, the context to the caller. An unknown name gives
// null and leaves stream untouched.
inline AVCodecContext* OpenEncoder(const char* name, AVFormatContext* out, AVStream*& stream) {
  const AVCodec* encoder = avcodec_find_encoder_by_name(name);
  if (!encoder) return nullptr;
  stream = avformat_new_stream(out, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  // Such containers keep the codec's setup data in the file header, and the encoder must know this
  // before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  return codec;
}

}  // namespace detail

// The film's bytes; empty when this machine's libraries cannot write it.
inline std::vector<uint8_t> WriteTestFilm(const TestFilm& film) {
  using namespace detail;
  std::vector<uint8_t> bytes;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, film.container, nullptr) < 0) return bytes;
  out->flags |= AVFMT_FLAG_BITEXACT;
  AVStream* video_stream = nullptr;
  AVCodecContext* video = OpenEncoder(film.codec, out, video_stream);
  AVStream* audio_stream = nullptr;
  AVCodecContext* audio = film.sound_rate ? OpenEncoder("pcm_s16le", out, audio_stream) : nullptr;
  bool ok = video && (!film.sound_rate || audio);
  if (ok) {
    video->width = film.width;
    video->height = film.height;
    video->pix_fmt = film.pixels;
    video->time_base = {1, film.frames_per_second};
    video->framerate = {film.frames_per_second, 1};
    video->gop_size = 4;
    video->flags |= AV_CODEC_FLAG_BITEXACT;
    // The muxer reads the stream's parameters, not the encoder's context, and opening can add
    // setup data, so the copy has to follow the open.
    ok = avcodec_open2(video, video->codec, nullptr) >= 0 &&
         avcodec_parameters_from_context(video_stream->codecpar, video) >= 0;
    video_stream->time_base = video->time_base;
  }
  if (ok && audio) {
    audio->sample_fmt = AV_SAMPLE_FMT_S16;
    audio->sample_rate = film.sound_rate;
    av_channel_layout_default(&audio->ch_layout, film.sound_channels);
    audio->time_base = {1, film.sound_rate};
    ok = avcodec_open2(audio, audio->codec, nullptr) >= 0 &&
         avcodec_parameters_from_context(audio_stream->codecpar, audio) >= 0;
    audio_stream->time_base = audio->time_base;
  }
  // A real file, so the muxer can go back and fill in its sizes.
  char path[] = "/tmp/pondara-film-XXXXXX";
  // mkstemp writes the chosen name over the X's, so path must be a writable array. The descriptor
  // is closed at once because avio_open opens the file again by name.
  const int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  ok = ok && fd >= 0 && avio_open(&out->pb, path, AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;

  AVFrame* picture = av_frame_alloc();
  AVFrame* sound = av_frame_alloc();
  SwsContext* scaler = nullptr;
  std::vector<uint8_t> rgb(size_t(film.width) * film.height * 3);
  // Whole samples for each picture: 22050 at 15 frames a second gives 1470. A remainder is
  // dropped, so 22050 at 12 gives 1837 and the sound runs slightly short of the picture.
  const int sound_per_frame = film.sound_rate ? film.sound_rate / film.frames_per_second : 0;
  int64_t sound_at = 0;
  for (int n = 0; ok && n < film.frames; ++n) {
    picture->format = film.pixels;
    picture->width = film.width;
    picture->height = film.height;
    // Each frame gets a fresh buffer because the encoder may still hold the last one. The unref
    // after encoding also clears format and size, so they are set again on each pass.
    ok = av_frame_get_buffer(picture, 0) >= 0;
    if (!ok) break;
    if (film.pixels == AV_PIX_FMT_PAL8) {
      for (int y = 0; y < film.height; ++y) {
        // Rows are linesize bytes apart, which can be more than the width because of alignment.
        for (int x = 0; x < film.width; ++x) picture->data[0][y * picture->linesize[0] + x] = TestFilmIndex(x, y, n);
      }
      auto* colors = reinterpret_cast<uint32_t*>(picture->data[1]);
      for (int k = 0; k < 256; ++k) {
        const PaletteEntry e = TestFilmColor((k + n * film.palette_step) & 255);
        colors[k] = 0xFF000000u | uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue;
      }
    } else {
      for (int y = 0; y < film.height; ++y) {
        for (int x = 0; x < film.width; ++x) {
          const PaletteEntry e = TestFilmColor(TestFilmIndex(x, y, n));
          uint8_t* p = rgb.data() + (size_t(y) * film.width + x) * 3;
          p[0] = e.red;
          p[1] = e.green;
          p[2] = e.blue;
        }
      }
      scaler = sws_getCachedContext(scaler, film.width, film.height, AV_PIX_FMT_RGB24, film.width, film.height,
                                    film.pixels, SWS_POINT, nullptr, nullptr, nullptr);
      const uint8_t* planes[1] = {rgb.data()};
      const int strides[1] = {film.width * 3};
      sws_scale(scaler, planes, strides, 0, film.height, picture->data, picture->linesize);
    }
    // The time base is one frame, so the frame number is the timestamp.
    picture->pts = n;
    ok = Encode(out, video, video_stream, picture);
    av_frame_unref(picture);
    if (ok && audio) {
      sound->format = AV_SAMPLE_FMT_S16;
      sound->sample_rate = film.sound_rate;
      av_channel_layout_default(&sound->ch_layout, film.sound_channels);
      sound->nb_samples = sound_per_frame;
      ok = av_frame_get_buffer(sound, 0) >= 0;
      if (!ok) break;
      auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
      // A sawtooth that stays within 0..19999 and so fits 16 bits: value 540 of the first frame is
      // 19980 and value 541 falls to 17. Channels are interleaved, while sound_at counts samples
      // per channel, as the timestamp needs.
      for (int i = 0; i < sound_per_frame * film.sound_channels; ++i) samples[i] = int16_t((sound_at + i) * 37 % 20000);
      sound->pts = sound_at;
      sound_at += sound_per_frame;
      ok = Encode(out, audio, audio_stream, sound);
      av_frame_unref(sound);
    }
  }
  if (ok) {
    // Packets still held in the encoders must be written before the trailer closes the film.
    Encode(out, video, video_stream, nullptr);
    if (audio) Encode(out, audio, audio_stream, nullptr);
    ok = av_write_trailer(out) >= 0;
  }
  // Closing flushes buffered bytes to the file, so it must come before the file is read back.
  if (out->pb) avio_closep(&out->pb);
  if (fd >= 0) {
    // After a failure nothing is read and bytes stays empty, but the temporary file is still
    // removed.
    if (std::FILE* file = ok ? std::fopen(path, "rb") : nullptr) {
      for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
      std::fclose(file);
    }
    unlink(path);
  }
  sws_freeContext(scaler);
  av_frame_free(&picture);
  av_frame_free(&sound);
  avcodec_free_context(&video);
  avcodec_free_context(&audio);
  avformat_free_context(out);
  return bytes;
}

}  // namespace plat::test
