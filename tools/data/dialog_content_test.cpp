/*
 * Takes the dialog's pictures from drawing to loading: they are added to a data set, written as a
 * resource volume, mounted and opened again as a bitmap table and a palette. The loaded pictures
 * are checked for size and for the range of colour indices they may use. A second test needs no
 * files and looks at the drawn pieces themselves, at how they meet and how the button states
 * differ.
 */
#include "tools/data/dialog_content.h"

#include <gtest/gtest.h>

#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/resources/tb_test_files.h"
#include "tools/data/data_build.h"
#include "tools/data/palette_plan.h"

namespace {

class DialogContentTest : public TBScratchDirTest {
 protected:
  // Resources loaded from the mounted volume are dropped before the base class takes down its
  // scratch directory setup.
  void TearDown() override {
    TBResource::DestroyAll();
    TBScratchDirTest::TearDown();
  }
};

TEST_F(DialogContentTest, PicturesAndPaletteLoadFromTheVolume) {
  DataSet data;
  AddDialogContent(data);
  // A failed content step adds no resources, so stopping here shows its own message and not a
  // later load error.
  ASSERT_TRUE(data.errors.empty()) << data.errors.front();
  std::string error;
  ASSERT_TRUE(WriteDataSet(data, Path("data"), error)) << error;
  ASSERT_TRUE(TBMountVolume(Path("data/install/resource.tbv"), 0));

  TBPalette palette;
  ASSERT_TRUE(palette.Load("DIALOG.PAL"));
  EXPECT_TRUE(palette.Equals(FishingPalette()));

  TBBitmapTable* table = TBBitmapTable::Open("DIALOG.BMP", TBBitmapTable::kLoadAll);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), kDialogPictureCount);
  const std::vector<BitmapPicture> drawn = DialogPictures();
  for (int i = 0; i < kDialogPictureCount; ++i) {
    SCOPED_TRACE(i);
    const TBBitmap* b = table->GetBitmap(i);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, drawn[size_t(i)].width);
    EXPECT_EQ(b->height, drawn[size_t(i)].height);
    // Every pixel an interface colour, or 0 where a rounded corner lets the panel show.
    for (int y = 0; y < b->height; ++y) {
      for (int x = 0; x < b->width; ++x) {
        // Rows are stride bytes apart, which can be more than the width, so the position must not
        // be worked out from the width.
        const int v = b->pixels[y * b->stride + x];
        ASSERT_TRUE(v == 0 || (v >= palette_plan::kInterface.first && v <= palette_plan::kInterface.Last())) << v;
      }
    }
  }
  // Open handed out a reference that the test has to give back.
  table->Release();
}

TEST(DialogPicturesTest, FramePiecesFitTogether) {
  const std::vector<BitmapPicture> p = DialogPictures();
  ASSERT_EQ(int(p.size()), kDialogPictureCount);
  // Four sets of eight pieces start at 0, 8, 16 and 24: the dialog frame, then the button in its
  // three states.
  for (int first = 0; first < kDialogBackgroundPicture; first += 8) {
    SCOPED_TRACE(first);
    const int size = first == kDialogFramePictures ? kDialogFrameSize : kDialogButtonFrameSize;
    // Within a set the corners are pieces 0, 2, 5 and 7; the edges 1, 3, 4 and 6 lie between them.
    for (int corner : {0, 2, 5, 7}) {
      EXPECT_EQ(p[size_t(first + corner)].width, size);
      EXPECT_EQ(p[size_t(first + corner)].height, size);
    }
    EXPECT_EQ(p[size_t(first + 1)].height, size);  // top and bottom edges
    EXPECT_EQ(p[size_t(first + 6)].height, size);
    EXPECT_EQ(p[size_t(first + 3)].width, size);  // left and right edges
    EXPECT_EQ(p[size_t(first + 4)].width, size);
    // The outermost line is the same dark outline all round, so the pieces join.
    EXPECT_EQ(p[size_t(first + 1)].Row(0)[0], p[size_t(first + 3)].Row(0)[0]);
    // The lowest row of the bottom edge must match the last column of the right edge.
    EXPECT_EQ(p[size_t(first + 6)].Row(size - 1)[0], p[size_t(first + 4)].Row(0)[size - 1]);
  }
  // Buttons have rounded corners; the states differ.
  EXPECT_EQ(p[kDialogButtonPictures].Row(0)[0], 0);
  // Pieces 1, 9 and 17 counted from the first button picture are the top edge in the normal,
  // pointed-at and pressed states.
  EXPECT_NE(p[kDialogButtonPictures + 1].pixels, p[kDialogButtonPictures + 9].pixels);
  EXPECT_NE(p[kDialogButtonPictures + 1].pixels, p[kDialogButtonPictures + 17].pixels);
  EXPECT_EQ(p[kDialogBackgroundPicture].width, kDialogBackgroundWidth);
  EXPECT_EQ(p[kDialogBackgroundPicture].height, kDialogBackgroundHeight);
}

}  // namespace
