/*
 * Checks TBAnim from file bytes to drawn pixels. Animations are described with TestAnm and
 * TestProgram, written to the scratch directory and loaded by path; the tests then compare what
 * the getters return or what drawing leaves in the current TBBuffer. Some state outlives a call:
 * resources shared by name, the current buffer, the Toolbox status and the debug reports. So the
 * status or the reports are reset before a check relies on them, and the current buffer is put
 * back afterwards.
 */
#include "toolbox/graphics/tb_anim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim_test_file.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_test_files.h"

namespace {

class AnimTest : public TBScratchDirTest {
 protected:
  // Tests may end with animations still loaded, so all resources go first, before the base class
  // tears down the scratch directory they came from.
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
  // Writes the animation and loads it.
  TBAnim* Load(const TestAnm& anm, const std::string& name = "test.anm") {
    // An animation still loaded under this name is shared, not read again. A test that rewrites a
    // file must release the old animation first, or it gets the old contents back.
    WriteFile(name, anm.File());
    return TBAnim::Load(Path(name));
  }
};

// One frame of a 16 x 8 animation whose record lies at (2, 1) and is 8 x 4.
TestAnm OneFrame(const TestProgram& program) {
  TestAnm a;
  a.width = 16;
  a.height = 8;
  a.program = program.words;
  a.program.push_back(kTBAnimEndProgram);
  a.records = {{2, 1, 8, 4, 0}};
  return a;
}

// The buffer as rows of characters: "." for 0, else the index in hexadecimal.
std::vector<std::string> Rows(const TBBuffer& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const TBColor c = b.GetPixel(x, y);
      // Only index 0 becomes a dot. Indices above 15 show their low four bits, so 16 would appear
      // as "0" and 0x17 as "7"; tests that compare rows keep to small colours.
      row.push_back(c == 0 ? '.' : "0123456789abcdef"[c & 15]);
    }
    rows.push_back(row);
  }
  return rows;
}

// Makes its own buffer current for as long as it is in scope. The buffer is declared before
// previous because members are initialized in that order, and SetCurrent needs a finished buffer.
struct Canvas {
  TBBuffer buffer{16, 8, true, 8};
  TBBuffer* previous = TBBuffer::SetCurrent(&buffer);
  // If SetCurrent named this very buffer as the previous one, null is set instead, so that no
  // pointer to a destroyed buffer stays current.
  ~Canvas() { TBBuffer::SetCurrent(previous == &buffer ? nullptr : previous); }
};

TEST_F(AnimTest, LoadSharesByNameAndFailsCleanly) {
  TestAnm anm = OneFrame(TestProgram().EndFrame());
  TBAnim* a = Load(anm);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TBAnim::Load(Path("test.anm")), a);
  EXPECT_EQ(a->references(), 2);
  // The first release lowers the count from 2 to 1 and gives 0; the second drops the last
  // reference and gives 1.
  EXPECT_EQ(a->Release(), 0);
  EXPECT_EQ(a->Release(), 1);

  TBSetStatus(kTBOk);
  EXPECT_EQ(TBAnim::Load(Path("missing.anm")), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBFileNotOpened);

  // Only the version differs from the animation that loaded above, so the refusal comes from it.
  // The new name lets the last check of this test look for leftovers of this failed load.
  anm.version = 1006;
  TBSetStatus(kTBOk);
  EXPECT_EQ(Load(anm, "new.anm"), nullptr);
  EXPECT_EQ(TBGetStatus(), kTBBadData);

  WriteFile("other.anm", TestAnm::Chunk("XYZ:", "TB"));
  EXPECT_EQ(TBAnim::Load(Path("other.anm")), nullptr);
  WriteFile("junk.anm", "not a chunk file at all");
  EXPECT_EQ(TBAnim::Load(Path("junk.anm")), nullptr);
  EXPECT_EQ(TBResource::FindByName(Path("new.anm")), nullptr);  // nothing half-built stays behind
}

TEST_F(AnimTest, FramesAndSequences) {
  TestAnm a;
  a.width = 50;
  a.height = 40;
  TestProgram p;
  p.EndFrame().EndProgram();
  a.program = p.words;
  // Record i lies at x = 10 * i and is 60 + i high, so a rectangle tells which record a frame
  // used.
  for (int16_t i = 0; i < 6; ++i) a.records.push_back({int16_t(i * 10), 0, 5, int16_t(60 + i), 0});
  // Four frames over six records: frames 0 and 1 show record 5, frame 2 record 2 and frame 3
  // record 0. Count() is therefore 4, not 6.
  a.map = {5, 5, 2, 0};
  a.sequences = {{0, 3}, {2, 9}};
  TBAnim* anim = Load(a);
  ASSERT_NE(anim, nullptr);

  EXPECT_EQ(anim->Count(), 4);
  EXPECT_EQ(anim->GetFrameRect(3), (TBRect{0, 0, 5, 60}));  // record 0 through the map
  EXPECT_EQ(anim->GetFrameRect(0), (TBRect{50, 0, 5, 65}));
  EXPECT_EQ(anim->GetFrameRect(4), TBRect{});
  // The union of the mapped records reaches from x = 0 to 50 + 5 = 55, and is as high as the
  // tallest, 65.
  EXPECT_EQ(anim->GetFrameRect(kTBAnimAllFrames), (TBRect{0, 0, 55, 65}));

  struct Case {
    int id, first, count;
  };
  // Sequence 3 runs from frame 0 to the start of the next one, 2 - 0 = 2 frames; sequence 9 runs
  // from frame 2 to the end, 4 - 2 = 2. Negative ids give the frame count for both values, and the
  // unknown id 5 gives 0 for both.
  for (const Case& k : {Case{3, 0, 2}, Case{9, 2, 2}, Case{-1, 4, 4}, Case{-2, 4, 4}, Case{5, 0, 0}}) {
    EXPECT_EQ(anim->FirstFrame(k.id), k.first) << k.id;
    EXPECT_EQ(anim->FrameCount(k.id), k.count) << k.id;
  }
  EXPECT_EQ(anim->SequenceOfFrame(2), 9);
  // Frame 2 opens sequence 9 and gives its id. Frame 1 lies inside sequence 3 without opening it
  // and gives 0, while frames outside 0 to 3 give -1.
  EXPECT_EQ(anim->SequenceOfFrame(1), 0);
  EXPECT_EQ(anim->SequenceOfFrame(4), -1);
  EXPECT_EQ(anim->SequenceOfFrame(-1), -1);
  EXPECT_EQ(anim->GetSequence(1).first_frame, 2);
  EXPECT_EQ(anim->GetSequence(1).id, 9);
  EXPECT_EQ(anim->GetSequence(2).id, 0);
}

TEST_F(AnimTest, FindTagLooksInOneFrameOrInAll) {
  TestAnm a;
  TestProgram p;
  p.Tag(4, 1, 2, 3, 4).Tag(7, 5, 6, 7, 8).EndFrame();
  // Two tags of 6 words and the end of the frame put the second frame's program at word 13.
  const uint16_t second = p.Here();
  p.Tag(8, -1, -2, 9, 9).EndFrame().EndProgram();
  a.program = p.words;
  a.records = {{100, 200, 10, 10, 0}, {10, 20, 10, 10, second}};
  TBAnim* anim = Load(a);
  ASSERT_NE(anim, nullptr);
  // Tags are stored relative to their record: 100 + 5 and 200 + 6. Id 0 matches whichever tag
  // comes first, here tag 4.
  EXPECT_EQ(anim->FindTag(0, 7), (TBRect{105, 206, 7, 8}));
  EXPECT_EQ(anim->FindTag(0, 0), (TBRect{101, 202, 3, 4}));
  EXPECT_EQ(anim->FindTag(0, 8), std::nullopt);
  // Tag 8 belongs to the second frame, whose record at (10, 20) and offset (-1, -2) give (9, 18).
  // Searching frame 0 alone stops at its end and misses it.
  EXPECT_EQ(anim->FindTag(kTBAnimAllFrames, 8), (TBRect{9, 18, 9, 9}));
  EXPECT_EQ(anim->FindTag(2, 0), std::nullopt);
}

TEST_F(AnimTest, RectanglesAreFilledOutlinedOrBoth) {
  struct Case {
    int outline, fill;
    std::vector<std::string> rows;
  };
  // Bit 0x8000 of the fill word turns filling on and the low bits give the colour. Without the
  // bit, as in the last case, the inside stays untouched.
  const Case cases[] = {
      {5, 0x8005, {"....55555.......", "....55555.......", "....55555......."}},
      {7, 0x8005, {"....77777.......", "....75557.......", "....77777......."}},
      {7, 0x0005, {"....77777.......", "....7...7.......", "....77777......."}},
  };
  for (const Case& k : cases) {
    TBAnim* anim = Load(OneFrame(TestProgram().Rect(2, 0, 5, 3, k.outline, k.fill).EndFrame()));
    ASSERT_NE(anim, nullptr);
    Canvas c;
    // Colour 9 is used by no case, so finding it again after drawing shows that the buffer's own
    // colour was restored.
    c.buffer.SetColor(9);
    anim->DrawAnimFrame(0, 0, 0, 0);
    const std::vector<std::string> rows = Rows(c.buffer);
    // The rectangle starts at the record's y of 1 and is 3 high, so only rows 1 to 3 are compared.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 4), k.rows) << k.outline << " " << k.fill;
    EXPECT_EQ(c.buffer.Color(), 9u);
    EXPECT_FALSE(c.buffer.TestFlags(kTBFill));
    // Frees the name "test.anm", so that the next case's file is really read.
    anim->Release();
  }
}

TEST_F(AnimTest, MirroringMovesTheRecordAndWhatItHolds) {
  // A 2 x 2 block at (1, 0) of the record and a line from its (0, 3) to (3, 3).
  TBAnim* anim = Load(OneFrame(TestProgram().Rect(1, 0, 2, 2, 3, 0x8003).Line(0, 3, 3, 3, 4).EndFrame()));
  ASSERT_NE(anim, nullptr);
  struct Case {
    int mode;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0,
       {"................", "...33...........", "...33...........", "................", "..4444..........",
        "................", "................", "................"}},
      {kTBMirrorX,  // record at 16 - 2 - 8 = 6, block at 8 - 1 - 2 = 5, line from 8 - 0 to 8 - 3
       {"................", "...........33...", "...........33...", "................", "...........4444.",
        "................", "................", "................"}},
      {kTBMirrorY,  // record at 8 - 1 - 4 = 3, block at 4 - 0 - 2 = 2, line at 4 - 3 = 1
       {"................", "................", "................", "................", "..4444..........",
        "...33...........", "...33...........", "................"}},
  };
  for (const Case& k : cases) {
    Canvas c;
    anim->DrawAnimFrame(0, 0, 0, k.mode);
    EXPECT_EQ(Rows(c.buffer), k.rows) << "mode " << k.mode;
  }
  // Turning half round is both mirrors.
  Canvas both, turned;
  // Constructing turned made it the current buffer, so both must be selected again before the
  // first drawing.
  TBBuffer::SetCurrent(&both.buffer);
  anim->DrawAnimFrame(0, 0, 0, kTBMirrorX | kTBMirrorY);
  TBBuffer::SetCurrent(&turned.buffer);
  anim->DrawAnimFrame(0, 0, 0, kTBRotate180);
  EXPECT_EQ(Rows(turned.buffer), Rows(both.buffer));
}

TEST_F(AnimTest, ScaleMultipliesPositionsAndSizes) {
  TBAnim* anim = Load(OneFrame(TestProgram().Rect(1, 0, 2, 2, 3, 0x8003).EndFrame()));
  ASSERT_NE(anim, nullptr);
  // The arguments are multiplier and divisor for x, then for y: x is doubled and y halved, with 1
  // / 2 rounding down to 0.
  anim->SetScale(2, 1, 1, 2);
  Canvas c;
  anim->DrawAnimFrame(0, 0, 0, 0);
  // Record (2, 1) becomes (4, 0); the block (1, 0, 2, 2) becomes (2, 0, 4, 1).
  EXPECT_EQ(Rows(c.buffer)[0], "......3333......");
  EXPECT_EQ(Rows(c.buffer)[1], "................");
}

TEST_F(AnimTest, SomeFramesDrawNothing) {
  // Word 0 ends the first frame at once. The second record starts at word 1, where the rectangle
  // is.
  TestAnm a = OneFrame(TestProgram().EndFrame().Rect(0, 0, 4, 4, 3, 0x8003).EndFrame());
  a.records.push_back({0, 0, 8, 8, 1});
  TBAnim* anim = Load(a);
  ASSERT_NE(anim, nullptr);
  const std::vector<std::string> blank = Rows(TBBuffer(16, 8, true, 8));
  Canvas c;
  anim->DrawAnimFrame(0, 0, 0, 0);  // begins with the end of the frame
  anim->DrawAnimFrame(2, 0, 0, 0);
  anim->DrawAnimFrame(-1, 0, 0, 0);
  // A height multiplier of 0 leaves nothing to draw. The same frame does draw once the scale is
  // back at 1, so the scale alone kept it blank.
  anim->SetScale(1, 1, 0, 1);
  anim->DrawAnimFrame(1, 0, 0, 0);
  EXPECT_EQ(Rows(c.buffer), blank);
  anim->SetScale(1, 1, 1, 1);
  anim->DrawAnimFrame(1, 0, 0, 0);
  EXPECT_NE(Rows(c.buffer), blank);

  TBBuffer* previous = TBBuffer::SetCurrent(nullptr);
  anim->DrawAnimFrame(1, 0, 0, 0);  // no buffer to draw into
  TBBuffer::SetCurrent(previous);
}

TEST_F(AnimTest, SoundCuesGoToTheSoundLayer) {
  TBAnim* anim = Load(OneFrame(TestProgram().Sound(3101).EndFrame()));
  ASSERT_NE(anim, nullptr);
  Canvas c;
  TBSetStatus(kTBOk);
  anim->DrawAnimFrame(0, 0, 0, 0);
  EXPECT_EQ(TBGetStatus(), kTBNoSoundDevice);  // asked for, and no device owns the number
}

TEST_F(AnimTest, TablesAreOpenedBesideTheAnimationAndOnlyByPlainNames) {
  TestAnm a = OneFrame(TestProgram().Bitmap(2, 0, 0, 0, 0).Bitmap(3, 0, 0, 0, 0).EndFrame());
  a.tables = {{2, "pics.tbb"}, {3, "../escape.tbb"}, {5, "sub/pics.tbb"}};
  TBClearDebugReports();
  TBAnim* anim = Load(a);
  ASSERT_NE(anim, nullptr);
  // The count is the highest table number plus one, 5 + 1; numbers the file doesn't use give no
  // table.
  EXPECT_EQ(anim->TableCount(), 6);
  // Opening a table doesn't need its file to exist, so slot 2 is filled although no pics.tbb was
  // written. The two names containing a slash are refused, with one debug report each.
  ASSERT_NE(anim->Table(2), nullptr);
  EXPECT_EQ(anim->Table(2)->FullName(), plat::AbsolutePath(Path("pics.tbb")));
  EXPECT_EQ(anim->Table(3), nullptr);
  EXPECT_EQ(anim->Table(5), nullptr);
  EXPECT_EQ(anim->Table(7), nullptr);
  EXPECT_EQ(TBDebugReports().size(), 2u);
  Canvas c;
  anim->DrawAnimFrame(0, 0, 0, 0);  // the table file is missing: nothing is drawn
  anim->Preload(kTBAnimAllFrames);
  anim->Unload(kTBAnimAllFrames);
}

TEST_F(AnimTest, AnimationsSharingATableCanAllBeDestroyedAtOnce) {
  TestAnm a = OneFrame(TestProgram().EndFrame());
  a.tables = {{1, "shared.tbb"}};
  TBAnim* first = Load(a, "first.anm");
  TBAnim* second = Load(a, "second.anm");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Table(1), second->Table(1));
  EXPECT_EQ(first->Table(1)->references(), 2);
  // The second animation is then destroyed after the table it refers to, which is the case under
  // test.
  TBResource::DestroyAll();  // oldest first: the table goes before the second animation
  EXPECT_EQ(TBResource::FindByName(Path("shared.tbb")), nullptr);
}

TEST_F(AnimTest, SpoiledFilesFailOrDrawWithinBounds) {
  // Every opcode, a map, sequences and tags; then each byte spoiled in turn, and the file cut short.
  TestAnm a;
  a.width = 40;
  a.height = 30;
  TestProgram p;
  p.Bitmap(1, 0, 3, 4, 5).Rect(1, 2, 30, 20, 7, 0x8009).Line(0, 0, 39, 29, 4).Sound(3101).EndFrame();
  const uint16_t second = p.Here();
  p.Op({kTBAnimSoundEx, 3102, 2, 1}).Op({kTBAnimStopSound, 3101}).Tag(2, 1, 1, 5, 5).Rect(-5, -5, 60, 3, 1, 2).EndFrame();
  p.EndProgram();
  a.program = p.words;
  a.records = {{2, 3, 36, 26, 0}, {-4, 0, 44, 30, second}};
  a.map = {0, 1, 1, 0};
  a.sequences = {{0, 1}, {2, 2}};
  a.tables = {{1, "x.tbb"}};
  const std::string whole = a.File();
  std::vector<std::string> spoiled;
  for (size_t i = 0; i < whole.size(); ++i) {
    // Flips the lowest bit, the highest bit and all bits, which gives small changes, sign changes
    // and large ones.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::string bytes = whole;
      bytes[i] = char(uint8_t(bytes[i]) ^ flip);
      spoiled.push_back(bytes);
    }
    spoiled.push_back(whole.substr(0, i));
  }
  TBBuffer buffer(64, 48, true, 8);
  TBBuffer::SetCurrent(&buffer);
  int loaded = 0;
  for (const std::string& bytes : spoiled) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(Path("s.anm"), std::ios::binary | std::ios::trunc) << bytes;
    TBAnim* anim = TBAnim::Load(Path("s.anm"));
    if (!anim) continue;
    ++loaded;
    for (int scale : {1, 3}) {
      anim->SetScale(scale, 2, 1, scale);
      // Goes one frame past either end, and through every combination of the four low mode bits.
      for (int f = -1; f <= anim->Count(); ++f)
        for (int mode = 0; mode < 16; ++mode) anim->DrawAnimFrame(f, 5, -3, mode);
    }
    anim->GetFrameRect(kTBAnimAllFrames);
    anim->FindTag(kTBAnimAllFrames, 0);
    for (int i = -1; i <= anim->SequenceCount(); ++i) anim->FrameCount(anim->GetSequence(i).id);
    anim->Preload(kTBAnimAllFrames);
    anim->Unload(0);
    // Without this the next round would share this animation by name instead of reading its own
    // spoiled file.
    anim->Release();
  }
  // Guards against a loop that skips every file and so tests nothing.
  EXPECT_GT(loaded, 0);  // spoiled coordinates and colours still load
  // The buffer is local, so it must stop being current before it goes out of scope.
  TBBuffer::SetCurrent(nullptr);
}

}  // namespace
