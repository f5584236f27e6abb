/*
 * Builds the drifting things, loads them back and examines the drawn frames: their number,
 * transparent corners, freedom from water indices and a change from one frame to the next.
 */
#include <gtest/gtest.h>

#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddDriftArt(DataSet& data);

namespace {

using ArtDriftTest = ArtStepTest;

TEST_F(ArtDriftTest, LeafAndStickTurnOnceRoundOnClearWater) {
  RunStep(AddDriftArt);
  for (const char* name : {"LEAF.ANM", "STICK.ANM"}) {
    SCOPED_TRACE(name);
    TBAnim* anim = Load(name);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->FirstFrame(1), 0);
    EXPECT_EQ(anim->FrameCount(1), 16);
    const int w = anim->Width(), h = anim->Height();
    std::vector<uint8_t> previous;
    for (int f = 0; f < 16; ++f) {
      const std::vector<uint8_t> frame = DrawnFrame(*anim, f);
      for (size_t corner : {size_t(0), size_t(w - 1), size_t(w * (h - 1)), size_t(w * h - 1)}) EXPECT_EQ(frame[corner], 0);
      const std::set<int> used = IndicesUsed(frame);
      // Index 0 is counted too, as the corners show it, so at least three visible entries are
      // needed.
      EXPECT_GT(used.size(), 3u) << "frame " << f;
      // Nothing of them may pass for water.
      for (int i : used) EXPECT_FALSE(palette_plan::IsWater(i)) << "frame " << f << " index " << i;
      // previous starts empty, so frame 0 passes; each later frame must differ from the one
      // before.
      EXPECT_NE(frame, previous);
      previous = frame;
    }
  }
}

}  // namespace
