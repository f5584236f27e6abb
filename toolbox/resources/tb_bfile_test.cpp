/*
 * Checks chunk files through real files in a scratch directory: the bytes the writer produces, how
 * searches count and continue, chunks read from inside a volume, refused writes and damaged input.
 * Most tests share the file made by WriteSample, and Found turns a search plus read into one
 * comparable string. The order of searches within a test matters, since each one starts from where
 * the last left the reader.
 */
#include "toolbox/resources/tb_bfile.h"

#include <gtest/gtest.h>

#include "toolbox/resources/tb_test_files.h"

namespace {

// Builds the bytes without TBBFile, so that the writer is compared with an independent result and
// damaged files can be put together.
std::string Chunk(const std::string& tag, const std::string& data, bool holds_chunks = false) {
  std::string bytes = tag;
  TBAppendLE32(bytes, static_cast<uint32_t>(data.size()) | (holds_chunks ? 0x80000000u : 0));
  return bytes + data;
}

class TBBFileTest : public TBScratchDirTest {
 protected:
  // ITF: { INF: "abc", BTN: "12345" }, BMP: "1", BMP: "2", BMP: "3"
  void WriteSample() {
    // The file is closed when this object goes out of scope, so the tests read complete data.
    TBBFile out;
    ASSERT_TRUE(out.Open("sample.tbb", "wb"));
    ASSERT_TRUE(out.BeginChunk("ITF:"));
    ASSERT_TRUE(out.BeginChunk("INF:"));
    out.Write("abc", 3);
    ASSERT_TRUE(out.EndChunk());
    ASSERT_TRUE(out.BeginChunk("BTN:"));
    out.Write("12345", 5);
    ASSERT_TRUE(out.EndChunk());
    ASSERT_TRUE(out.EndChunk());
    for (const char* data : {"1", "2", "3"}) {
      ASSERT_TRUE(out.BeginChunk("BMP:"));
      out.Write(data, 1);
      ASSERT_TRUE(out.EndChunk());
    }
    // All chunks are closed by now, so one more end must be refused.
    EXPECT_FALSE(out.EndChunk());
  }

  // The data of the chunk found, read through the stream.
  static std::string Found(TBBFile& file, std::string_view path, int occurrence) {
    // A failed search gives a marker that differs from all sample data.
    if (!file.FindChunk(path, occurrence)) return "<none>";
    std::string data(file.ChunkLength(), '\0');
    file.Read(data.data(), data.size());
    return data;
  }
};

TEST_F(TBBFileTest, WriterNestsChunksAndMarksParents) {
  WriteSample();
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Path("sample.tbb"), bytes));
  const std::string expected = Chunk("ITF:", Chunk("INF:", "abc") + Chunk("BTN:", "12345"), true) +
                               Chunk("BMP:", "1") + Chunk("BMP:", "2") + Chunk("BMP:", "3");
  EXPECT_EQ(bytes, expected);

  TBBFile in;
  ASSERT_TRUE(in.Open("sample.tbb", "rb"));
  ASSERT_TRUE(in.FindChunk("ITF:INF:", 0));
  // The "ITF:" header and the "INF:" header take 8 bytes each, so the data starts at 16.
  EXPECT_EQ(in.Tell(), 16);
  EXPECT_EQ(Found(in, "ITF:BTN:", 0), "12345");
  // The first "ITF:" lies behind the reader, which forces a restart. Its data is two chunks, 8 + 3
  // and 8 + 5 bytes, 24 in all.
  EXPECT_EQ(Found(in, "ITF:", 1), std::string(bytes.substr(8, 24)));
}

TEST_F(TBBFileTest, OccurrencesCountFromTheStartWhateverTheMix) {
  WriteSample();
  TBBFile in;
  ASSERT_TRUE(in.Open("sample.tbb", "rb"));
  EXPECT_EQ(Found(in, "BMP:", 2), "2");
  // Moves on from a counted match, so this one is known to be the third, and asking for the first
  // next has to restart.
  EXPECT_EQ(Found(in, "BMP:", -1), "3");
  EXPECT_EQ(Found(in, "BMP:", 1), "1");
  EXPECT_EQ(Found(in, "ITF:INF:", 0), "<none>");  // it lies behind the reader
  EXPECT_EQ(Found(in, "ITF:INF:", 1), "abc");
  EXPECT_EQ(Found(in, "BMP:", 0), "1");   // next from here, not counted
  EXPECT_EQ(Found(in, "BMP:", -1), "2");
  // The two searches before left the position uncounted, so the reader cannot tell that it already
  // stands on the second match.
  EXPECT_EQ(Found(in, "BMP:", 2), "2");   // counted from the start again
  EXPECT_EQ(Found(in, "BMP:", 3), "3");
  EXPECT_EQ(Found(in, "BMP:", 4), "<none>");
  EXPECT_EQ(in.Tell(), in.Length());      // as before the failed search
  EXPECT_EQ(Found(in, "BMP:", -1), "<none>");
  // The failed searches kept the count at 3, so this only goes back to the data of the same chunk.
  EXPECT_EQ(Found(in, "BMP:", 3), "3");
  // A valid length that matches nothing; the three-character path below is refused before any
  // walk.
  EXPECT_EQ(Found(in, "NONE", 1), "<none>");
  EXPECT_EQ(Found(in, "BMP", 1), "<none>");
}

TEST_F(TBBFileTest, OccurrenceZeroStaysOnAnUnreadChunk) {
  WriteSample();
  TBBFile in;
  ASSERT_TRUE(in.Open("sample.tbb", "rb"));
  ASSERT_TRUE(in.FindChunk("BMP:", 1));
  // Nothing was read since the last call, so the reader stays; once Found has read the data, the
  // same call moves on to "2".
  ASSERT_TRUE(in.FindChunk("BMP:", 0));
  EXPECT_EQ(Found(in, "BMP:", 0), "1");
  EXPECT_EQ(Found(in, "BMP:", 0), "2");
}

TEST_F(TBBFileTest, ChunksInsideAVolumeEntry) {
  WriteSample();
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Path("sample.tbb"), bytes));
  // The neighbouring entries hold "BMP:" chunks too, so a search that left the entry would find a
  // wrong one.
  WriteFile("v.tbv", TBMakeTestVolume({{"FIRST.DAT", Chunk("BMP:", "first volume entry")}, {"SAMPLE.ITF", bytes},
                                       {"AFTER.DAT", Chunk("BMP:", "next entry")}}));
  ASSERT_TRUE(TBMountVolume("v.tbv", 0));
  ASSERT_TRUE(plat::RemoveFile(Path("sample.tbb")));
  TBBFile in;
  ASSERT_TRUE(in.Open("SAMPLE.ITF", "rb"));
  EXPECT_EQ(Found(in, "ITF:BTN:", 1), "12345");
  EXPECT_EQ(Found(in, "BMP:", 1), "1");
  EXPECT_EQ(Found(in, "BMP:", 4), "<none>");
  // Volume entries cannot be written, so the tag write fails and no chunk is opened.
  EXPECT_FALSE(in.BeginChunk("NEW:"));
}

TEST_F(TBBFileTest, WriterRefusesWhatItCannotWrite) {
  TBBFile out;
  ASSERT_TRUE(out.Open("w.tbb", "wb"));
  EXPECT_FALSE(out.BeginChunk("TOOLONG"));
  EXPECT_FALSE(out.EndChunk());
  ASSERT_TRUE(out.BeginChunk("ONE:"));
  ASSERT_TRUE(out.BeginChunk("TWO:"));
  EXPECT_FALSE(out.BeginChunk("TRI:"));
  // The open "TWO:" starts at 8, so its length would be 2 - 8 - 8 = -14. The refusal leaves it
  // open, and both ends succeed once the stream is back at the end.
  out.Seek(2, 0);
  EXPECT_FALSE(out.EndChunk());  // before its start
  out.Seek(0, 2);
  EXPECT_TRUE(out.EndChunk());
  EXPECT_TRUE(out.EndChunk());
  TBFile plain;
  EXPECT_FALSE(plain.BeginChunk("ONE:"));
  EXPECT_FALSE(plain.FindChunk("ONE:", 1));
}

TEST_F(TBBFileTest, CorruptFilesFailWithoutLooping) {
  const std::string good = Chunk("BMP:", "ok");
  const auto header = [](const char* tag, uint32_t length) {
    std::string bytes = tag;
    TBAppendLE32(bytes, length);
    return bytes;
  };
  // In the case of the overlong child, the parent has 10 data bytes but the child needs 8 + 6. In
  // the third-level case the search succeeds because "ITF:INF:" matches before the walk meets the
  // deeper chunk.
  const struct {
    const char* what;
    std::string bytes;
    bool first_found;   // the good chunk in front still reads
    bool nested_found;  // "ITF:INF:"
  } cases[] = {
      {"empty", "", false, false},
      {"first tag byte a space", " MP:" + good.substr(4), false, false},
      {"first tag byte a control code", "\x01MP:" + good.substr(4), false, false},
      {"length past the end of the file", good + header("BIG:", 0x7FFFFFF0), true, false},
      {"child longer than its parent",
       good + header("ITF:", 0x8000000A) + header("INF:", 6) + "ab" + Chunk("BMP:", "late"), true, false},
      {"third level", good + Chunk("ITF:", Chunk("INF:", Chunk("DEP:", "x"), true), true), true, true},
      {"header cut at the end", good + "ITF:\x05", true, false},
      {"header shorter than a tag", "BM", false, false},
  };
  for (const auto& c : cases) {
    WriteFile("bad.tbb", c.bytes);
    TBBFile in;
    ASSERT_TRUE(in.Open("bad.tbb", "rb")) << c.what;
    EXPECT_EQ(in.FindChunk("BMP:", 1), c.first_found) << c.what;
    // The walk must stop at the damage, not skip it and pick up a later "BMP:".
    EXPECT_FALSE(in.FindChunk("BMP:", 2)) << c.what;
    EXPECT_EQ(in.FindChunk("ITF:INF:", 1), c.nested_found) << c.what;
    EXPECT_FALSE(in.FindChunk("ZZZ:", -1)) << c.what;
  }
}

}  // namespace
