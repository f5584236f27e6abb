/*
 * Checks that a host close arriving with a message box up ends the box with its safe answer, and
 * that the main window then gets exactly one WM_CLOSE and is destroyed.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_test_support.h"

namespace plat {
namespace {

int g_closes = 0;
// Counts closes, then lets the default handling act on them.
LResult CountingCloses(WindowHandle w, uint32_t m, WParam wp, LParam lp) {
  if (m == WM_CLOSE) ++g_closes;
  return DefWindowProc(w, m, wp, lp);
}

TEST(MessageBoxTest, TheHostWindowClosedWhileABoxIsUpTakesItsSafeAnswerAndThenClosesTheWindow) {
  const struct {
    uint32_t flags;
    int answer;
  } cases[] = {
      {kMbYesNo, kIdNo},
      {kMbYesNoCancel, kIdCancel},
      {kMbOk, kIdOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    HeadlessWindowSystem system;
    ASSERT_TRUE(system.Started());
    WindowCreate main;
    main.kind = WindowKind::kMain;
    main.proc = CountingCloses;
    main.style = WS_VISIBLE;
    const WindowHandle window = CreateWindow(main);
    ASSERT_NE(window, kNoWindow);
    g_closes = 0;
    HostEvent close;
    close.kind = HostEvent::Kind::kClose;
    // Queued before the box opens, so MessageBox can return without a click.
    system.Host().Inject(close);
    EXPECT_EQ(MessageBox(window, "Keep the fish?", "Pondara", c.flags), c.answer);
    // Delivers what is still queued after the box, up to the quit message.
    Message m;
    while (PeekMessage(m, true) && m.message != WM_QUIT) DispatchMessage(m);
    EXPECT_EQ(g_closes, 1);
    EXPECT_FALSE(IsWindow(window));
  }
}

}  // namespace
}  // namespace plat
