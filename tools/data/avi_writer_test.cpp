#include "tools/data/avi_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint32_t U32At(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

// A film whose picture scrolls and whose palette changes half way, with half a second of sound.
std::string SampleFilm(AviVideoCodec codec, int sound_rate) {
  AviFormat format;
  format.width = 37;  // not a multiple of the block size nor of four
  format.height = 21;
  format.codec = codec;
  format.sound_rate = sound_rate;
  format.key_frame_interval = 4;
  AviWriter writer(format);
  for (int n = 0; n < 10; ++n) {
    std::vector<uint8_t> pixels(37 * 21);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i % 37 + 2 * n) / 3 + i / 37);
    TBPaletteEntry entries[256] = {};
    for (int i = 0; i < 256; ++i) entries[i] = {uint8_t(i), uint8_t(n < 5 ? 0 : i), 7, 0};
    writer.AddFrame(pixels, TBPalette(entries, 0, 256), -2, 0);
  }
  std::vector<int16_t> sound(size_t(sound_rate / 2), 1000);
  writer.AddSound(sound);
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
  EXPECT_EQ(U32At(film, 4), film.size() - 8);
  const size_t movi = film.find("movi");
  const size_t idx1 = film.rfind("idx1");
  if (movi == std::string::npos || idx1 == std::string::npos) {
    ADD_FAILURE() << "no movi list or no index";
    return entries;
  }
  EXPECT_EQ(idx1 + 8 + U32At(film, idx1 + 4), film.size());
  EXPECT_EQ(movi - 4 + U32At(film, movi - 4) + 4, idx1);
  for (size_t at = idx1 + 8; at + 16 <= film.size(); at += 16) {
    const IndexEntry entry{film.substr(at, 4), U32At(film, at + 4), U32At(film, at + 12)};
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

TEST(AviWriter, SameFramesGiveTheSameBytes) {
  EXPECT_EQ(SampleFilm(AviVideoCodec::kZmbv, 22050), SampleFilm(AviVideoCodec::kZmbv, 22050));
}

}  // namespace
