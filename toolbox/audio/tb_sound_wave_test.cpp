/*
 * Tests the wave reader on files written to a scratch directory or packed in a volume.
 * TBMakeTestWave builds a valid file, and the tests vary its format, stated size or single header
 * fields. The accepted cases check where the samples end; the refused ones run in both reading
 * modes.
 */
#include "toolbox/audio/tb_sound_wave.h"

#include <gtest/gtest.h>

#include "toolbox/audio/tb_sound_test_files.h"

namespace {

class TBSoundWaveTest : public TBScratchDirTest {};

TEST_F(TBSoundWaveTest, ReadsCanonicalFilesOfEveryFormat) {
  struct Case {
    int channels, bits, rate;
  } cases[] = {{1, 8, 11025}, {2, 8, 22050}, {1, 16, 44100}, {2, 16, 48000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << "x" << c.bits << " " << c.rate);
    // Ten frames of samples: stereo at 16 bits gives 2 * 16 / 8 * 10 = 40 bytes.
    const std::string samples(size_t(c.channels * c.bits / 8 * 10), '\x11');
    WriteFile("a.wav", TBMakeTestWave(c.channels, c.bits, c.rate, samples));
    // The file was written as a.wav, so this also checks that the lookup ignores case.
    std::optional<TBWave> wave = ReadWave("A.WAV", false);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->format.channels, c.channels);
    EXPECT_EQ(wave->format.bits, c.bits);
    EXPECT_EQ(wave->format.rate, c.rate);
    EXPECT_EQ(wave->data_size, samples.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave->Samples()), wave->data_size), samples);
    // A header-only read must report the same data size although it holds just 44 bytes.
    std::optional<TBWave> header = ReadWave("a.wav", true);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bytes.size(), kTBWaveHeaderSize);
    EXPECT_EQ(header->data_size, samples.size());
  }
}

TEST_F(TBSoundWaveTest, ReadsThroughVolumesAndKeepsTrailingChunksOut) {
  // Writers often put a LIST chunk after the data; the data size says where the samples end.
  const std::string wave = TBMakeTestWave(1, 16, 22050, "abcd") + "LIST" + std::string("\4\0\0\0info", 8);
  // The packed file has 44 + 4 + 12 = 60 bytes; the reader must return the first 48 and leave the
  // LIST chunk out.
  WriteFile("v.tbv", TBMakeTestVolume({{"sx_3001.wav", wave}}));
  ASSERT_TRUE(TBMountVolume("v.tbv", 0));
  std::optional<TBWave> read = ReadWave("SX_3001.WAV", false);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->data_size, 4u);
  EXPECT_EQ(read->bytes.size(), kTBWaveHeaderSize + 4);
}

// Sizes that run past the end are cut to the whole frames present, never read beyond.
TEST_F(TBSoundWaveTest, DataSizePastTheEndIsCutToTheFile) {
  // The stated size goes into the header while the samples set the real length. In the second row
  // 7 bytes are present and a frame takes 4, so 4 remain.
  struct Case {
    int channels, bits;
    std::string samples;
    int64_t stated;
    uint32_t expected;
  } cases[] = {
      {1, 8, "abc", 0x7FFFF000, 3},   // a writer that could not go back to fill in the size
      {2, 16, "abcdefg", 1000, 4},    // a torn last frame is dropped
      {1, 16, "abcd", 2, 2},          // a smaller stated size wins
      {1, 16, "abcd", 0xFFFFFFFF, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stated);
    WriteFile("a.wav", TBMakeTestWave(c.channels, c.bits, 8000, c.samples, c.stated));
    std::optional<TBWave> wave = ReadWave("a.wav", false);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->data_size, c.expected);
    EXPECT_EQ(wave->bytes.size(), kTBWaveHeaderSize + c.expected);
  }
}

TEST_F(TBSoundWaveTest, RefusesWhatIsNotACanonicalPcmFile) {
  const std::string good = TBMakeTestWave(1, 16, 22050, "abcd");
  // Overwrites bytes in place, so the length and the other fields stay valid and the refusal comes
  // from the changed field.
  auto spoiled = [&](size_t offset, const std::string& with) {
    std::string bytes = good;
    bytes.replace(offset, with.size(), with);
    return bytes;
  };
  std::string extra_chunk = good;  // a "fact" chunk before the data moves "data" away from 36
  // The 12 inserted bytes are the chunk name, a little-endian size of 4 and four bytes of content.
  extra_chunk.insert(36, std::string("fact\4\0\0\0\0\0\0\0", 12));
  std::string extensible = good;   // an 18-byte format chunk
  // Just the size field changes; "data" stays at offset 36, so the format size alone causes the
  // refusal.
  extensible.replace(16, 4, std::string("\x12\0\0\0", 4));
  // Some rows pass the layout checks and fail on size: "header only" has no sample bytes, and
  // "less than a frame" has 3 bytes against a 4-byte frame, which rounds down to 0.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 44)},
      {"short header", good.substr(0, 40)},
      {"not RIFF", spoiled(0, "RIFX")},
      {"not WAVE", spoiled(8, "AVI ")},
      {"no fmt", spoiled(12, "junk")},
      {"no data at 36", spoiled(36, "LIST")},
      {"extra chunk before data", extra_chunk},
      {"format chunk of 18 bytes", extensible},
      {"compressed", TBMakeTestWave(1, 16, 22050, "abcd", -1, 2)},
      {"extensible tag", TBMakeTestWave(1, 16, 22050, "abcd", -1, 0xFFFE)},
      {"three channels", TBMakeTestWave(3, 16, 22050, "abcdef")},
      {"24 bits", TBMakeTestWave(1, 24, 22050, "abc")},
      {"no channels", TBMakeTestWave(0, 16, 22050, "abcd")},
      {"rate zero", TBMakeTestWave(1, 16, 0, "abcd")},
      {"block align wrong", spoiled(32, std::string("\4\0", 2))},
      {"data size zero", TBMakeTestWave(1, 16, 22050, "abcd", 0)},
      {"less than a frame", TBMakeTestWave(2, 16, 22050, "abc")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("bad.wav", c.bytes);
    EXPECT_FALSE(ReadWave("bad.wav", false));
    // The header is checked before the modes part, so a header-only read must refuse the same
    // files.
    EXPECT_FALSE(ReadWave("bad.wav", true));
  }
  EXPECT_FALSE(ReadWave("missing.wav", false));
}

}  // namespace
