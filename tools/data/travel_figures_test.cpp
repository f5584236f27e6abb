/*
 * Runs the figure step, loads its animations back and checks their sequence layout, then compares
 * drawn frames to see that heading and step change the picture.
 */
#include <gtest/gtest.h>

#include "tools/data/art_test_files.h"

void AddTravelFigures(DataSet& data);

namespace {

using TravelFiguresTest = ArtStepTest;

struct Layout {
  const char* name;
  int sequences;  // headings x ranges, each of 4 frames
};

TEST_F(TravelFiguresTest, EveryHeadingAndRangeHasItsFourFramesDrawnApart) {
  RunStep(AddTravelFigures);
  for (const Layout& layout : {Layout{"MROW.ANM", 16 * 3}, Layout{"MCAN.ANM", 16 * 3}, Layout{"ROWGUIDE.ANM", 16 * 3},
                               Layout{"CANGUIDE.ANM", 16 * 3}, Layout{"MANWALK.ANM", 8}, Layout{"MRIPPLE.ANM", 8}}) {
    SCOPED_TRACE(layout.name);
    TBAnim* anim = Load(layout.name);
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->Count(), layout.sequences * 4);
    for (int n = 0; n < layout.sequences; ++n) {
      EXPECT_EQ(anim->FirstFrame(n + 1), n * 4) << "sequence " << n + 1;
      EXPECT_EQ(anim->FrameCount(n + 1), 4) << "sequence " << n + 1;
    }
    const int w = anim->Width(), h = anim->Height();
    // Frame 0 is heading 0 at its first step. The frame compared with it below is a quarter turn
    // on: frame 48, heading 4 of 16, or frame 8, heading 2 of 8.
    const std::vector<uint8_t> first = DrawnFrame(*anim, 0);
    for (size_t corner : {size_t(0), size_t(w - 1), size_t(w * (h - 1)), size_t(w * h - 1)}) EXPECT_EQ(first[corner], 0);
    EXPECT_GT(IndicesUsed(first).size(), 3u);
    // Another heading looks another way; within a stroke (not gliding) the frames move.
    EXPECT_NE(DrawnFrame(*anim, 4 * (layout.sequences / 4)), first);
    // With 48 sequences, frames 0 to 3 are gliding, so the stroke starts at frame 4.
    const int moving = layout.sequences == 48 ? 4 : 0;
    EXPECT_NE(DrawnFrame(*anim, moving), DrawnFrame(*anim, moving + 2));
  }
}

}  // namespace
