#include "app/app_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/app_wnd_proc.h"
#include "app/menu_screens.h"
#include "app/settings_lifecycle.h"
#include "platform/audio_null_device.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/graphics/tb_graphics.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_window.h"

using namespace plat;

namespace {

TEST(FrameWaitOver, FloorEqualityAndWrap) {
  struct Case {
    uint32_t now, frame_start;
    bool over;
  } cases[] = {
      {1000, 1000, false},               // no time has passed: not a wrap
      {1047, 1000, false},               // under the 48 ms floor
      {1048, 1000, true},                // the floor
      {0x00000020, 0xFFFFFFF0, true},    // 48 ms across the wrap
      {0x0000001F, 0xFFFFFFF0, false},   // 47 ms across the wrap
      {999, 1000, true},                 // the tick went backwards
  };
  for (const Case& c : cases) EXPECT_EQ(FrameWaitOver(c.now, c.frame_start, 3), c.over) << c.now << " " << c.frame_start;
}

class PumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    host_ = &system_->Host();
    TBWindow::Reset();
    ResetAppState();
    App().main_window = TBWindow::CreateParent("Test", nullptr, 0xCF0000, 0, 0, 0, 0);
    ASSERT_NE(App().main_window, kNoWindow);
  }
  void TearDown() override {
    system_.reset();
    TBWindow::Reset();
    ResetAppState();
  }
  std::unique_ptr<HeadlessWindowSystem> system_;
  HeadlessHost* host_ = nullptr;
};

TEST_F(PumpTest, FrameLastsAtLeastItsFloorEvenAcrossTheTickWrap) {
  for (const uint32_t start : {1000u, 0xFFFFFFF0u}) {
    host_->SetTick(start);
    App().frame_start = start;
    EXPECT_FALSE(PumpFrameMessages(3));
    const uint32_t elapsed = GetTick() - start;
    EXPECT_GE(elapsed, 48u) << start;
    EXPECT_LT(elapsed, 60u) << start;
  }
}

TEST_F(PumpTest, AnIdleFrameSleepsInTheHostsWaitInsteadOfAskingAgainAndAgain) {
  App().frame_start = GetTick();
  const uint64_t before = host_->Polls();
  EXPECT_FALSE(PumpFrameMessages(3));
  EXPECT_GE(GetTick() - App().frame_start, 48u);
  EXPECT_LE(host_->Polls() - before, 4u);  // asking at once each time took 48
}

TEST_F(PumpTest, MessagesArriveWhileTheFrameWaitsAndQuitIsLeftForTheEntryLoop) {
  App().frame_start = GetTick();
  PostQuitMessage(3);
  EXPECT_TRUE(PumpFrameMessages(3));
  Message m;
  ASSERT_TRUE(PeekMessage(m, false));
  EXPECT_EQ(m.message, uint32_t(WM_QUIT));
}

TEST_F(PumpTest, LosingTheFocusStopsTheFrameUntilTheGameIsBack) {
  // Focus goes away and comes back while the frame waits: the pump returns once it is back.
  HostEvent lost;
  lost.kind = HostEvent::Kind::kFocus;
  lost.down = false;
  host_->Inject(lost);
  App().frame_start = GetTick();
  // Nothing brings the focus back, so the pump blocks; bring it back from a posted message.
  struct Back {
    static LResult Proc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
      if (m == WM_USER) {
        HostEvent gained;
        gained.kind = HostEvent::Kind::kFocus;
        gained.down = true;
        static_cast<HeadlessHost*>(CurrentHost())->Inject(gained);
        return 0;
      }
      return TBWindow::ProcessParent(w, m, wp, lp);
    }
  };
  SetWindowProc(App().main_window, Back::Proc);
  PostMessage(App().main_window, WM_USER, 0, 0);
  EXPECT_FALSE(PumpFrameMessages(3));
  EXPECT_EQ(App().active_marker, App().main_window);
  EXPECT_TRUE(ApplicationActive());
}

}  // namespace

namespace {

size_t MenuMusicStarts() {
  size_t n = 0;
  for (const std::string& line : NullAudioRecord()) n += line.rfind("music tag=1002", 0) == 0;
  return n;
}

TEST_F(PumpTest, TheMenuMusicComesBackWhenTheGameIsActiveAgain) {
  AppState& app = App();
  TBGraphicsStartup();
  ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  app.play_window = TBWindow::CreateChild("", nullptr, 0x840000, 480, 640, 100, 180);
  ASSERT_TRUE(CreateScreenBuffer());
  ASSERT_TRUE(CreateMidiDevice(1000, 999));
  ClearNullAudioRecord();
  ASSERT_TRUE(OpenMenuScreen(kMainMenuScreen));
  EXPECT_EQ(MenuMusicStarts(), 1u);

  // Away and back, as in the test above: the music stopped on the way out starts again.
  HostEvent lost;
  lost.kind = HostEvent::Kind::kFocus;
  lost.down = false;
  host_->Inject(lost);
  struct Back {
    static LResult Proc(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
      if (m == WM_USER) {
        HostEvent gained;
        gained.kind = HostEvent::Kind::kFocus;
        gained.down = true;
        static_cast<HeadlessHost*>(CurrentHost())->Inject(gained);
        return 0;
      }
      // The game's own handling of the application's activation; nothing else of it (its
      // paint would keep the background tile of this test's data).
      if (m == WM_ACTIVATEAPP) return AppWndProc(w, m, wp, lp);
      return TBWindow::ProcessParent(w, m, wp, lp);
    }
  };
  SetWindowProc(app.main_window, Back::Proc);
  PostMessage(app.main_window, WM_USER, 0, 0);
  app.frame_start = GetTick();
  EXPECT_FALSE(PumpFrameMessages(3));
  EXPECT_EQ(MenuMusicStarts(), 2u);

  CloseMenuScreen();
  SoundShutdown();
  delete app.screen_buffer;
  app.screen_buffer = nullptr;
  TBResource::DestroyAll();
  TBUnmountAllVolumes();
  TBGraphicsShutdown();
}

}  // namespace

namespace {

int g_exit_status = -1;

TEST(StartUpFailure, AScreenBufferThatCannotBeMadeEndsTheGameWithStatusOne) {
  // No play window: there is nothing to make the buffer for. Without a host the message box
  // answers at once.
  ResetAppState();
  g_exit_status = -1;
  SetProcessExit([](int status) { g_exit_status = status; });
  EXPECT_FALSE(LoadSettings());
  EXPECT_EQ(g_exit_status, 1);
  EXPECT_EQ(App().quit, 1);
  SetProcessExit(nullptr);
  ResetAppState();
}

}  // namespace
