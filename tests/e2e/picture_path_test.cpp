// A picture drawn the way the game draws: a bitmap from a table in a resource volume, a line, a
// rectangle and text in a generated font, into the play window's buffer, shown through its
// dirty areas.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "tests/e2e/program_runner.h"
#include "toolbox/graphics/tb_bitmap_table.h"
#include "toolbox/graphics/tb_dirty.h"
#include "toolbox/graphics/tb_font.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_window.h"
#include "tools/data/bitmap_writer.h"
#include "tools/data/volume_writer.h"

using namespace plat;

namespace {

class PicturePath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartWindowSystem(std::make_unique<HeadlessHost>(Script{}), 1024, 768));
    TBWindow::Reset();
    TBGraphicsStartup();
    ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
    // A volume of its own with a 40 x 30 picture: a frame of colour 200 round colour 120.
    BitmapPicture picture(40, 30, 1);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) picture.Row(y)[x] = (x == 0 || y == 0 || x == 39 || y == 29) ? 200 : 120;
    }
    palette_.Load("fishing.pal");
    std::string tbb, volume, error;
    ASSERT_TRUE(WriteTbb(std::span(&picture, 1), &palette_, tbb));
    ASSERT_TRUE(PackVolume({{"TESTCARD.TBB", tbb}}, {}, volume, error)) << error;
    volume_path_ = box_.Path("test.tbv");
    ASSERT_TRUE(WriteFileAtomically(volume_path_, volume));
    ASSERT_TRUE(TBMountVolume(volume_path_, 1));

    main_ = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0);
    play_ = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 192);
    buffer_ = new TBWinBuffer(play_, 8, true);
    buffer_->SetPalette(&palette_);
    buffer_->SetFlags(kTBTrackDirty);
    TBBuffer::SetCurrent(buffer_);
  }
  void TearDown() override {
    delete buffer_;
    TBUnmountAllVolumes();
    TBGraphicsShutdown();
    StopWindowSystem();
    TBWindow::Reset();
  }

  // The screen colour of a palette index as the window shows it.
  uint32_t Rgb(int index) const {
    const auto& e = buffer_->ColorTable()[index];
    return uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue;
  }
  uint32_t Screen(int x, int y) const {
    const TBPoint p = ClientToScreen(play_, {x, y});
    return DesktopPixels()[size_t(p.y) * DesktopWidth() + p.x];
  }

  ProgramSandbox box_;
  std::string volume_path_;
  TBPalette palette_;
  WindowHandle main_ = kNoWindow;
  WindowHandle play_ = kNoWindow;
  TBWinBuffer* buffer_ = nullptr;
};

TEST_F(PicturePath, DrawsAndShowsOnlyWhatChanged) {
  TBBitmapTable* table = TBBitmapTable::Open("testcard.tbb", 0);
  ASSERT_NE(table, nullptr);
  TBBitmap* card = table->GetBitmap(0);
  ASSERT_NE(card, nullptr);
  TBFont* font = TBFont::Load("GENERIC.TBF");
  ASSERT_NE(font, nullptr);

  buffer_->Clear(0);
  buffer_->Draw(card, 100, 100, 0);
  buffer_->SetColor(250);
  buffer_->DrawLine({{10, 400}, {300, 400}});
  buffer_->ClearFlags(kTBFill);
  buffer_->DrawRect({400, 50, 100, 60});
  buffer_->SetFont(font);
  buffer_->SetColor(255);
  buffer_->DrawText("Pondara", 400, 300);
  PresentFrame();

  EXPECT_EQ(Screen(100, 100), Rgb(200));
  EXPECT_EQ(Screen(120, 115), Rgb(120));
  EXPECT_EQ(Screen(150, 400), Rgb(250));
  EXPECT_EQ(Screen(400, 80), Rgb(250));
  EXPECT_EQ(Screen(450, 80), Rgb(0));  // the rectangle is an outline
  int ink = 0;
  for (int y = 300; y < 300 + font->MaxHeight(); ++y) {
    for (int x = 400; x < 480; ++x) ink += Screen(x, y) == Rgb(255);
  }
  EXPECT_GT(ink, 40) << "the text must show";
  WriteDesktopPng(box_.Path("card.png"));

  // Moving the card marks its old and new places and nothing else.
  buffer_->SetColor(0);
  buffer_->SetFlags(kTBFill);
  buffer_->DrawRect({100, 100, 40, 30});
  buffer_->Draw(card, 300, 200, 0);
  const int64_t dirty = buffer_->Dirty()->TotalArea();
  EXPECT_LE(dirty, 2 * 40 * 30);
  EXPECT_GE(dirty, 2 * 40 * 30 - 40);
  PresentFrame();
  EXPECT_TRUE(buffer_->Dirty()->Empty());
  EXPECT_EQ(Screen(100, 100), Rgb(0));
  EXPECT_EQ(Screen(300, 200), Rgb(200));
  EXPECT_EQ(Screen(450, 80), Rgb(0));
  table->Release();
  font->Release();
}

}  // namespace
