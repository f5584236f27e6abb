/*
 * Checks the film writer in two ways: by walking the RIFF bytes directly, and by playing the film
 * back through the film reader. MakeSampleFrames depends only on the sound rate, so SampleFilm can
 * encode one set of frames while the playback test compares against a second, identical set.
 * CheckedIndex reports wrong offsets and sizes itself, then hands its entries to the test that
 * counts them by tag.
 */
#include "tools/data/avi_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/film_reader.h"

namespace {

// Little-endian, so the loop starts at the highest byte: 10 27 00 00 in hex gives 0x2710, or
// 10000.
uint32_t U32At(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

// A film whose picture scrolls and whose palette changes half way, with half a second of sound.
struct SampleFrames {
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<TBPalette> palettes;
  std::vector<int16_t> sound;
};

// A rate of 0 leaves the sound empty, which gives a silent film.
SampleFrames MakeSampleFrames(int sound_rate) {
  SampleFrames frames;
  for (int n = 0; n < 10; ++n) {
    std::vector<uint8_t> pixels(37 * 21);
    // The picture moves two pixels left a frame: the value at x = 4 in frame 0, 4 / 3 = 1, is
    // found at x = 2 in frame 1.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i % 37 + 2 * n) / 3 + i / 37);
    // The formula above reaches at most 18 + 20 = 38, so 255 occurs nowhere else and cannot be
    // copied from the frame before.
    if (n == 6) pixels[5 * 37 + 30] = 255;  // a lone change, not where the motion puts it
    TBPaletteEntry entries[256] = {};
    // Green is 0 in frames 0 to 4 and a ramp from frame 5 on, which makes exactly one palette
    // change.
    for (int i = 0; i < 256; ++i) entries[i] = {uint8_t(i), uint8_t(n < 5 ? 0 : i), 7, 0};
    frames.pictures.push_back(pixels);
    frames.palettes.emplace_back(entries, 0, 256);
  }
  for (int i = 0; i < sound_rate / 2; ++i) frames.sound.push_back(int16_t(i * 37 % 20000 - 10000));
  return frames;
}

std::string SampleFilm(AviVideoCodec codec, int sound_rate) {
  AviFormat format;
  format.width = 37;  // not a multiple of the block size nor of four
  format.height = 21;
  format.codec = codec;
  format.sound_rate = sound_rate;
  // Key frames fall on 0, 4 and 8, so both the palette change at frame 5 and the lone pixel of
  // frame 6 land between key frames.
  format.key_frame_interval = 4;
  AviWriter writer(format);
  const SampleFrames frames = MakeSampleFrames(sound_rate);
  for (size_t n = 0; n < frames.pictures.size(); ++n) writer.AddFrame(frames.pictures[n], frames.palettes[n], -2, 0);
  writer.AddSound(frames.sound);
  return writer.Finish();
}

struct IndexEntry {
  std::string tag;
  uint32_t flags;
  uint32_t size;
};

// Walks the index and checks that every entry names the chunk found at its offset in "movi".
std::vector<IndexEntry> CheckedIndex(const std::string& film) {
  std::vector<IndexEntry> entries;
  EXPECT_EQ(film.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes together.
  EXPECT_EQ(U32At(film, 4), film.size() - 8);
  const size_t movi = film.find("movi");
  // Searched from the end, so that picture or sound bytes that happen to spell the tag are passed
  // over.
  const size_t idx1 = film.rfind("idx1");
  if (movi == std::string::npos || idx1 == std::string::npos) {
    ADD_FAILURE() << "no movi list or no index";
    return entries;
  }
  EXPECT_EQ(idx1 + 8 + U32At(film, idx1 + 4), film.size());
  // The list size stands just before "movi" and counts from that tag, so tag position plus size
  // must be where the index begins.
  EXPECT_EQ(movi - 4 + U32At(film, movi - 4) + 4, idx1);
  for (size_t at = idx1 + 8; at + 16 <= film.size(); at += 16) {
    const IndexEntry entry{film.substr(at, 4), U32At(film, at + 4), U32At(film, at + 12)};
    // Offsets count from the "movi" tag itself: a chunk right behind the tag has offset 4.
    const size_t chunk = movi + U32At(film, at + 8);
    EXPECT_EQ(film.substr(chunk, 4), entry.tag);
    EXPECT_EQ(U32At(film, chunk + 4), entry.size);
    entries.push_back(entry);
  }
  return entries;
}

TEST(AviWriter, IndexPointsAtEveryChunkAndSoundFillsTheFilm) {
  struct Case {
    AviVideoCodec codec;
    int sound_rate;
    const char* frame_tag;
    int palette_changes;
  };
  for (const Case& c : {Case{AviVideoCodec::kZmbv, 22050, "00dc", 0}, Case{AviVideoCodec::kRaw8, 11025, "00db", 1},
                        Case{AviVideoCodec::kZmbv, 0, "00dc", 0}}) {
    SCOPED_TRACE(c.frame_tag + std::to_string(c.sound_rate));
    const std::string film = SampleFilm(c.codec, c.sound_rate);
    int frames = 0, key_frames = 0, changes = 0;
    size_t sound_bytes = 0;
    for (const IndexEntry& e : CheckedIndex(film)) {
      if (e.tag == c.frame_tag) {
        ++frames;
        // 0x10 is the key frame flag of an AVI index entry.
        key_frames += (e.flags & 0x10) != 0;
      } else if (e.tag == "00pc") {
        ++changes;
      } else if (e.tag == "01wb") {
        sound_bytes += e.size;
      } else {
        ADD_FAILURE() << "unexpected chunk " << e.tag;
      }
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(key_frames, c.codec == AviVideoCodec::kRaw8 ? 10 : 3);  // ZMBV: frames 0, 4 and 8
    EXPECT_EQ(changes, c.palette_changes);
    // Ten frames at 15 a second last 2/3 s: the half second of sound is padded with silence.
    EXPECT_EQ(sound_bytes, size_t(c.sound_rate) * 2 * 10 / 15);
  }
}

// Would catch a clock value or uninitialised memory finding its way into the file.
TEST(AviWriter, SameFramesGiveTheSameBytes) {
  EXPECT_EQ(SampleFilm(AviVideoCodec::kZmbv, 22050), SampleFilm(AviVideoCodec::kZmbv, 22050));
}

TEST(AviWriter, TheFilmReaderGetsBackEveryPixelColourAndSample) {
  for (const AviVideoCodec codec : {AviVideoCodec::kZmbv, AviVideoCodec::kRaw8}) {
    SCOPED_TRACE(codec == AviVideoCodec::kZmbv ? "zmbv" : "raw");
    const std::string film = SampleFilm(codec, 11025);
    std::string error;
    auto reader = plat::FilmReader::OpenBytes(std::vector<uint8_t>(film.begin(), film.end()), {}, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->Width(), 37);
    EXPECT_EQ(reader->Height(), 21);
    const SampleFrames frames = MakeSampleFrames(11025);
    plat::FilmPicture picture;
    size_t n = 0;
    for (; reader->NextPicture(picture); ++n) {
      // Stops a reader that delivers too many pictures before the vectors are overrun; the count
      // after the loop catches too few.
      ASSERT_LT(n, frames.pictures.size());
      EXPECT_EQ(picture.pixels, frames.pictures[n]) << "frame " << n;
      for (int i = 0; i < 256; ++i) {
        const TBPaletteEntry& want = frames.palettes[n].Entry(i);
        const plat::PaletteEntry& got = picture.colors[size_t(i)];
        ASSERT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue)
            << "frame " << n << " entry " << i;
      }
    }
    EXPECT_EQ(n, frames.pictures.size());
    ASSERT_TRUE(reader->HasSound());
    EXPECT_EQ(reader->SoundFormat().rate, 11025);
    // Room for 11024 samples, more than the 7350 expected, so a track that is too long shows up in
    // the byte count.
    std::vector<int16_t> sound(2 * frames.sound.size());
    const size_t bytes = reader->ReadSound(reinterpret_cast<uint8_t*>(sound.data()), sound.size() * 2);
    // The film is 2/3 s long: its half second of sound, then silence.
    ASSERT_EQ(bytes, size_t(11025) * 2 * 10 / 15);
    sound.resize(bytes / 2);
    EXPECT_TRUE(std::equal(frames.sound.begin(), frames.sound.end(), sound.begin()));
    EXPECT_TRUE(std::all_of(sound.begin() + long(frames.sound.size()), sound.end(), [](int16_t v) { return v == 0; }));
  }
}

}  // namespace
