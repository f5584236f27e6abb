/*
 * Checks the rods popup and the lures or flies popup as they stand in the installed menu bar. The
 * fixture resets the application, settings and tackle state shared by the program and then builds
 * the bar, so a test begins with the default fly rod. One test reads the layout; the other sends
 * commands through HandleCommand and looks at checks, gray items and the stored options.
 */
#include "fishing/tackle_menus.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/settings.h"
#include "fishing/tackle_catalogue.h"
#include "platform/window_system.h"

namespace {

using plat::MenuItem;

class TackleMenusTest : public ::testing::Test {
 protected:
  // InstallProgramMenu comes last because the popups are built from the state reset before it.
  void SetUp() override {
    ResetAppState();
    ResetSettingsState();
    ResetTackle();
    InstallProgramMenu();
  }
  void TearDown() override {
    plat::ClearMenuBar();
    ResetTackle();
    ResetSettingsState();
  }
  static const MenuItem& Bar(size_t position) { return *plat::MenuBarItem(position); }
};

TEST_F(TackleMenusTest, RodsStandFlyFirstWithTheWeightsInThrees) {
  const MenuItem& rods = Bar(4);
  ASSERT_EQ(rods.text, "&Rods");
  EXPECT_EQ(rods.items[0].text, "Fly");
  EXPECT_EQ(rods.items[1].text, "Bait Casting");
  EXPECT_EQ(rods.items[2].text, "Spinning");
  const MenuItem& fly = rods.items[0];
  // One place is skipped after each third action, so action a stands at a + a / 3: action 5 is at
  // 5 + 1 = 6.
  for (size_t a = 0; a < 9; ++a) EXPECT_FALSE(fly.items[a + a / 3].separator) << a;
  EXPECT_EQ(fly.items[5 + 5 / 3].text, "Medium - 8#");
  EXPECT_EQ(fly.items[5 + 5 / 3].items[4].id, 3144u);
  EXPECT_EQ(fly.items[5 + 5 / 3].items[4].text, "2X-11.5 lb. Test");
  EXPECT_EQ(rods.items[1].items[0].items[4].id, 3113u);
}

TEST_F(TackleMenusTest, ChoosingASpinningRodSwapsTheFliesForTheLures) {
  EXPECT_EQ(Bar(5).text, "F&lies");
  EXPECT_TRUE(plat::FindMenuItem(3133)->checked);
  EXPECT_TRUE(Bar(4).items[0].checked) << "the fly popup holds the rod";
  EXPECT_FALSE(plat::FindMenuItem(kCmdSinkTipLine)->grayed);
  EXPECT_TRUE(plat::FindMenuItem(2722)->checked);
  EXPECT_TRUE(plat::FindMenuItem(kCmdFirstFlySize + 8)->checked);

  // Rod 3 is the first medium spinning rod, after the three light ones, 0 to 2.
  ASSERT_EQ(HandleCommand(plat::kNoWindow, 3103, 0), 0);
  EXPECT_EQ(Bar(5).text, "&Lures");
  EXPECT_EQ(plat::FindMenuItem(2722), nullptr);
  EXPECT_TRUE(plat::FindMenuItem(3103)->checked);
  EXPECT_FALSE(plat::FindMenuItem(3133)->checked);
  EXPECT_TRUE(plat::FindMenuItem(kCmdSinkTipLine)->grayed) << "a line type only for fly rods";
  EXPECT_TRUE(plat::FindMenuItem(2000)->checked);
  EXPECT_TRUE(plat::FindMenuItem(kCmdFirstLureSize)->checked);
  EXPECT_EQ(Options().rod_number, 3);
  EXPECT_EQ(Options().lure_category, 0);

  // 2104 reads as category 1, type 0, pattern 4: a spoon in Nickel/Orange.
  ASSERT_EQ(HandleCommand(plat::kNoWindow, 2104, 0), 0);
  EXPECT_TRUE(plat::FindMenuItem(2104)->checked);
  EXPECT_FALSE(plat::FindMenuItem(2000)->checked);
  EXPECT_TRUE(Bar(5).items[1].checked) << "the spoons popup holds the lure";
  EXPECT_FALSE(Bar(5).items[0].checked);
}

}  // namespace
