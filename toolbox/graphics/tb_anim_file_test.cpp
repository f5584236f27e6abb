/*
 * Checks the chunk decoders and the table name helpers on bytes built in memory, without opening a
 * file. TwoFrames supplies a well-formed animation that the layout, refusal and truncation tests
 * share, and the refusal cases each spoil one thing in a fresh copy. The remaining tests build
 * small animations of their own for offsets past 16 bits, old mirror modes, animations without
 * frames and tag chunks.
 */
#include "toolbox/graphics/tb_anim_file.h"

#include <gtest/gtest.h>

#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim_test_file.h"

namespace {

// The span points into the string, so a temporary passed here lasts only to the end of the full
// expression, which is enough for a decoder call.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Two frames over two records through a map, two sequences, a program of two frames.
TestAnm TwoFrames(int version) {
  TestAnm a;
  a.version = version;
  a.width = 120;
  a.height = 90;
  TestProgram p;
  const uint16_t first = p.Here();
  // A rectangle takes 7 words and the frame end 1, so the second frame starts at word 8.
  p.Rect(1, 2, 3, 4, 5, 0x8006).EndFrame();
  const uint16_t second = p.Here();
  // Adds 6 + 6 + 1 + 1 = 14 words, which makes 22 in the whole program.
  p.Bitmap(1, 7, -3, 4, 1).Line(0, 0, 9, 9, 12).EndFrame().EndProgram();
  a.program = p.words;
  a.records = {{10, 20, 30, 40, first}, {-5, 6, 7, 8, second}};
  a.map = {1, 0, 1};
  a.sequences = {{0, 3}, {2, 9}};
  return a;
}

TEST(AnimFileTest, DecodesEveryVersionLayout) {
  // 1001 and 1002 lie on either side of the spare fields, 1004 and 1005 on either side of the
  // wider program size.
  for (int version : {1000, 1001, 1002, 1004, 1005}) {
    SCOPED_TRACE(version);
    TBAnimContents c;
    ASSERT_EQ(TBDecodeAnimChunk(Bytes(TwoFrames(version).AnmData()), c), kTBOk);
    EXPECT_EQ(c.version, version);
    EXPECT_EQ(c.width, 120);
    EXPECT_EQ(c.height, 90);
    EXPECT_EQ(c.map, (std::vector<uint16_t>{1, 0, 1}));
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[1].x, -5);
    EXPECT_EQ(c.records[1].h, 8);
    EXPECT_EQ(c.records[1].program, 8u);
    ASSERT_EQ(c.sequences.size(), 2u);
    EXPECT_EQ(c.sequences[1].first_frame, 2);
    EXPECT_EQ(c.sequences[1].id, 9);
    EXPECT_EQ(c.program.size(), 22u);
  }
}

TEST(AnimFileTest, OffsetsThatGoDownHavePassed65536Words) {
  TestAnm a;
  TestProgram p;
  p.EndFrame();
  // Frame 1 starts at word 0x10002, beyond what 16 bits hold.
  p.words.resize(0x10002, kTBAnimEndFrame);
  p.EndFrame().EndProgram();
  a.program = p.words;
  // The last offset is the low half of 0x10002; being lower than 0xFFFF, it makes the decoder add
  // 0x10000.
  a.records = {{0, 0, 1, 1, 0}, {0, 0, 1, 1, 0xFFFF}, {0, 0, 1, 1, 0x0002}};
  TBAnimContents c;
  ASSERT_EQ(TBDecodeAnimChunk(Bytes(a.AnmData()), c), kTBOk);
  EXPECT_EQ(c.records[1].program, 0xFFFFu);
  EXPECT_EQ(c.records[2].program, 0x10002u);
}

TEST(AnimFileTest, OldFilesHaveTheirPlainMirrorsSwapped) {
  struct Case {
    int mode, before1002;
  };
  // Rotations keep their meaning; only a lone mirror changes sides.
  const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {7, 7}, {8, 8}, {9, 10}, {12, 12}};
  for (const Case& k : cases) {
    for (int version : {1001, 1002}) {
      TestAnm a;
      a.version = version;
      a.program = TestProgram().Bitmap(1, 0, 0, 0, k.mode).EndFrame().EndProgram().words;
      a.records = {{0, 0, 1, 1, 0}};
      TBAnimContents c;
      ASSERT_EQ(TBDecodeAnimChunk(Bytes(a.AnmData()), c), kTBOk);
      // The bitmap instruction starts at word 0, so word 5 is its draw mode.
      EXPECT_EQ(c.program[5], version < 1002 ? k.before1002 : k.mode) << "mode " << k.mode << " version " << version;
    }
  }
}

TEST(AnimFileTest, RefusesBadChunks) {
  struct Case {
    const char* what;
    void (*spoil)(TestAnm&);
  };
  // The count fields are read as signed, so 0xFFFF is -1, 0x8000 is -32768 and 0xFFFE is -2.
  // Offset 22 is one past the last word, and 9 is the second word of the bitmap instruction at 8.
  // Opcode 9 is the first one past the length table, which covers 0 to 8.
  const Case cases[] = {
      {"version above 1005", [](TestAnm& a) { a.version = 1006; }},
      {"negative map count", [](TestAnm& a) { a.map_count = 0xFFFF; }},
      {"negative record count", [](TestAnm& a) { a.record_count = 0x8000; }},
      {"negative sequence count", [](TestAnm& a) { a.sequence_count = 0xFFFE; }},
      {"more records than present", [](TestAnm& a) { a.record_count = 300; }},
      {"program larger than the chunk", [](TestAnm& a) { a.program_bytes = 0x7FFFFFFF; }},
      {"map entry beyond the records", [](TestAnm& a) { a.map[2] = 2; }},
      {"offset beyond the program", [](TestAnm& a) { a.records[1].offset = 22; }},
      {"offset inside an instruction", [](TestAnm& a) { a.records[1].offset = 9; }},
      {"unknown opcode", [](TestAnm& a) { a.program[8] = 9; }},
      {"program without an end", [](TestAnm& a) { a.program.back() = kTBAnimEndFrame; }},
      {"instruction cut off by the end", [](TestAnm& a) {
         a.program.pop_back();
         // A line needs 6 words but only its opcode is left, so the walk fails on length and not
         // on a missing end.
         a.program.push_back(kTBAnimLine);
       }},
  };
  for (const Case& k : cases) {
    // Built anew for each case, so that one spoiled field cannot cause the refusal of the next.
    TestAnm a = TwoFrames(1005);
    k.spoil(a);
    TBAnimContents c;
    EXPECT_EQ(TBDecodeAnimChunk(Bytes(a.AnmData()), c), kTBBadData) << k.what;
  }
  std::string wrongSignature = TwoFrames(1005).AnmData();
  wrongSignature[1] = 'X';
  TBAnimContents c;
  EXPECT_EQ(TBDecodeAnimChunk(Bytes(wrongSignature), c), kTBBadData);
}

TEST(AnimFileTest, EveryShortenedChunkIsRefused) {
  for (int version : {1001, 1005}) {
    const std::string whole = TwoFrames(version).AnmData();
    // Stops one byte short of the whole chunk. Even that cut must fail, because the sizes in the
    // header then promise more than is left.
    for (size_t n = 0; n < whole.size(); ++n) {
      TBAnimContents c;
      EXPECT_EQ(TBDecodeAnimChunk(Bytes(whole.substr(0, n)), c), kTBBadData) << version << " cut at " << n;
    }
  }
}

TEST(AnimFileTest, AnAnimationWithoutFramesNeedsNoProgram) {
  TestAnm a;
  a.width = 10;
  TBAnimContents c;
  // The empty program has no end opcode, so the walk fails, yet the status is kTBOk because there
  // are no records.
  EXPECT_EQ(TBDecodeAnimChunk(Bytes(a.AnmData()), c), kTBOk);
  EXPECT_TRUE(c.records.empty());
}

TEST(AnimFileTest, ReadsTableNamesUpTo511Characters) {
  TestAnm a;
  a.tables = {{1, "fish.tbb"}, {4, std::string(511, 'n')}};
  std::vector<TBAnimTableName> tables;
  ASSERT_EQ(TBDecodeAnimTags(Bytes(a.TagData()), tables), kTBOk);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].number, 1);
  EXPECT_EQ(tables[0].name, "fish.tbb");
  EXPECT_EQ(tables[1].number, 4);

  // Makes the second name 512 characters, one more than allowed.
  a.tables[1].second.push_back('n');
  EXPECT_EQ(TBDecodeAnimTags(Bytes(a.TagData()), tables), kTBBadData);
  // Nine bytes hold the count, the first number and "fish.", so the name breaks off before its
  // zero.
  const std::string cut = a.TagData().substr(0, 9);
  EXPECT_EQ(TBDecodeAnimTags(Bytes(cut), tables), kTBBadData);
}

TEST(AnimFileTest, TableNamesMustBePlainFileNames) {
  // Both kinds of slash and the colon are refused whatever the platform, as the check looks only
  // at characters.
  const std::pair<const char*, bool> cases[] = {
      {"FISH.TBB", true}, {"fish", true},         {"", false},         {".", false},        {"..", false},
      {"../x.tbb", false}, {"sub/x.tbb", false}, {"sub\\x.tbb", false}, {"C:x.tbb", false}, {"/etc/passwd", false},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(TBAnimTableNameIsPlain(name), plain) << name;
}

TEST(AnimFileTest, TablesLieBesideTheAnimation) {
  // The cases cover a cut at a slash, at a backslash and at a drive colon, then a bare file name
  // that is replaced whole. The last two have no dot after the cut and count as directories, with
  // a separator added only where none is present.
  const char* cases[][3] = {
      {"/data/anims/FISH.ANM", "fish.tbb", "/data/anims/fish.tbb"},
      {"C:\\GAME\\FISH.ANM", "fish.tbb", "C:\\GAME\\fish.tbb"},
      {"D:FISH.ANM", "fish.tbb", "D:fish.tbb"},
      {"FISH.ANM", "fish.tbb", "fish.tbb"},
      {"/data/anims", "fish.tbb", "/data/anims/fish.tbb"},
      {"/data/anims/", "fish.tbb", "/data/anims/fish.tbb"},
  };
  for (const auto& k : cases) EXPECT_EQ(TBAnimTablePath(k[0], k[1]), k[2]) << k[0];
}

}  // namespace
