/*
 * Checks window timers on a headless host whose tick the tests set by hand. Moving the tick queues
 * nothing; a due timer shows up only when the pump next peeks, and the window procedure then adds
 * its id to a list that grows through the whole test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"

namespace plat {
namespace {

std::vector<WParam> g_timers;

LResult CountTimers(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  if (m == WM_TIMER) g_timers.push_back(wp);
  return DefWindowProc(w, m, wp, lp);
}

class WindowTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(system_.Started());
    g_timers.clear();
    WindowCreate main;
    main.kind = WindowKind::kMain;
    main.proc = CountTimers;
    main.style = WS_VISIBLE;
    main_ = CreateWindow(main);
  }
  void Pump() {
    Message m;
    while (PeekMessage(m, true) && m.message != WM_QUIT) DispatchMessage(m);
  }
  void Advance(uint32_t ms) { system_.Host().SetTick(GetTick() + ms); }

  HeadlessWindowSystem system_;
  WindowHandle main_ = kNoWindow;
};

TEST_F(WindowTimers, FireOncePerPeriodDueAndStopWithTheirWindow) {
  ASSERT_TRUE(SetTimer(main_, 7, 100));
  Pump();
  EXPECT_TRUE(g_timers.empty());
  Advance(100);
  Pump();
  EXPECT_EQ(g_timers, std::vector<WParam>{7});
  // Late by many periods: one message, not one for each.
  Advance(1000);
  Pump();
  // The timer was 900 ms late. Taking it sets the next due time to now + 100, so the same pump
  // finds nothing more due.
  EXPECT_EQ(g_timers.size(), 2u);

  KillTimer(main_, 7);
  Advance(500);
  Pump();
  EXPECT_EQ(g_timers.size(), 2u);

  SetTimer(main_, 8, 10);
  DestroyWindow(main_);
  Advance(500);
  Pump();
  EXPECT_EQ(g_timers.size(), 2u);
  EXPECT_FALSE(SetTimer(main_, 9, 10));
}

TEST_F(WindowTimers, AWaitEndsWhenATimerFallsDue) {
  SetTimer(main_, 1, 30);
  const uint32_t start = GetTick();
  // The wait is cut to the smaller of 250 and the 30 ms left on the timer.
  WaitMessageTimeout(250);
  EXPECT_LE(GetTick() - start, 31u);
}

}  // namespace
}  // namespace plat
