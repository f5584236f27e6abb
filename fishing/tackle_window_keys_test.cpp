#include "fishing/tackle_window_keys.h"

#include <gtest/gtest.h>

#include <memory>

#include "fishing/tackle_window_layout.h"
#include "toolbox/ui/tb_interface_test_screen.h"

namespace tw = tackle_window;

namespace {

TackleKeyOutcome g_last = TackleKeyOutcome::kNotOurs;

// The frame and the lure panel shown, the rod panel loaded but hidden, as the window keeps them;
// hidden lure buttons (a category with fewer patterns) are disabled too.
class TackleWindowKeysTest : public TBTestScreen {
 protected:
  void SetUp() override {
    TBTestScreen::SetUp();
    AddPanel(tw::kFrame, tw::kFrameGroup, false);
    AddPanel(tw::kLures, tw::kLureGroup, false);
    AddPanel(tw::kRods, tw::kRodGroup, true);
    for (uint32_t hidden : {tw::kLurePatternFirst + 6, tw::kLurePatternFirst + 7, tw::kLureSingleType}) {
      SetHotspotFlags(kTBHotspotHidden | kTBHotspotDisabled, hidden, 0);
    }
    SetButtonKeyStepHook([](const TBKeyStep& step) {
      g_last = TackleWindowKeyRule(step, tw::kLureGroup);
      return g_last != TackleKeyOutcome::kNotOurs;
    });
  }
  void AddPanel(tw::Panel panel, uint32_t group, bool hidden) {
    for (const tw::Button& b : tw::Buttons(panel)) {
      auto spot = std::make_unique<TBHotspot>();
      spot->id = b.id;
      spot->group = group;
      spot->rect = b.rect;
      spot->order = b.order;
      spot->flags = tw::HotspotFlags(b);
      if (hidden) spot->flags |= kTBHotspotHidden | kTBHotspotDisabled;
      Add(std::move(spot));
    }
  }
};

TEST_F(TackleWindowKeysTest, TabPassesBetweenTheTabsThePanelAndDone) {
  constexpr uint8_t kShift = 4;
  const uint32_t last_pattern = tw::kLurePatternFirst + 5;
  struct Case {
    uint32_t from;
    uint16_t key;
    uint8_t modifiers;
    uint32_t to;
    TackleKeyOutcome outcome;
  } cases[] = {
      // Into the panel from the lures tab, at its first button.
      {tw::kLuresTab, plat::VK_TAB, 0, tw::kLureCategoryFirst, TackleKeyOutcome::kMoved},
      // Within the panel the order goes on as usual.
      {tw::kLureCategoryFirst, plat::VK_TAB, 0, tw::kLureCategoryFirst + 1, TackleKeyOutcome::kNotOurs},
      {tw::kLureCategoryFirst + 1, plat::VK_TAB, kShift, tw::kLureCategoryFirst, TackleKeyOutcome::kNotOurs},
      // The panel's end (its picture) hands on to "Done", past the disabled patterns.
      {last_pattern, plat::VK_TAB, 0, tw::kDone, TackleKeyOutcome::kMoved},
      // Back from "Done" to the panel's last enabled button, not to the rods tab.
      {tw::kDone, plat::VK_TAB, kShift, last_pattern, TackleKeyOutcome::kMoved},
      // Back from the panel's end to the lures tab.
      {tw::kLurePicture, plat::VK_TAB, kShift, tw::kLuresTab, TackleKeyOutcome::kMoved},
      // The rods tab goes on to "Done" as the frame orders it; "Done" wraps to the lures tab.
      {tw::kRodsTab, plat::VK_TAB, 0, tw::kDone, TackleKeyOutcome::kMoved},
      {tw::kDone, plat::VK_TAB, 0, tw::kLuresTab, TackleKeyOutcome::kNotOurs},
      // Escape in the panel finds its cancel button and closes the window.
      {tw::kLureSizeFirst, plat::VK_ESCAPE, 0, tw::kLurePicture, TackleKeyOutcome::kClose},
  };
  for (const Case& c : cases) {
    SetHotspotFocus(c.from, true);
    g_last = TackleKeyOutcome::kNotOurs;
    Key(c.key, c.modifiers);
    Frame();
    EXPECT_EQ(GetHotspotFocus(), c.to) << "from " << c.from << " key " << c.key << " modifiers " << int(c.modifiers);
    EXPECT_EQ(g_last, c.outcome) << "from " << c.from << " key " << c.key;
  }
}

TEST_F(TackleWindowKeysTest, EnterPressesTheFocusedButtonAndOtherGroupsAreLeftAlone) {
  SetHotspotFocus(tw::kLurePatternFirst + 2, true);
  g_last = TackleKeyOutcome::kMoved;
  Key(plat::VK_RETURN);
  Frame();
  EXPECT_EQ(g_last, TackleKeyOutcome::kNotOurs);
  EXPECT_EQ(GetHotspotFocus(), tw::kLurePatternFirst + 2u);

  TBKeyStep elsewhere{plat::VK_ESCAPE, 0, 0, 0};
  EXPECT_EQ(TackleWindowKeyRule(elsewhere, tw::kLureGroup), TackleKeyOutcome::kNotOurs);
}

}  // namespace
