// Reads a film (any container and codec the machine's decoding libraries know) as 8-bit pictures
// with their palette and 16-bit PCM sound. A film in 8 bits keeps its own palette; a true-colour
// one is mapped to the nearest colours of a palette made for it from its first picture, leaving
// the entries the game shares (see FilmKeepsEntry) as the caller gives them.
//
// Films are outside input: the reader reads only the one file it is given (no other file or
// address a container may name), refuses pictures larger than kMaxSide, and keeps at most a few
// pictures and a few seconds of sound decoded ahead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/film_palette.h"

namespace plat {

struct FilmPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices, top row first
  FilmColors colors{};
  int64_t time_ms = 0;  // when it shows, counted from the film's first picture
};

class FilmReader {
 public:
  static constexpr int kMaxSide = 4096;

  // None, with the reason in error, when the film cannot be read: not there, no picture
  // stream, a codec nobody decodes, or not even its first picture decodes. keep gives the
  // shared entries of a true-colour film's palette.
  static std::unique_ptr<FilmReader> OpenFile(const std::string& path, const FilmColors& keep, std::string& error);
  static std::unique_ptr<FilmReader> OpenBytes(std::vector<uint8_t> bytes, const FilmColors& keep, std::string& error);
  ~FilmReader();
  FilmReader(const FilmReader&) = delete;
  FilmReader& operator=(const FilmReader&) = delete;

  int Width() const;
  int Height() const;
  // The frame period the film asks for (its pictures carry their own times).
  int FrameMs() const;

  // The next picture in showing order; false at the end of the film (or where it is cut).
  bool NextPicture(FilmPicture& picture);

  bool HasSound() const;
  // 16-bit, mono or stereo, at the film's own rate (within what the mixer plays).
  PcmFormat SoundFormat() const;
  // Moves up to bytes of sound (whole frames) into out, reading on in the film when less is
  // waiting; fewer at the end of the sound, or while reading on would hold too many pictures.
  size_t ReadSound(uint8_t* out, size_t bytes);
  // All of the film's sound has been read.
  bool SoundEnded() const;

 private:
  struct Decoder;
  explicit FilmReader(std::unique_ptr<Decoder> decoder);
  static std::unique_ptr<FilmReader> Start(std::unique_ptr<Decoder> decoder, std::string& error);
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace plat
