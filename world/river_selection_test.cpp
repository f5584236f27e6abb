/*
 * Tests the river selection screen without a real display: river files are written to a scratch
 * directory, the catalogue is built from them, and requests are sent straight to the handler. What
 * the screen answers is read back from the message queue. The order in a test matters: install the
 * rivers, build the catalogue, set the game type, then call SetUpRiverList.
 */
#include "world/river_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/screen_flow.h"
#include "platform/headless/headless_test_support.h"
#include "platform/window_system.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/resources/tb_text.h"
#include "toolbox/ui/tb_hotspot.h"
#include "toolbox/ui/tb_window.h"
#include "world/fish_classes.h"
#include "world/river_catalogue.h"
#include "world/skill.h"

using namespace plat;

namespace {

class RiverSelectionTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    system_ = std::make_unique<HeadlessWindowSystem>();
    ASSERT_TRUE(system_->Started());
    TBWindow::Reset();
    ResetAppState();
    ResetHotspots();
    App().main_window = TBWindow::CreateParent("Test", TBWindow::ProcessParent, 0xCF0000, 0, 0, 0, 0);
    Place(kRiverSelectionList, {400, 84, 216, 172});
    Place(kRiverSelectionSpecies, {400, 296, 216, 112});
  }
  // The order matters. With the hotspots gone, RiverSelectionInput sees the screen as closed and
  // releases its font and texts; that must happen before DestroyAll removes the resources they
  // belong to.
  void TearDown() override {
    ResetHotspots();
    places_.clear();
    RiverSelectionInput();  // the screen is gone: it lets go of its texts
    TBResource::DestroyAll();
    system_.reset();
    TBWindow::Reset();
    ResetAppState();
    SetGameType(kGameTypeNone);
    TBScratchDirTest::TearDown();
  }
  // The fixture owns the hotspots and the registry is handed a raw pointer, so places_ must keep
  // them alive until ResetHotspots.
  void Place(uint32_t id, const TBRect& rect) {
    places_.push_back(std::make_unique<TBHotspot>(rect));
    places_.back()->id = id;
    places_.back()->group = 35000;
    ASSERT_EQ(RegisterHotspot(places_.back().get()), 1);
  }
  void Install(int river) {
    RiverRecord r;
    SetRiverName(r, "River " + std::to_string(river));
    r.fishType[0] = 1;
    r.commonSize[0] = 10;
    WriteFile(RiverFileName(river, 0), WriteRiverFile(r, kRiverFileLatestVersion));
  }
  // Empties the queue and returns the main window's requests without dispatching them, so nothing
  // acts on a posted request. The limit of 1000 keeps the loop from running forever if messages
  // never run out.
  std::vector<WParam> PostedRequests() {
    std::vector<WParam> requests;
    Message m;
    // Paint messages come while the window is invalid: it is painted on the way.
    for (int i = 0; i < 1000 && PeekMessage(m, true); ++i) {
      if (m.window == App().main_window && m.message == kTBMsgRequest) requests.push_back(m.wParam);
      if (m.message == WM_PAINT) DispatchMessage(m);
    }
    return requests;
  }
  LResult Request(uint32_t request, LParam argument = 0) {
    return HandleRiverSelectionRequest(App().main_window, request, argument);
  }

  std::unique_ptr<HeadlessWindowSystem> system_;
  std::vector<std::unique_ptr<TBHotspot>> places_;
};

TEST_F(RiverSelectionTest, ConfirmingPostsTheSelectedRiverAndNothingWithoutOne) {
  BuildRiverCatalogue();  // none installed
  SetUpRiverList();
  Request(kRiverSelectionConfirm);
  EXPECT_TRUE(PostedRequests().empty()) << "no river is selected";

  for (int n : {2, 3, 9}) Install(n);
  BuildRiverCatalogue();
  SetUpRiverList();
  Request(kRiverSelectionConfirm);
  // Row 0 is selected by the set-up and holds the lowest number installed, so 35050 + 2 is
  // expected.
  EXPECT_EQ(PostedRequests(), std::vector<WParam>{kRiverChosen + 2});
  EXPECT_EQ(ChosenTournamentSpecies(), -1);
  // Enter is the default button, Escape the cancel button.
  Request(kRiverSelectionKey, VK_RETURN);
  Request(kRiverSelectionKey, VK_ESCAPE);
  EXPECT_EQ(PostedRequests(), (std::vector<WParam>{kRiverSelectionConfirm, kRiverSelectionCancel}));
}

// No species row is clicked: filling the list in a tournament already selects row 0, and Confirm
// takes the class from that row's data.
TEST_F(RiverSelectionTest, ATournamentTakesTheClassOfTheFirstSpeciesRow) {
  Install(4);  // its one slot holds a rainbow trout
  BuildRiverCatalogue();
  SetGameType(kGameTypeTournament);
  SetUpRiverList();
  Request(kRiverSelectionConfirm);
  EXPECT_EQ(PostedRequests(), std::vector<WParam>{kRiverChosen + 4});
  EXPECT_EQ(ChosenTournamentSpecies(), kSpeciesTrout);
}

TEST_F(RiverSelectionTest, TheLevelButtonsSetEveryFactorOutsideTournaments) {
  BuildRiverCatalogue();
  SetUpRiverList();
  EXPECT_EQ(Skill().level, 0);
  Request(kRiverSelectionEasy + 2);
  EXPECT_EQ(Skill().level, 2);
  for (int f : Skill().factors) EXPECT_EQ(f, 100);

  SetGameType(kGameTypeTournament);
  // The medium level is applied by the set-up, so changing the game type alone would leave level 2
  // in force.
  SetUpRiverList();
  EXPECT_EQ(Skill().level, 1);
  Request(kRiverSelectionEasy);
  EXPECT_EQ(Skill().level, 1) << "a tournament's skill is fixed";
  for (int f : Skill().factors) EXPECT_EQ(f, 50);
}

TEST_F(RiverSelectionTest, TheDescriptionIsTheBlockAfterTheRiversMarkerLine) {
  WriteFile("lakecdtn.res", "@ river 0\r\nThe first.\r\n@ river 1\r\nLine one.\r\nLine two.\r\n@ river 2\r\n@ river 3\r\nLast.\r\n");
  // The base number must be 150000, because RiverDescription searches the table from there.
  TBText* table = TBText::Load(150000, "lakecdtn.res");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(RiverDescription(0), "The first.");
  EXPECT_EQ(RiverDescription(1), "Line one.\nLine two.");
  EXPECT_EQ(RiverDescription(2), "");
  EXPECT_EQ(RiverDescription(3), "Last.");
  EXPECT_EQ(RiverDescription(4), "") << "no such river";
  table->Release();
}

}  // namespace
