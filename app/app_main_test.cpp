#include "app/app_main.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_state.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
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
