// fuzz seeds: avi
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/film_reader.h"

// Takes pictures and sound in turn from arbitrary bytes. The cap of 500 pictures bounds the time
// one input can take; bytes that do not open end at once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto reader = plat::FilmReader::OpenBytes(std::vector<uint8_t>(data, data + size), plat::FilmColors{}, error);
  if (!reader) return 0;
  plat::FilmPicture picture;
  std::vector<uint8_t> sound(16384);
  for (int pictures = 0; pictures < 500 && reader->NextPicture(picture); ++pictures) {
    reader->ReadSound(sound.data(), sound.size());
  }
  return 0;
}
