/*
 * Builds small films in memory, opens them through OpenBytes and compares what comes out with the
 * formulas that drew them. TestFilmIndex and TestFilmColor give the expected index and colour, so
 * no stored reference pictures are needed. Further cases cover sound read ahead of the pictures,
 * and input that is damaged, cut short or no film, some of it made by editing the bytes of a good
 * one.
 */
#include "platform/film_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/film_test_files.h"

namespace plat {
namespace {

using test::TestFilm;
using test::TestFilmColor;
using test::TestFilmIndex;
using test::WriteTestFilm;

// Red equals the entry's own number, so a shared entry that is shifted or swapped shows up in a
// comparison.
FilmColors KeptColors() {
  FilmColors keep{};
  for (int i = 0; i < kPaletteSize; ++i) keep[size_t(i)] = {uint8_t(i), 7, 9, 0};
  return keep;
}

// why receives the reason, or an empty string when the film opens.
std::unique_ptr<FilmReader> Open(std::vector<uint8_t> bytes, std::string* why = nullptr) {
  std::string error;
  auto reader = FilmReader::OpenBytes(std::move(bytes), KeptColors(), error);
  if (why) *why = error;
  return reader;
}

TEST(FilmReader, EightBitFilmsKeepTheirPixelsPaletteAndTimes) {
  // Both codecs are lossless and paletted here, so each index must come back exactly.
  for (const char* codec : {"rawvideo", "zmbv"}) {
    SCOPED_TRACE(codec);
    TestFilm film;
    film.codec = codec;
    film.frames = 9;
    const std::vector<uint8_t> bytes = WriteTestFilm(film);
    ASSERT_FALSE(bytes.empty());
    auto reader = Open(bytes);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Width(), film.width);
    EXPECT_EQ(reader->Height(), film.height);
    // The period is cut down while picture times are rounded: at 15 pictures a second this is 66,
    // but picture 1 shows at 67.
    EXPECT_EQ(reader->FrameMs(), 66);
    EXPECT_FALSE(reader->HasSound());
    FilmPicture picture;
    int n = 0;
    for (; reader->NextPicture(picture); ++n) {
      ASSERT_EQ(picture.pixels.size(), size_t(film.width * film.height));
      EXPECT_EQ(picture.time_ms, (n * 1000 + film.frames_per_second / 2) / film.frames_per_second);  // rounded
      for (int y = 0; y < film.height; ++y) {
        for (int x = 0; x < film.width; ++x) {
          ASSERT_EQ(picture.pixels[size_t(y * film.width + x)], TestFilmIndex(x, y, n)) << x << "," << y << " frame " << n;
        }
      }
      for (int k = 0; k < kPaletteSize; ++k) ASSERT_EQ(picture.colors[size_t(k)], TestFilmColor(k)) << k;
    }
    EXPECT_EQ(n, film.frames);
  }
}

TEST(FilmReader, TrueColourFilmsShowNearColoursAndLeaveTheSharedEntries) {
  TestFilm film;
  film.codec = "ffv1";
  // A format without a palette sends the film through the RGB conversion and the palette made from
  // its first picture.
  film.pixels = AV_PIX_FMT_BGR0;
  film.frames = 3;
  auto reader = Open(WriteTestFilm(film));
  ASSERT_TRUE(reader);
  const FilmColors keep = KeptColors();
  FilmPicture picture;
  int n = 0;
  for (; reader->NextPicture(picture); ++n) {
    for (int i = 0; i < kPaletteSize; ++i) {
      if (FilmKeepsEntry(i)) {
        ASSERT_EQ(picture.colors[size_t(i)], keep[size_t(i)]) << i;
      }
    }
    for (int y = 0; y < film.height; ++y) {
      for (int x = 0; x < film.width; ++x) {
        const PaletteEntry want = TestFilmColor(TestFilmIndex(x, y, n));
        const PaletteEntry got = picture.colors[picture.pixels[size_t(y * film.width + x)]];
        // The limit is on the three channel differences added together, so 8 in each would just
        // pass. The codec is lossless, which leaves the mapping to palette colours as the main
        // source of error.
        ASSERT_LE(std::abs(want.red - got.red) + std::abs(want.green - got.green) + std::abs(want.blue - got.blue), 24)
            << x << "," << y << " frame " << n;
      }
    }
  }
  EXPECT_EQ(n, film.frames);
}

TEST(FilmReader, SoundComesOutAsSixteenBitPcm) {
  TestFilm film;
  film.sound_rate = 22050;
  film.frames = 6;
  auto reader = Open(WriteTestFilm(film));
  ASSERT_TRUE(reader);
  ASSERT_TRUE(reader->HasSound());
  EXPECT_EQ(reader->SoundFormat().rate, 22050);
  EXPECT_EQ(reader->SoundFormat().channels, 1);
  EXPECT_EQ(reader->SoundFormat().bits, 16);
  // Larger than all the sound of the film, so one call has to read to the end.
  std::vector<uint8_t> pcm(1 << 20);
  const size_t got = reader->ReadSound(pcm.data(), pcm.size());
  // 22050 / 15 = 1470 samples for each picture, so six pictures make 8820 samples, or 17640 bytes.
  const size_t samples = size_t(film.frames) * (22050 / 15);
  ASSERT_EQ(got, samples * 2);
  for (size_t i = 0; i < samples; ++i) {
    const int16_t sample = int16_t(pcm[2 * i] | pcm[2 * i + 1] << 8);
    // The expected ramp climbs by 37 and wraps below 20000: sample 540 is 19980 and sample 541 is
    // 17. Rate and channels match the source, so values must be exact.
    ASSERT_EQ(sample, int16_t(int64_t(i) * 37 % 20000)) << i;
  }
  // Reading the sound first leaves every picture to come.
  FilmPicture picture;
  int n = 0;
  while (reader->NextPicture(picture)) ++n;
  EXPECT_EQ(n, film.frames);
}

TEST(FilmReader, SoundFarAheadWaitsForThePicturesWithoutEnding) {
  TestFilm film;
  film.frames_per_second = 50;
  film.frames = 100;  // two seconds, more pictures than are held ahead
  film.sound_rate = 22050;
  auto reader = Open(WriteTestFilm(film));
  ASSERT_TRUE(reader);
  // 100 pictures x 441 samples x 2 bytes = 88200 bytes.
  const size_t all = size_t(film.frames) * (22050 / 50) * 2;
  std::vector<uint8_t> pcm(all);
  size_t got = reader->ReadSound(pcm.data(), all);
  // The read stops when 32 pictures are waiting, well before the hundredth, and hands over what
  // sound it has.
  EXPECT_LT(got, all);
  EXPECT_FALSE(reader->SoundEnded());
  // Each picture taken makes room in the queue, which lets the next ReadSound read further.
  FilmPicture picture;
  while (reader->NextPicture(picture)) got += reader->ReadSound(pcm.data() + got, all - got);
  EXPECT_EQ(got, all);
  // The NextPicture call that returned false has read to the end of the film, and no sound is left
  // waiting.
  EXPECT_TRUE(reader->SoundEnded());
}

TEST(FilmReader, SoundAtARateNoResamplerTakesIsPassedOver) {
  TestFilm film;
  film.sound_rate = 22050;
  std::vector<uint8_t> bytes = WriteTestFilm(film);
  // The sound stream's format says 570 million samples a second.
  const auto auds = std::search(bytes.begin(), bytes.end(), std::begin("auds"), std::end("auds") - 1);
  // The search starts at the sound stream's header so that it does not find the picture stream's
  // format. The -1 leaves out the literal's closing zero.
  const auto strf = std::search(auds, bytes.end(), std::begin("strf"), std::end("strf") - 1);
  ASSERT_NE(strf, bytes.end());
  const uint32_t rate = 570488406;
  // The rate lies 12 bytes in: 4 for the tag, 4 for the chunk size, 2 for the format code and 2
  // for the channels. It is stored low byte first.
  for (int i = 0; i < 4; ++i) strf[12 + i] = uint8_t(rate >> (8 * i));
  auto reader = Open(bytes);
  ASSERT_TRUE(reader);
  std::vector<uint8_t> pcm(1 << 16);
  // The film still opens, but its sound frames exceed kHighestSoundRate and are dropped one by
  // one.
  EXPECT_EQ(reader->ReadSound(pcm.data(), pcm.size()), 0u);
  FilmPicture picture;
  int n = 0;
  while (reader->NextPicture(picture)) ++n;
  EXPECT_EQ(n, film.frames);
}

TEST(FilmReader, RefusesWhatIsNoFilm) {
  TestFilm film;
  film.codec = "zmbv";
  std::vector<uint8_t> good = WriteTestFilm(film);
  // Leaves the 200-byte cut further down well inside the film.
  ASSERT_GT(good.size(), 400u);

  std::vector<uint8_t> unknown_codec = good;
  // Replaces the tag wherever it occurs, as the codec may be named in more than one place.
  for (size_t i = 0; i + 4 <= unknown_codec.size(); ++i) {
    if (std::memcmp(&unknown_codec[i], "ZMBV", 4) == 0) std::memcpy(&unknown_codec[i], "QQQQ", 4);
  }
  // The first picture's compressed bytes spoilt.
  std::vector<uint8_t> damaged_start = good;
  const auto movi = std::search(damaged_start.begin(), damaged_start.end(), std::begin("movi"), std::end("movi") - 1);
  const auto first_picture = std::search(movi, damaged_start.end(), std::begin("00dc"), std::end("00dc") - 1);
  ASSERT_NE(first_picture, damaged_start.end());
  // Skips the 8-byte chunk header and 8 bytes of the data, then changes 32 bytes. An XOR with a
  // value other than zero alters every byte it touches.
  for (auto at = first_picture + 16; at < first_picture + 48; ++at) *at ^= 0x5A;
  std::vector<uint8_t> garbage(5000);
  // A fixed formula, so the same garbage is tried on each run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 131 + 7);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"garbage", garbage},
      {"cut in its header", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
      {"an unknown codec", unknown_codec},
      {"a damaged first picture", damaged_start},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Open(c.bytes, &why)) << c.what;
    // A refusal has to carry a reason as well.
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string error;
  EXPECT_FALSE(FilmReader::OpenFile("/nonexistent/film.avi", KeptColors(), error));
  EXPECT_EQ(error, "cannot be opened");
}

TEST(FilmReader, AFilmWithoutPicturesIsRefused) {
  // A sound file: the container reads, but there is nothing to show.
  AVFormatContext* out = nullptr;
  ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, "wav", nullptr), 0);
  AVStream* stream = avformat_new_stream(out, nullptr);
  stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
  stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
  stream->codecpar->sample_rate = 22050;
  av_channel_layout_default(&stream->codecpar->ch_layout, 1);
  // Writes the container to memory, so the test needs no file on disk.
  ASSERT_GE(avio_open_dyn_buf(&out->pb), 0);
  ASSERT_GE(avformat_write_header(out, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  // 2205 samples of 2 bytes, a tenth of a second.
  std::vector<uint8_t> silence(4410);
  av_new_packet(packet, int(silence.size()));
  std::memcpy(packet->data, silence.data(), silence.size());
  av_write_frame(out, packet);
  av_packet_free(&packet);
  av_write_trailer(out);
  uint8_t* data = nullptr;
  // Closing hands the buffer to the caller, who frees it once it has been copied.
  const int size = avio_close_dyn_buf(out->pb, &data);
  std::vector<uint8_t> bytes(data, data + size);
  av_free(data);
  avformat_free_context(out);

  std::string why;
  EXPECT_FALSE(Open(bytes, &why));
  // The exact text shows that the container itself was read and the search for a picture stream is
  // what failed.
  EXPECT_EQ(why, "no pictures");
}

TEST(FilmReader, AFilmCutShortPlaysUpToTheCut) {
  TestFilm film;
  film.frames = 12;
  std::vector<uint8_t> bytes = WriteTestFilm(film);
  // Half the bytes keep the header and the first pictures, but not the last ones.
  bytes.resize(bytes.size() / 2);
  auto reader = Open(bytes);
  ASSERT_TRUE(reader);
  FilmPicture picture;
  int n = 0;
  // One pixel of the top row is compared with the formula for picture n, which checks that the
  // pictures before the cut come in order.
  for (; reader->NextPicture(picture); ++n) ASSERT_EQ(picture.pixels[5], TestFilmIndex(5, 0, n));
  EXPECT_GT(n, 0);
  EXPECT_LT(n, film.frames);
}

}  // namespace
}  // namespace plat
