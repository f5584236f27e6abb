/*
 * Checks the animation writer by loading its files back with TBAnim, and in one case by looking at
 * the bytes as well. The fixture writes into a scratch directory and loads from there. Tests that
 * draw or preload first write a small bitmap table, then compare pixels or the loaded state of its
 * pictures. The last test spoils a good design in one way at a time and expects a refusal with a
 * reason.
 */
#include "tools/data/anim_writer.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/palette_plan.h"

namespace {

class AnimWriterTest : public TBScratchDirTest {
 protected:
  void TearDown() override {
    // Loaded animations belong to the resource system, which is why no test deletes one. They go
    // before the scratch directory that holds their files.
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
  TBAnim* WriteAndLoad(const AnimDesign& design, const std::string& name = "a.anm") {
    std::string file, error;
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
    // Callers check the returned pointer themselves.
    EXPECT_TRUE(WriteAnm(design, file, error)) << error;
    WriteFile(name, file);
    return TBAnim::Load(Path(name));
  }
  // A table of one picture, w x h, every pixel the index 7, and a 1 x 1 picture of 9.
  void WriteTable(const std::string& name, int w, int h) {
    // Both colours differ from 0, the value of an untouched pixel in these tests, so drawn pixels
    // can be told from the background.
    BitmapPicture block(w, h, 1), dot(1, 1, 1);
    for (int y = 0; y < h; ++y) std::fill_n(block.Row(y), w, uint8_t(7));
    dot.Row(0)[0] = 9;
    const BitmapPicture pictures[] = {block, dot};
    const TBPalette palette = FishingPalette();
    std::string file;
    ASSERT_TRUE(WriteTbb(pictures, &palette, file));
    WriteFile(name, file);
  }
};

// The first x, from the left, whose pixel in row y is not 0; -1 if none.
int FirstInk(const TBBuffer& b, int y) {
  for (int x = 0; x < b.Width(); ++x)
    if (b.GetPixel(x, y)) return x;
  return -1;
}

TEST_F(AnimWriterTest, RoundTripsThroughTheReader) {
  // One version for each layout: 1001 has the mirror bits swapped and no spare fields, 1002 has
  // the spare fields, and 1005 has the 32-bit program size.
  for (int version : {1001, 1002, 1005}) {
    SCOPED_TRACE(version);
    AnimDesign design;
    design.version = version;
    design.width = 320;
    design.height = 200;
    design.frames.push_back(AnimFrame({10, 20, 30, 40}).Rect(0, 0, 4, 4, 35, 36).Tag(3, 1, 2, 3, 4));
    design.frames.push_back(AnimFrame({-5, 0, 300, 7}).Bitmap(1, 0, 2, 3, kTBMirrorY).Line(0, 0, 5, 5, 40).Sound(3101));
    design.frames.push_back(AnimFrame({0, 0, 1, 1}));
    // Four frames from three records, one of them used twice. Frame 3 is record 0, which is why
    // its rectangle below is the first one given.
    design.frame_map = {2, 1, 1, 0};
    design.sequences = {{0, 4}, {1, 6}};
    design.tables = {{1, "pics.tbb"}, {3, "more.tbb"}};
    TBAnim* anim = WriteAndLoad(design, "v" + std::to_string(version) + ".anm");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->Version(), version);
    EXPECT_EQ(anim->Width(), 320);
    EXPECT_EQ(anim->Count(), 4);
    EXPECT_EQ(anim->GetFrameRect(3), (TBRect{10, 20, 30, 40}));
    EXPECT_EQ(anim->GetFrameRect(1), (TBRect{-5, 0, 300, 7}));
    // The tag was given at 1, 2 inside a record at 10, 20, and is reported in the animation's
    // coordinates: 11, 22.
    EXPECT_EQ(anim->FindTag(3, 3), (TBRect{11, 22, 3, 4}));
    EXPECT_EQ(anim->FrameCount(4), 1);
    // A sequence runs up to the start of the next one or the end of the map: id 4 has frame 0
    // alone, id 6 has frames 1 to 3.
    EXPECT_EQ(anim->FrameCount(6), 3);
    // The count is the highest table number plus one, so numbers 0 and 2, which have no name, are
    // included.
    EXPECT_EQ(anim->TableCount(), 4);
    // This test writes no bitmap tables to disk, so a table can be had before its file is there.
    EXPECT_NE(anim->Table(3), nullptr);
  }
}

TEST_F(AnimWriterTest, BitmapsAreMirroredWithinTheirRecord) {
  WriteTable("pics.tbb", 20, 2);
  AnimDesign design;
  design.width = 200;
  design.height = 10;
  design.frames.push_back(AnimFrame({0, 0, 100, 4}).Bitmap(1, 0, 10, 0));
  design.tables = {{1, "pics.tbb"}};
  TBAnim* anim = WriteAndLoad(design);
  ASSERT_NE(anim, nullptr);
  struct Case {
    // The left edge and top row of the picture once drawn. For kTBMirrorY the record moves to 10 -
    // 0 - 4 = 6 and the picture within it to 4 - 0 - 2 = 2, which gives row 8.
    int mode, x, row;
  };
  // Record at 0 (200 - 0 - 100 = 100 mirrored); the picture at 10 (100 - 10 - 20 = 70).
  for (const Case& k : {Case{0, 10, 0}, Case{kTBMirrorX, 170, 0}, Case{kTBMirrorY, 10, 8}}) {
    TBBuffer buffer(200, 10, true, 8);
    // DrawAnimFrame is given no target; it draws into the current buffer.
    TBBuffer::SetCurrent(&buffer);
    anim->DrawAnimFrame(0, 0, 0, k.mode);
    EXPECT_EQ(FirstInk(buffer, k.row), k.x) << "mode " << k.mode;
    EXPECT_EQ(buffer.GetPixel(k.x + 19, k.row + 1), 7u);
    // Together with the line above, this pins the right edge: column 19 is drawn and column 20 is
    // not.
    EXPECT_EQ(buffer.GetPixel(k.x + 20, k.row), 0u);
  }
}

TEST_F(AnimWriterTest, OldFilesStoreTheMirrorsTheOtherWayRound) {
  // A 1 x 2 picture, 7 above 9, drawn mirrored top to bottom.
  BitmapPicture column(1, 2, 1);
  column.Row(0)[0] = 7;
  column.Row(1)[0] = 9;
  const TBPalette palette = FishingPalette();
  std::string table, file, error;
  ASSERT_TRUE(WriteTbb(std::span(&column, 1), &palette, table));
  WriteFile("col.tbb", table);
  AnimDesign design;
  design.version = 1001;
  design.width = design.height = 4;
  design.frames.push_back(AnimFrame({0, 0, 4, 4}).Bitmap(1, 0, 0, 0, kTBMirrorY));
  design.tables = {{1, "col.tbb"}};
  // The bytes sought are six little-endian words: opcode 2, table 1, index 0, position 0, 0 and
  // mode 1. Their length is given because a plain literal would end at the first zero byte.
  ASSERT_TRUE(WriteAnm(design, file, error));
  // The stored mode is the old one, 1.
  EXPECT_NE(file.find(std::string("\x02\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00", 12)), std::string::npos);
  WriteFile("old.anm", file);
  TBAnim* anim = TBAnim::Load(Path("old.anm"));
  ASSERT_NE(anim, nullptr);
  TBBuffer buffer(4, 4, true, 8);
  TBBuffer::SetCurrent(&buffer);
  anim->DrawAnimFrame(0, 0, 0, 0);
  // The 9 on top shows that the reader turned the stored 1 back into a top-to-bottom mirror.
  EXPECT_EQ(buffer.GetPixel(0, 0), 9u);
  EXPECT_EQ(buffer.GetPixel(0, 1), 7u);
}

TEST_F(AnimWriterTest, PreloadReadsTheBitmapsAFrameUses) {
  WriteTable("pics.tbb", 3, 3);
  AnimDesign design;
  design.frames.push_back(AnimFrame({0, 0, 3, 3}).Bitmap(1, 1, 0, 0));
  design.tables = {{1, "pics.tbb"}};
  TBAnim* anim = WriteAndLoad(design);
  ASSERT_NE(anim, nullptr);
  TBBitmapTable* table = anim->Table(1);
  ASSERT_NE(table, nullptr);
  // Starts from a known state, so that the picture found loaded below must come from Preload.
  anim->Unload(kTBAnimAllFrames);
  EXPECT_FALSE(table->Loaded(1));
  anim->Preload(0);
  EXPECT_TRUE(table->Loaded(1));
  anim->Unload(0);
  EXPECT_FALSE(table->Loaded(1));
  anim->Preload(kTBAnimAllFrames);
  // Picture 0 is loaded as well, though no frame draws it: preloading all frames takes the whole
  // table.
  EXPECT_TRUE(table->Loaded(0) && table->Loaded(1));
}

TEST_F(AnimWriterTest, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*spoil)(AnimDesign&);
  };
  const Case cases[] = {
      {"version", [](AnimDesign& s) { s.version = 1006; }},
      {"operand", [](AnimDesign& s) { s.frames[0].Line(0, 0, 70000, 0, 1); }},
      {"record", [](AnimDesign& s) { s.frames[0].x = 40000; }},
      {"map", [](AnimDesign& s) { s.frame_map = {0, 1}; }},
      {"table name", [](AnimDesign& s) { s.tables = {{1, "../up.tbb"}}; }},
      {"long table name", [](AnimDesign& s) { s.tables = {{1, std::string(512, 'a')}}; }},
      {"no instruction", [](AnimDesign& s) { s.frames[0].words.push_back(99); }},
      {"program size", [](AnimDesign& s) {
         // Six words a line make 36000 words; with the two end marks that is 72004 bytes, beyond
         // the 16-bit size of version 1004.
         s.version = 1004;
         for (int i = 0; i < 6000; ++i) s.frames[0].Line(0, 0, 1, 1, 1);
       }},
  };
  for (const Case& k : cases) {
    AnimDesign design;
    // One empty 1 x 1 frame, valid as it stands, so a refusal can only come from the spoiling.
    design.frames.emplace_back(TBRect{0, 0, 1, 1});
    k.spoil(design);
    std::string file, error;
    EXPECT_FALSE(WriteAnm(design, file, error)) << k.what;
    EXPECT_FALSE(error.empty()) << k.what;
  }
  // The same long program fits version 1005.
  AnimDesign design;
  design.frames.emplace_back(TBRect{0, 0, 1, 1});
  for (int i = 0; i < 6000; ++i) design.frames[0].Line(0, 0, 1, 1, 1);
  std::string file, error;
  EXPECT_TRUE(WriteAnm(design, file, error)) << error;
}

}  // namespace
