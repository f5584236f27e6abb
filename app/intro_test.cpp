#include "app/intro.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/settings_lifecycle.h"
#include "platform/headless/headless_host.h"
#include "platform/window_system.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

// What the screen buffer's palette was in each frame: 'L' the logo's, 'T' the title's, '-'
// anything else (a fade, or black).
std::string g_palettes;
TBPalette g_logo, g_title;

void NotePalette() {
  const TBPalette* shown = App().screen_buffer ? App().screen_buffer->Palette() : nullptr;
  g_palettes += !shown ? '?' : shown->Equals(g_logo) ? 'L' : shown->Equals(g_title) ? 'T' : '-';
}

// The program as far as the intro needs it: the windows, the screen buffer, the data set.
class IntroTest : public ::testing::Test {
 protected:
  void Start(const std::string& script, bool withData = true) {
    TearDown();
    auto host = std::make_unique<HeadlessHost>(ParseScript(script, ::testing::TempDir()));
    host_ = host.get();
    ASSERT_TRUE(StartWindowSystem(std::move(host), 1024, 768));
    TBWindow::Reset();
    ResetAppState();
    TBGraphicsStartup();
    if (withData) {
      ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
      ASSERT_TRUE(g_logo.Load("vantor.pal") && g_title.Load("title2.pal"));
    }
    AppState& app = App();
    app.game_palette = new TBPalette();
    if (withData) app.game_palette->Load("fishing.pal");
    app.main_window = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 700, 1000, 30, 10);
    app.play_window = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 180);
    ASSERT_TRUE(CreateScreenBuffer());
    g_palettes.clear();
    TBWindow::SetLatchHooks(NotePalette, nullptr);
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    started_ = false;
    AppState& app = App();
    TBWindow::SetLatchHooks(nullptr, nullptr);
    delete app.screen_buffer;
    delete app.game_palette;
    TBResource::DestroyAll();
    TBUnmountAllVolumes();
    TBGraphicsShutdown();
    StopWindowSystem();
    TBWindow::Reset();
    ResetAppState();
  }
  // How many frames the intro ran, and that it left the screen black in the game palette.
  int Run() {
    const uint64_t before = host_->Frames();
    RunIntro();
    const TBWinBuffer* screen = App().screen_buffer;
    for (int y = 0; y < screen->Height(); y += 7)
      for (int x = 0; x < screen->Width(); x += 7) EXPECT_EQ(screen->GetPixel(x, y), 0u) << x << ", " << y;
    EXPECT_TRUE(screen->Palette()->Equals(*App().game_palette));
    return int(host_->Frames() - before);
  }

  HeadlessHost* host_ = nullptr;
  bool started_ = false;
};

// The palettes of the frames with each run of one palette counted once: "-L-T-" is logo, then title.
std::string Parts(const std::string& palettes) {
  std::string parts;
  for (char c : palettes)
    if (parts.empty() || parts.back() != c) parts += c;
  return parts;
}

TEST_F(IntroTest, TheLogoThenTheTitleEachFadingInAndOut) {
  Start("");
  const int frames = Run();
  EXPECT_EQ(Parts(g_palettes), "-L-T-");
  // Long enough to see the trout leap, short enough not to try anybody's patience.
  EXPECT_GT(frames * 48, 8000);
  EXPECT_LT(frames * 48, 15000);
}

TEST_F(IntroTest, AKeyOrAButtonEndsThePartShowing) {
  struct Case {
    const char* script;
    const char* parts;
  };
  // The play window's middle on the desktop is (500, 370).
  const Case cases[] = {
      {"wait 20\nkey space\n", "-L-T-"},
      {"wait 20\nclick 500 370\n", "-L-T-"},
      {"wait 20\nkey escape\nwait 30\nrclick 500 370\n", "-L-T"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.script);
    Start(k.script);
    const int frames = Run();
    EXPECT_EQ(Parts(g_palettes), k.parts);
    EXPECT_LT(g_palettes.find('T'), 40u) << "the title came after the logo was cut short";
    if (std::string(k.parts) == "-L-T") {
      EXPECT_LT(frames, 60);
    }
  }
}

TEST_F(IntroTest, TheWindowClosedDuringTheIntroEndsItAtOnce) {
  Start("wait 10\nquit\n");
  // The game's close: the quit goes to the main loop, which shuts down.
  SetWindowProc(App().main_window, [](WindowHandle w, uint32_t m, WParam wp, LParam lp) -> LResult {
    if (m != WM_CLOSE) return TBWindow::ProcessParent(w, m, wp, lp);
    PostQuitMessage(0);
    return 0;
  });
  const uint64_t before = host_->Frames();
  RunIntro();
  EXPECT_LT(host_->Frames() - before, 15u);
  EXPECT_TRUE(App().quit_seen);
}

TEST_F(IntroTest, ReturnsAtOnceWhenQuittingOrWithoutItsPictures) {
  Start("", false);
  EXPECT_EQ(Run(), 0);
  Start("");
  App().quit = 1;
  RunIntro();
  EXPECT_EQ(g_palettes, "");
}

}  // namespace
