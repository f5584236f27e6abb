/*
 * Checks the keyboard focus on a test screen: hotspots are placed at known rectangles, a focus is
 * set, and the next focus, the pointer and the simulated press are compared with what is expected.
 * The searches along the order and by direction are called directly, without running frames. Where
 * a press has to reach a button, real push buttons and whole frames are used, and the button's id
 * comes back as a request. The focus lives outside the hotspots and carries over from call to
 * call, so the order of calls inside a test matters.
 */
#include "toolbox/ui/tb_keyboard_focus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "toolbox/ui/tb_button.h"
#include "toolbox/ui/tb_interface_test_screen.h"

using namespace plat;

namespace {

// The group most hotspots here share; 5200 and 51700 serve as second groups, to tell a search
// bound to one group from a wider one.
constexpr uint32_t kGroup = 5100;

// Records the inputs it is processed with.
class Spot : public TBHotspot {
 public:
  uint32_t Process(uint32_t input) override {
    inputs.push_back(input);
    return input;
  }
  // Kept in order of arrival, so comparing the whole vector also catches an extra or a missing
  // call.
  std::vector<uint32_t> inputs;
};

class KeyboardFocusTest : public TBTestScreen {
 protected:
  Spot* AddSpot(uint32_t id, TBRect area, uint32_t flags = kTBHotspotNavigable, uint32_t order = 0,
                uint32_t group = kGroup) {
    auto spot = std::make_unique<Spot>();
    spot->id = id;
    spot->group = group;
    spot->rect = area;
    spot->flags = flags;
    spot->order = order;
    return Add(std::move(spot));
  }
  // A real button rather than a Spot, for tests in which the simulated press must run through the
  // button's own state machine and end in a request with its id.
  TBIPushButton* AddPush(uint32_t id, TBRect area, uint32_t flags) {
    auto push = std::make_unique<TBIPushButton>();
    push->type = kTBButtonDefaultPush;
    push->id = id;
    push->group = kGroup;
    push->rect = area;
    push->flags = flags | kTBHotspotInterface;
    push->first_frame = 0;
    push->frame_count = 2;
    return Add(std::move(push));
  }
  // A frame in which the key went down, without the pump.
  void KeyFrame(uint32_t message, WParam key) {
    // The order matters: the message goes into the live input, latching turns that into the
    // frame's input, and the key step then reads the frame. The last argument is a repeat count of
    // 1 without the previous-down bit, so it counts as a fresh press.
    TBWindow::RecordInput(main_, message, key, 1);
    TBWindow::LatchInput();
    ButtonKeyStep();
  }
};

TEST_F(KeyboardFocusTest, TabSkipsDisabledMembersAndWrapsBothWays) {
  AddSpot(1, {0, 0, 10, 10}, kTBHotspotNavigable, 0);
  AddSpot(2, {20, 0, 10, 10}, kTBHotspotNavigable | kTBHotspotDisabled, 1);
  AddSpot(3, {40, 0, 10, 10}, kTBHotspotNavigable, 2);
  AddSpot(4, {60, 0, 10, 10}, 0, 3);  // not navigable
  struct Case {
    uint32_t focus;
    uint32_t flags;
    uint32_t expected;
  } cases[] = {
      {1, kTBNavigateWrap, 3},                        // 2 is disabled
      {3, kTBNavigateWrap, 1},                        // around the end
      {3, 0, 0},                                      // no wrap
      {1, kTBNavigateWrap | kTBNavigateBackward, 3},  // around the start
      {3, kTBNavigateBackward, 1},
      {0, kTBNavigateWrap, 1},                        // no focus: from the first
      {0, 0, 0},
      {4, kTBNavigateWrap, 1},                        // starts at the next member after it in list order
  };
  for (const Case& c : cases) {
    // An id without a hotspot leaves the focus as it was, so without this reset the cases with
    // focus 0 would start from the focus of the case before.
    ResetHotspotFocus();
    SetHotspotFocus(c.focus, false);
    EXPECT_EQ(NextInTabOrder(kGroup, c.flags), c.expected) << c.focus << " " << c.flags;
  }
  // Zero means every group to BuildOrderList, but here it finds nothing unless
  // kTBNavigateAllGroups is given.
  EXPECT_EQ(NextInTabOrder(0, kTBNavigateWrap), 0u);  // group 0 without all groups
}

// A wrapping search has to stop after one round; with no enabled member to land on it would
// otherwise circle forever. It is tried from no focus in both directions and then from a member of
// the list.
TEST_F(KeyboardFocusTest, TabEndsWhenEveryMemberIsDisabled) {
  AddSpot(1, {0, 0, 10, 10}, kTBHotspotNavigable | kTBHotspotDisabled, 0);
  AddSpot(2, {20, 0, 10, 10}, kTBHotspotNavigable | kTBHotspotDisabled, 1);
  EXPECT_EQ(NextInTabOrder(kGroup, kTBNavigateWrap), 0u);
  EXPECT_EQ(NextInTabOrder(kGroup, kTBNavigateWrap | kTBNavigateBackward), 0u);
  SetHotspotFocus(1, false);
  EXPECT_EQ(NextInTabOrder(kGroup, kTBNavigateWrap), 0u);
}

// Group outranks order and order outranks id: 9 comes last though its order is 1, 5 follows 6 and
// 7 because its order is 2, and 6 and 7 tie on order, so their ids decide. The hidden 5 stays in,
// while 8 lacks the navigable flag.
TEST_F(KeyboardFocusTest, TheOrderListSortsByGroupOrderAndId) {
  AddSpot(9, {0, 0, 1, 1}, kTBHotspotNavigable, 1, 5200);
  AddSpot(5, {0, 0, 1, 1}, kTBHotspotNavigable | kTBHotspotHidden, 2);
  AddSpot(6, {0, 0, 1, 1}, kTBHotspotNavigable, 1);
  AddSpot(7, {0, 0, 1, 1}, kTBHotspotNavigable, 1);
  AddSpot(8, {0, 0, 1, 1}, 0, 0);
  std::vector<uint32_t> ids;
  // The ids are copied out before the next list is built, because the list is linked through the
  // hotspots themselves and a new call links them again.
  for (TBHotspot* h = BuildOrderList(0); h; h = h->chain) ids.push_back(h->id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{6, 7, 5, 9}));
  EXPECT_EQ(BuildOrderList(5200)->id, 9u);
  EXPECT_EQ(BuildOrderList(5200)->chain, nullptr);
}

// The score is the distance along the arrow plus the square of the distance across it, so a
// hotspot in line beats a closer one off to the side. From 1 to the right, 2 scores 100 and 3
// scores 50 + 30 * 30 = 950.
TEST_F(KeyboardFocusTest, ArrowsChooseTheNearestInTheirDirection) {
  AddSpot(1, {90, 90, 20, 20});    // centre (100, 100)
  AddSpot(2, {190, 90, 20, 20});   // (200, 100): straight right, 100
  AddSpot(3, {145, 125, 10, 10});  // (150, 130): spans y 125..135, 50 + 30 * 30
  AddSpot(4, {90, 190, 20, 20});   // (100, 200): straight below
  AddSpot(5, {0, 90, 20, 20}, kTBHotspotNavigable | kTBHotspotDisabled);  // (10, 100): left, disabled too
  SetHotspotFocus(1, false);
  EXPECT_EQ(NextInDirection(kGroup, 1, 0, 0), 2u);
  EXPECT_EQ(NextInDirection(kGroup, -1, 0, 0), 5u);
  EXPECT_EQ(NextInDirection(kGroup, 0, 1, 0), 4u);
  EXPECT_EQ(NextInDirection(kGroup, 0, -1, 0), 5u);  // Up also reaches a button straight to the left
  SetHotspotFocus(2, false);
  EXPECT_EQ(NextInDirection(kGroup, 0, 1, 0), 3u);  // 30 + 50 * 50 against 100 + 100 * 100
  SetHotspotFocus(4, false);
  // From (100, 200), 3 scores 50 + 70 * 70 = 4950 and 2 scores 100 + 100 * 100 = 10100.
  EXPECT_EQ(NextInDirection(kGroup, 1, 0, 0), 3u);
  // The spots all have order 0, so limiting the search to the same order changes nothing.
  EXPECT_EQ(NextInDirection(kGroup, 1, 0, kTBNavigateSameOrder), 3u);
  EXPECT_EQ(NextInDirection(0, 1, 0, 0), 0u);
}

TEST_F(KeyboardFocusTest, FocusSelectorsAndPointerMoves) {
  Spot* a = AddSpot(1, {0, 0, 10, 10});
  Spot* b = AddSpot(2, {100, 50, 40, 20}, kTBHotspotNavigable | kTBHotspotCancel);
  AddSpot(3, {0, 100, 10, 10}, kTBHotspotDefault, 0, 5200);
  EXPECT_EQ(SetHotspotFocus(16, false), 0u);  // the default button of any group
  EXPECT_EQ(GetHotspotFocus(), 3u);
  // The focus group is now 5200, which has no cancel button, so the choice falls back to the other
  // groups and finds 2. The value returned is the focus before the call.
  EXPECT_EQ(SetHotspotFocus(32, false), 3u);
  EXPECT_EQ(GetHotspotFocus(), 2u);
  EXPECT_EQ(SetHotspotFocus(99, false), 2u);  // no such hotspot: nothing changes
  EXPECT_EQ(GetHotspotFocus(), 2u);

  CaptureHotspot(a);
  SetHotspotFocus(2, true);
  // The leaving input goes to the captured hotspot, although the focus was already on 2 before
  // this call.
  EXPECT_EQ(a->inputs, (std::vector<uint32_t>{kTBInputFocusLeaving}));
  EXPECT_EQ(b->inputs, (std::vector<uint32_t>{kTBInputFocusArrived}));
  // The centre of 2: 100 + 40 / 2 = 120 and 50 + 20 / 2 = 60.
  EXPECT_EQ(TBWindow::LiveInput().x, 120);
  EXPECT_EQ(TBWindow::LiveInput().y, 60);
  EXPECT_EQ(TBWindow::LiveInput().buffer, buffer_);
  EXPECT_EQ(GetCursorPos(), Screen(120, 60));
  CaptureHotspot(nullptr);
}

TEST_F(KeyboardFocusTest, EnterPressesTheNavigableButtonUnderThePointerNotTheDefault) {
  AddPush(10, {0, 0, 50, 20}, kTBHotspotNavigable);
  AddPush(11, {100, 0, 50, 20}, kTBHotspotNavigable | kTBHotspotDefault);
  MoveTo(20, 10);
  Frame();
  Key(VK_RETURN);
  Frame();
  Frame();
  EXPECT_EQ(TestScreenRequests(), (std::vector<WParam>{10}));
  EXPECT_EQ(GetHotspotFocus(), 10u);

  // Requests accumulate over the test, so the second Enter is seen as 11 added after 10.
  MoveTo(300, 300);  // nothing under the pointer: the default button
  Frame();
  Key(VK_RETURN);
  Frame();
  Frame();
  EXPECT_EQ(TestScreenRequests(), (std::vector<WParam>{10, 11}));
}

TEST_F(KeyboardFocusTest, EnterWithNothingToChooseStillPressesAtThePointer) {
  AddSpot(1, {0, 0, 10, 10}, 0);
  MoveTo(300, 300);
  Frame();
  KeyFrame(WM_KEYDOWN, VK_RETURN);
  // The press appears in the latched input, not just the live one, so hotspots processed later in
  // the same frame can see it.
  EXPECT_TRUE(TBWindow::Input().left & kTBButtonPressed);
  EXPECT_EQ(TBWindow::Input().click, 1);
  EXPECT_EQ(TBWindow::Input().click_x, 300);
}

// Unlike Enter, Escape never falls back to the button under the pointer: with no cancel button
// there is no press at all, even with the pointer on button 10.
TEST_F(KeyboardFocusTest, EscapePressesOnlyACancelButton) {
  AddPush(10, {0, 0, 50, 20}, kTBHotspotNavigable);
  MoveTo(20, 10);
  Frame();
  KeyFrame(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_EQ(TBWindow::Input().left, 0);  // the button under the pointer is not pressed
  EXPECT_EQ(TBWindow::Input().click, 0);
  AddPush(12, {100, 0, 50, 20}, kTBHotspotNavigable | kTBHotspotCancel);
  Frame();
  Key(VK_ESCAPE);
  Frame();
  Frame();
  EXPECT_EQ(TestScreenRequests(), (std::vector<WParam>{12}));
}

// One press of Tab arrives as a key-down and later as a tab character; acting on both would skip a
// hotspot.
TEST_F(KeyboardFocusTest, OnePressMovesTheFocusOnceThoughItsCharacterComesLater) {
  AddSpot(1, {0, 0, 10, 10}, kTBHotspotNavigable, 0);
  AddSpot(2, {20, 0, 10, 10}, kTBHotspotNavigable, 1);
  AddSpot(3, {40, 0, 10, 10}, kTBHotspotNavigable, 2);
  SetHotspotFocus(1, false);
  KeyFrame(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(GetHotspotFocus(), 2u);
  KeyFrame(WM_CHAR, '\t');
  EXPECT_EQ(GetHotspotFocus(), 2u);
  KeyFrame(WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(GetHotspotFocus(), 3u);
  // Held down, the key repeats: no further moves.
  TBWindow::RecordInput(main_, WM_KEYDOWN, VK_TAB, LParam(1 | kKeyPreviousDown));
  TBWindow::LatchInput();
  ButtonKeyStep();
  EXPECT_EQ(GetHotspotFocus(), 3u);
}

TEST_F(KeyboardFocusTest, TheActiveWindowTakesTheFocusToItsDefaultButton) {
  AddSpot(1, {0, 0, 10, 10});
  SetHotspotFocus(1, false);
  WindowCreate dialog;
  dialog.kind = WindowKind::kOwned;
  dialog.class_name = "Dialog";
  dialog.proc = TBWindow::ProcessParent;
  dialog.style = WS_VISIBLE | WS_CAPTION;
  dialog.client = {300, 300, 200, 100};
  dialog.parent = main_;
  const WindowHandle window = CreateWindow(dialog);
  auto* dialog_buffer = new TBWinBuffer(window, 8, true);  // the window owns it
  // Both spots share the dialog's buffer and group 51700, while spot 1 keeps the focus in another
  // group until the active window is searched.
  AddSpot(51701, {0, 0, 50, 20}, kTBHotspotNavigable, 0, 51700)->buffer = dialog_buffer;
  AddSpot(51702, {60, 0, 50, 20}, kTBHotspotNavigable | kTBHotspotDefault, 1, 51700)->buffer = dialog_buffer;
  ASSERT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(KeyNavigate(1, kTBNavigateActiveWindow), 51702u);
  EXPECT_EQ(GetHotspotFocus(), 51702u);
  // 51702 is last in its group, so Tab wraps to 51701 instead of going on to spot 1.
  EXPECT_EQ(KeyNavigate(VK_TAB, kTBNavigateActiveWindow | kTBNavigateWrap), 51701u);  // stays in the dialog
}

// A global, because the hook is a plain function pointer and its lambda can capture nothing.
bool g_hook_called = false;

TEST_F(KeyboardFocusTest, AScreenWithRulesOfItsOwnCanEndTheStep) {
  AddSpot(1, {0, 0, 10, 10}, kTBHotspotNavigable, 0);
  AddSpot(2, {200, 200, 10, 10}, kTBHotspotNavigable, 1);
  SetHotspotFocus(1, false);
  g_hook_called = false;
  SetButtonKeyStepHook([](const TBKeyStep& step) {
    g_hook_called = step.key == VK_TAB && step.previous == 1 && step.result == 2;
    return true;
  });
  // Well away from both spots, so a move to the centre of 2 at (205, 205) would show.
  MoveTo(400, 400);
  Frame();
  KeyFrame(WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(g_hook_called);
  // The hook ends the step after the focus has changed but before the pointer follows.
  EXPECT_EQ(GetHotspotFocus(), 2u);
  EXPECT_EQ(TBWindow::LiveInput().x, 400);  // the pointer stayed
}

}  // namespace
