#include "app/app_wnd_proc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/screen_requests.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"
#include "world/river_selection.h"

using namespace plat;

namespace {

class AppWndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    TBWindow::Reset();
    ResetAppState();
    ResetHotspots();
    App().main_window = TBWindow::CreateParent("Test", AppWndProc, 0xCF0000, 0, 0, 0, 0);
    App().play_window = TBWindow::CreateChild("", AppWndProc, 0x840000, 480, 640, 10, 10);
    ASSERT_NE(App().play_window, kNoWindow);
    DrainQueue();
  }
  void TearDown() override {
    // Destroying the main window would shut the program down.
    SetWindowProc(App().main_window, TBWindow::ProcessParent);
    ResetHotspots();
    hotspots_.clear();
    system_.reset();
    TBWindow::Reset();
    ResetAppState();
  }
  // A hotspot standing for a button of a screen that is up.
  void Up(uint32_t id) {
    hotspots_.push_back(std::make_unique<TBHotspot>(TBRect{0, 0, 10, 10}));
    hotspots_.back()->id = id;
    hotspots_.back()->group = 9900;
    ASSERT_EQ(RegisterHotspot(hotspots_.back().get()), 1);
  }
  // The posted screen requests to the main window, taken off the queue.
  std::vector<WParam> PostedRequests() {
    std::vector<WParam> requests;
    Message m;
    // Paint messages come while the windows are invalid: they are painted on the way.
    while (PeekMessage(m, true)) {
      if (m.window == App().main_window && m.message == kTBMsgRequest) requests.push_back(m.wParam);
      if (m.message == WM_PAINT) DispatchMessage(m);
    }
    return requests;
  }
  void DrainQueue() { PostedRequests(); }

  std::unique_ptr<HeadlessWindowSystem> system_;
  std::vector<std::unique_ptr<TBHotspot>> hotspots_;
};

TEST_F(AppWndProcTest, ARequestFromAButtonOfThePlayWindowIsTakenUpAfterTheDispatch) {
  // The reply is the button's result, as it would be unhandled; the request waits in the queue.
  EXPECT_EQ(SendMessage(App().play_window, kTBMsgRequest, 12345, 0x300), 0x300);
  EXPECT_EQ(PostedRequests(), std::vector<WParam>{12345});
  // An unknown request on the menu screens gives its argument back.
  EXPECT_EQ(SendMessage(App().main_window, kTBMsgRequest, 12345, 7), 7);
}

TEST_F(AppWndProcTest, NavigationKeysGoToTheRiverSelectionsListsWhileItIsUp) {
  // Without the river selection the keys are the buttons' (recorded for the keyboard step).
  SendMessage(App().main_window, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(PostedRequests().empty());
  EXPECT_EQ(TBWindow::LiveInput().key >> 8, VK_ESCAPE);
  TBWindow::LatchInput();

  Up(kRiverSelectionCancel);
  Up(kRiverSelectionList);
  EXPECT_EQ(SendMessage(App().main_window, WM_KEYDOWN, VK_ESCAPE, 1), 0);
  EXPECT_EQ(SendMessage(App().main_window, WM_CHAR, VK_ESCAPE, 1), 0);
  EXPECT_EQ(PostedRequests(), std::vector<WParam>{kRiverSelectionCancel});
  EXPECT_EQ(TBWindow::LiveInput().key, 0) << "taken, not left for the keyboard step";
  SendMessage(App().main_window, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(PostedRequests(), std::vector<WParam>{kRiverSelectionConfirm});
  // An auto-repeat and other keys are not taken.
  SendMessage(App().main_window, WM_KEYDOWN, VK_RETURN, LParam(1 | kKeyPreviousDown));
  SendMessage(App().main_window, WM_KEYDOWN, 'A', 1);
  EXPECT_TRUE(PostedRequests().empty());
}

}  // namespace
