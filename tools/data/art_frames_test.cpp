/*
 * Tests the search for changed areas by itself, then the whole path from canvases to a loaded
 * animation. The second test renders frames, patches them against a base, writes both files, loads
 * them and draws each frame. The drawn pixels must equal the frame quantised in one piece, so a
 * patch that is misplaced, misnumbered or dithered out of step shows up as wrong pixels.
 */
#include "tools/data/art_frames.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/palette_plan.h"

namespace {

TEST(ArtFramesTest, ChangedAreasBoundWhatChangedAndKeepDistantChangesApart) {
  const auto changed = [](int x, int y) {
    return (x >= 3 && x < 9 && y >= 5 && y < 7) || (x == 20 && y == 21) || (x >= 70 && x < 75 && y == 40);
  };
  std::vector<TBRect> areas = ChangedAreas(100, 60, changed);
  ASSERT_EQ(areas.size(), 2u);
  // Cells that touch join: the first two changes are one area.
  EXPECT_EQ(areas[0], (TBRect{3, 5, 18, 17}));
  // This change sits in cell (4, 2), well away from cells (0, 0) and (1, 1), so it stays an area
  // of its own.
  EXPECT_EQ(areas[1], (TBRect{70, 40, 5, 1}));
  EXPECT_TRUE(ChangedAreas(100, 60, [](int, int) { return false; }).empty());
}

class PatchedAnimationTest : public TBScratchDirTest {
 protected:
  // Loaded resources go first, while the scratch directory their files were written to has not
  // been torn down.
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

TEST_F(PatchedAnimationTest, EveryFrameDrawsAsItWasRendered) {
  using namespace palette_plan;
  const TBPalette palette = FishingPalette();
  CanvasQuantizer quantizer(palette, {{}, Indices({{kSky.first, kSky.count}, {kBank.first, kBank.count}})}, 10);
  constexpr int kW = 90, kH = 60;
  Canvas base(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      base.Color(x, y) = {float(x) * 2.5f, float(y) * 3, 120};
      base.Material(x, y) = 1;
    }
  // A ball moving across, and a frame that repeats an earlier one.
  std::vector<Canvas> frames;
  // The second and fourth positions are equal, so four frames need only three patches.
  for (float bx : {10.f, 40.f, 70.f, 40.f}) {
    Canvas frame = base;
    frame.Disc(bx, 30, 8, 1.5f, {250, 240, 200}, 1, 1);
    frames.push_back(std::move(frame));
  }
  // The base is picture 0 of table 1 and the patches follow from picture 1 in the same table; the
  // list of pictures written below has to keep that order.
  PatchedAnimation anim(quantizer.Picture(base, {0, 0, kW, kH}), 1, 0, 1, 1);
  for (const Canvas& frame : frames) anim.AddFrame(DifferingParts(base, frame), quantizer);
  EXPECT_EQ(anim.Patches().size(), 3u);  // the repeated frame shares its patch

  std::vector<BitmapPicture> pictures = {anim.Base()};
  for (const BitmapPicture& p : anim.Patches()) pictures.push_back(p);
  AnimDesign design;
  design.width = kW;
  design.height = kH;
  design.frames = anim.Frames();
  design.tables = {{1, "t.tbb"}};
  std::string tbb, anm, error;
  ASSERT_TRUE(WriteTbb(pictures, &palette, tbb));
  ASSERT_TRUE(WriteAnm(design, anm, error)) << error;
  WriteFile("t.tbb", tbb);
  WriteFile("t.anm", anm);
  TBAnim* loaded = TBAnim::Load(Path("t.anm"));
  ASSERT_NE(loaded, nullptr);
  for (size_t f = 0; f < frames.size(); ++f) {
    // A new buffer for each frame means nothing drawn by an earlier one can hide a missing patch.
    TBBuffer buffer(kW, kH, true, 8);
    TBBuffer::SetCurrent(&buffer);
    loaded->DrawAnimFrame(int(f), 0, 0, 0);
    const BitmapPicture expected = quantizer.Picture(frames[f], {0, 0, kW, kH});
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) wrong += buffer.GetPixel(x, y) != expected.Row(y)[x];
    EXPECT_EQ(wrong, 0) << "frame " << f;
  }
}

}  // namespace
