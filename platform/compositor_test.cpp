#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"

namespace plat {
namespace {

constexpr uint32_t kDesktopColor = 0x204050;

uint32_t DesktopAt(int x, int y) { return DesktopPixels()[size_t(y) * DesktopWidth() + x]; }

WindowHandle Make(WindowKind kind, const TBRect& client, WindowHandle parent, uint32_t background) {
  WindowCreate c;
  c.kind = kind;
  c.style = WS_VISIBLE;
  c.client = client;
  c.parent = parent;
  c.background = background;
  return CreateWindow(c);
}

// An 8-bit picture whose every pixel is one index, with a colour table where index i is i, i, i.
struct Picture {
  explicit Picture(uint8_t index) : pixels(64 * 48, index) {
    for (int i = 0; i < 256; ++i) colors[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  }
  void ShowIn(WindowHandle window) const {
    BlitToWindow(window, {pixels.data(), 64, 48, 64, 8, colors}, {0, 0, 64, 48}, {0, 0, 64, 48});
  }
  std::vector<uint8_t> pixels;
  PaletteEntry colors[256];
};

// An uncovered picture goes into the desktop alone; the window keeps it all the same when it
// moves, when a window comes over it and goes, and when it is read.
TEST(CompositorTest, APictureShowsUncoveredUnderAWindowAndAgainWhenTheWindowGoes) {
  HeadlessWindowSystem system;
  const WindowHandle main = Make(WindowKind::kMain, {}, kNoWindow, 0x0000FF);
  const WindowHandle play = Make(WindowKind::kChild, {100, 100, 64, 48}, main, 0x000000);
  Present();
  Picture(7).ShowIn(play);
  Present();
  const TBPoint was = ClientToScreen(play, {0, 0});
  EXPECT_EQ(DesktopAt(was.x, was.y), 0x070707u);
  EXPECT_EQ(DesktopAt(was.x + 63, was.y + 47), 0x070707u);

  MoveWindow(play, {120, 100, 64, 48}, false);
  Present();
  const TBPoint at = ClientToScreen(play, {0, 0});
  EXPECT_EQ(DesktopAt(was.x, was.y), 0x0000FFu);
  EXPECT_EQ(DesktopAt(at.x, at.y), 0x070707u);
  EXPECT_EQ(DesktopAt(at.x + 63, at.y + 47), 0x070707u);

  WindowHandle over = Make(WindowKind::kOwned, {at.x - 10, at.y - 10, 42, 100}, main, 0xFF0000);
  Present();
  EXPECT_EQ(DesktopAt(at.x + 5, at.y + 5), 0xFF0000u);
  DestroyWindow(over);
  Present();
  EXPECT_EQ(DesktopAt(at.x + 5, at.y + 5), 0x070707u);
  EXPECT_EQ(ReadClientPixels(play)[0], 0x070707u);

  // Under a window over the left half the next picture shows beside it, and under it once it goes.
  over = Make(WindowKind::kOwned, {at.x - 10, at.y - 10, 42, 100}, main, 0xFF0000);
  Present();
  Picture(9).ShowIn(play);
  Present();
  EXPECT_EQ(DesktopAt(at.x + 5, at.y + 5), 0xFF0000u);
  EXPECT_EQ(DesktopAt(at.x + 40, at.y + 5), 0x090909u);
  DestroyWindow(over);
  Present();
  EXPECT_EQ(DesktopAt(at.x + 5, at.y + 5), 0x090909u);
  EXPECT_EQ(ReadClientPixels(play)[0], 0x090909u);
}

TEST(CompositorTest, TheDesktopShowsOnlyWhereNoWindowIs) {
  HeadlessWindowSystem system;
  const WindowHandle box = Make(WindowKind::kOwned, {10, 10, 50, 50}, kNoWindow, 0x00FF00);
  Present();
  EXPECT_EQ(DesktopAt(30, 30), 0x00FF00u);
  EXPECT_EQ(DesktopAt(200, 200), kDesktopColor);
  MoveWindow(box, {300, 300, 50, 50}, true);
  Present();
  EXPECT_EQ(DesktopAt(30, 30), kDesktopColor);
  EXPECT_EQ(DesktopAt(320, 320), 0x00FF00u);
}

}  // namespace
}  // namespace plat
