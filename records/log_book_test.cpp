/*
 * Drives the log book through its public functions on a headless window system, with real layouts
 * from the mounted resource volume. Each test keeps fish from the pool, opens the book and checks
 * hotspots, selection, live well or stored place. Settings go to a scratch directory, and the
 * shared state is reset before and after each test.
 */
#include "records/log_book.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "app/settings.h"
#include "fishing/fish_pool.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "records/live_well.h"
#include "records/live_well_layout.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/resources/tb_volume.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"

namespace lw = live_well_layout;
using namespace plat;

namespace {

class LogBookTest : public TBScratchDirTest {
 protected:
  // The window system must be running before the main window is created, and the book opens only
  // with a main window.
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ::setenv("PONDARA_CONFIG_DIR", dir_.c_str(), 1);
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    TBWindow::Reset();
    ResetAppState();
    ResetHotspots();
    ThePool().Reset();
    App().main_window = TBWindow::CreateParent("Test", TBWindow::ProcessParent, 0xCF0000, 0, 0, 0, 0);
    ASSERT_TRUE(TBMountVolume(PONDARA_BUILD_DIR "/data/install/resource.tbv", 0));
  }
  // The book is closed first, while the window system its window belongs to still exists.
  void TearDown() override {
    CloseLogBook();
    ThePool().Reset();
    ResetHotspots();
    TBResource::DestroyAll();
    system_.reset();
    TBWindow::Reset();
    ResetAppState();
    SetGameType(kGameTypeNone);
    Options() = GameOptions{};
    ::unsetenv("PONDARA_CONFIG_DIR");
    TBScratchDirTest::TearDown();
  }
  static void Keep(int weight) {
    FishRecord* fish = ThePool().Take();
    fish->species = 0;
    fish->weight = uint16_t(weight);
    KeepFish(*fish, CurrentLiveWellRules(), nullptr);
  }
  // A hotspot that does not exist counts as not shown, the same as a hidden one.
  static bool Shown(uint32_t id) {
    const TBHotspot* h = FindHotspot(id, 0);
    return h && !(h->flags & kTBHotspotHidden);
  }
  // Measured the same way as the place the book stores, so the two can be compared directly.
  static TBPoint Corner() {
    return ScreenToClient(App().main_window, ClientToScreen(LogBookWindow(), {0, 0}));
  }

  std::unique_ptr<HeadlessWindowSystem> system_;
};

TEST_F(LogBookTest, ATournamentKeepingTenUsesTheLargeBookWithTheEmptyRowsHidden) {
  SetGameType(kGameTypeTournament);
  Options().tournament_best = 10;
  for (int w : {40, 30, 20}) Keep(w);
  OpenLogBook();
  ASSERT_TRUE(LogBookOpen());
  EXPECT_EQ(GetClientRect(LogBookWindow()).h, lw::Height(true));
  // Three fish: rows 0 to 2 are shown, the others hidden.
  for (int i = 0; i < lw::kLargeEntries; ++i) EXPECT_EQ(Shown(lw::kFirstEntry + uint32_t(i)), i < 3) << i;
  CloseLogBook();

  SetGameType(kGameTypeNone);
  OpenLogBook();
  EXPECT_EQ(GetClientRect(LogBookWindow()).h, lw::Height(false)) << "a trip keeps five";
  // The small book has no sixth row at all, so its hotspot is absent rather than hidden.
  EXPECT_EQ(FindHotspot(lw::kFirstEntry + lw::kSmallEntries, 0), nullptr);
}

TEST_F(LogBookTest, TheSelectedFishIsReleasedAndTheLastReleaseClosesTheBook) {
  Keep(30);
  Keep(20);
  OpenLogBook();
  EXPECT_TRUE(Shown(lw::kRelease));
  LogBookButton(lw::kFirstEntry + 1);
  EXPECT_EQ(LogBookSelection(), 1);
  LogBookButton(lw::kRelease);
  ASSERT_EQ(LiveWellCount(), 1);
  EXPECT_EQ(LiveWellFish()[0]->weight, 30) << "the selected, lighter fish went";
  // Entry 1 no longer exists, so the selection falls back to 0.
  EXPECT_EQ(LogBookSelection(), 0);
  // Releases entry 0, which works only if the list was rebuilt after the first release.
  LogBookButton(lw::kRelease);
  EXPECT_EQ(LiveWellCount(), 0);
  EXPECT_FALSE(LogBookOpen());
  // Both fish are back in the pool, so its free list is full again.
  EXPECT_EQ(ThePool().Count(FishList::kFree), kFishPoolSize);

  OpenLogBook();  // empty: nothing to release
  EXPECT_FALSE(Shown(lw::kRelease));
}

TEST_F(LogBookTest, TheBookOpensWhereItWasLeftAndCentredWhenThatIsOffTheScreen) {
  const TBRect main = GetClientRect(App().main_window);
  const TBPoint centre{(main.w - lw::kWidth) / 2, (main.h - lw::Height(false)) / 2};
  // Only 10 pixels from the right edge, so the book would not fit there.
  ASSERT_TRUE(WriteSetting("LiveWellWinStartX", main.w - 10));
  ASSERT_TRUE(WriteSetting("LiveWellWinStartY", 20));
  OpenLogBook();
  EXPECT_EQ(Corner().x, centre.x);
  EXPECT_EQ(Corner().y, centre.y);

  TBRect frame = GetWindowRect(LogBookWindow());
  // Frame and client area move together, so the stored corner shifts by the same 30 and -40.
  frame.x += 30;
  frame.y -= 40;
  MoveWindow(LogBookWindow(), frame, false);
  EXPECT_EQ(ReadSetting("LiveWellWinStartX", -1), centre.x + 30) << "written back when moved";
  EXPECT_EQ(ReadSetting("LiveWellWinStartY", -1), centre.y - 40);
  CloseLogBook();
  OpenLogBook();
  EXPECT_EQ(Corner().x, centre.x + 30);
  // Holds only while centre.y is at least 40, since a negative stored place is refused.
  EXPECT_EQ(Corner().y, centre.y - 40);
}

}  // namespace
