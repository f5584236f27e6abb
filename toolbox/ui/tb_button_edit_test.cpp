/*
 * Drives an edit button on a test screen with clicks, keys and window messages, and checks its
 * focus, capture, text and calls to the logic. The fixture binds an eight-byte buffer to the
 * button and records each logic result in g_logic, which the tests count to show that editing ends
 * once. AddEdit draws the button at once, because drawing creates the control. The last test
 * covers how a push button picks the window it notifies.
 */
#include "toolbox/ui/tb_button_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/edit_control.h"
#include "toolbox/graphics/tb_palette.h"
#include "toolbox/ui/tb_interface.h"
#include "toolbox/ui/tb_interface_test_screen.h"

using namespace plat;

namespace {

std::vector<uint32_t> g_logic;  // the results the logic was called with

uint32_t RecordLogic(uint32_t, uint32_t result) {
  g_logic.push_back(result);
  return result;
}

constexpr uint32_t kEditId = 7;
constexpr TBRect kArea{20, 20, 120, 30};

class EditButtonTest : public TBTestScreen {
 protected:
  void SetUp() override {
    TBTestScreen::SetUp();
    // The list is global, so results from an earlier test would otherwise be counted here.
    g_logic.clear();
    std::strcpy(text_, "angler");
  }
  TBIEditButton* AddEdit(uint32_t flags = kTBHotspotInterface | kTBHotspotNavigable, int32_t style = 0) {
    auto edit = std::make_unique<TBIEditButton>();
    edit->type = kTBButtonEdit;
    edit->id = kEditId;
    edit->group = 5100;
    edit->rect = kArea;
    edit->flags = flags;
    edit->logic_function = RecordLogic;
    // Style and text are set before the first Draw, which creates the control from them.
    edit->SetStyle(style);
    edit->SetText(text_, sizeof text_);
    TBIEditButton* raw = Add(std::move(edit));
    raw->Draw();
    Frame();  // the registration frame passes
    return raw;
  }
  // Starts editing with a click on the button's margin (the buffer, not the control).
  void StartEditing() {
    Click(kArea.x + 2, kArea.y + 1);
    Frame();
  }

  char text_[8] = {};
};

TEST_F(EditButtonTest, TheControlIsCreatedOnceOverTheButtonWithTheTextCentred) {
  TBIEditButton* edit = AddEdit();
  const WindowHandle control = edit->Control();
  ASSERT_TRUE(IsEditControl(control));
  EXPECT_EQ(GetParent(control), play_);
  EXPECT_EQ(GetEditControlId(control), kEditId);
  EXPECT_EQ(GetEditText(control), "angler");
  EXPECT_EQ(GetEditLimit(control), 7);  // room for the zero of the game's buffer
  const TBRect r = GetWindowRect(control);
  const int trim = (kArea.h - GetEditFormatRect(control).h) / 2;
  EXPECT_EQ(r, (TBRect{kArea.x, kArea.y + trim, kArea.w, kArea.h - 2 * trim}));
  EXPECT_EQ(GetWindowProc(control) != nullptr, true);
  edit->Draw();
  // A second Draw has to keep the same control, not make another.
  EXPECT_EQ(edit->Control(), control);
  edit->flags |= kTBHotspotHidden;
  edit->Draw();
  EXPECT_FALSE(IsWindowVisible(control));
}

TEST_F(EditButtonTest, ClickTypeAndClickElsewhereEndsEditingWithOneLogicCall) {
  TBIEditButton* edit = AddEdit();
  StartEditing();
  EXPECT_EQ(GetFocus(), edit->Control());
  EXPECT_TRUE(edit->Captured());
  int start = 0, end = 0;
  GetEditSelection(edit->Control(), start, end);
  EXPECT_EQ(end - start, 6);  // all of it, to be typed over
  Type("Ann");
  Frame();
  EXPECT_STREQ(text_, "Ann");
  // "Ann" has used 3 of the 7 characters, so 4 more fit and the text ends at "abcd".
  Type("abcdefgh");  // beyond the buffer
  Frame();
  EXPECT_STREQ(text_, "Annabcd");
  // Without kTBHotspotEditNotify, typing alone does not call the logic.
  EXPECT_TRUE(g_logic.empty());

  // A press outside the button makes Process end the editing as if the focus were leaving.
  Click(400, 300);
  Frame();
  EXPECT_FALSE(edit->Captured());
  EXPECT_NE(GetFocus(), edit->Control());
  ASSERT_EQ(g_logic.size(), 1u);
  EXPECT_TRUE(g_logic[0] & kTBResultActivated);
}

TEST_F(EditButtonTest, LosingTheFocusOtherwiseEndsEditingToo) {
  TBIEditButton* edit = AddEdit();
  StartEditing();
  // The focus goes away without Process having released the capture, so EN_KILLFOCUS ends the
  // editing and the logic gets 0, not an activated result.
  SetFocus(main_);
  EXPECT_FALSE(edit->Captured());
  EXPECT_EQ(g_logic, (std::vector<uint32_t>{0}));
}

TEST_F(EditButtonTest, TabMovesTheFocusInsteadOfTypingAndEndsEditing) {
  TBIEditButton* edit = AddEdit();
  auto next = std::make_unique<TBIPushButton>();
  next->type = kTBButtonDefaultPush;
  next->id = 8;
  next->group = 5100;
  next->rect = {20, 80, 60, 20};
  next->flags = kTBHotspotInterface | kTBHotspotNavigable;
  next->order = 1;
  Add(std::move(next));
  Frame();
  StartEditing();
  // Tab moves on from the hotspot focus, which is put on the edit button first.
  SetHotspotFocus(kEditId, false);
  Key(VK_TAB);
  Frame();
  EXPECT_EQ(GetEditText(edit->Control()), "angler");  // no tab typed
  EXPECT_EQ(GetHotspotFocus(), 8u);
  EXPECT_FALSE(edit->Captured());
  EXPECT_EQ(g_logic.size(), 1u);
  // The middle of the next button: 20 + 60 / 2 = 50 and 80 + 20 / 2 = 90.
  EXPECT_EQ(TBWindow::Input().x, 50);  // the pointer went onto the next button
  EXPECT_EQ(TBWindow::Input().y, 90);
}

TEST_F(EditButtonTest, ChangesCallTheLogicWhenAskedTo) {
  AddEdit(kTBHotspotInterface | kTBHotspotEditNotify);
  StartEditing();
  Type("xy");
  Frame();
  // Two typed characters are two changes, each reported with result 0; starting to edit adds none.
  EXPECT_EQ(g_logic, (std::vector<uint32_t>{0, 0}));
}

TEST_F(EditButtonTest, ColoursComeFromTheBuffersPalette) {
  TBIEditButton* edit = AddEdit();
  const TBPaletteEntry& back = buffer_->Palette()->Entry(3);
  TBInterface::SetEditColors(kEditId, 4, 3);
  EXPECT_EQ(edit->TextColor(), 4u);
  const std::vector<uint32_t> pixels = ReadClientPixels(edit->Control());
  const uint32_t expected = uint32_t(back.red) << 16 | uint32_t(back.green) << 8 | back.blue;
  // The last pixel is the control's bottom right corner, away from the text, so it shows the
  // background.
  EXPECT_EQ(pixels[pixels.size() - 1], expected);
  edit->Draw();
  // The buffer holds the palette index itself, whereas the control's pixels above are full
  // colours.
  EXPECT_EQ(buffer_->GetPixel(kArea.x, kArea.y), 3u);  // the margins around the control
}

TEST_F(EditButtonTest, ReadOnlyControlsAreDisabledAndDestroyingTheControlIsFinal) {
  TBIEditButton* edit = AddEdit(kTBHotspotInterface, ES_READONLY);
  EXPECT_FALSE(IsWindowEnabled(edit->Control()));
  const WindowHandle control = edit->Control();
  EXPECT_EQ(edit->Process(kTBInputDestroyControl), 0u);
  EXPECT_FALSE(IsWindow(control));
  // This Draw would create a missing control, but the button remembers that it has had one.
  edit->Draw();
  EXPECT_EQ(edit->Control(), kNoWindow);
}

TEST_F(EditButtonTest, EditTextByIdIsTheGamesBufferOrTheControlsText) {
  TBIEditButton* edit = AddEdit();
  // Compares addresses: the result is the bound buffer, not a copy of it.
  EXPECT_EQ(TBInterface::GetEditText(kEditId), text_);
  // With no buffer bound, the text has to come from the control.
  edit->SetText(nullptr, 0);
  SetEditText(edit->Control(), "typed");
  EXPECT_STREQ(TBInterface::GetEditText(kEditId), "typed");
  // The call returns the style from before, which was 0.
  EXPECT_EQ(TBInterface::SetEditStyle(kEditId, 0x20), 0);
  EXPECT_EQ(edit->Style(), 0x20);
}

TEST_F(EditButtonTest, OkAndCancelCommandsEndEditingAndAreSentOn) {
  TBIEditButton* edit = AddEdit();
  StartEditing();
  // The value 1 has notification code 0 and command 1, and the same 1 arrives as the request once
  // the logic has been called.
  SendMessage(play_, WM_COMMAND, 1, 0);
  EXPECT_FALSE(edit->Captured());
  EXPECT_EQ(g_logic.size(), 1u);
  EXPECT_EQ(TestScreenRequests(), (std::vector<WParam>{1}));
}

TEST_F(EditButtonTest, ButtonsTellTheWindowOfTheirBufferOrElseTheMainWindow) {
  TBIPushButton push;
  push.id = 9;
  push.buffer = buffer_;
  // The extra 0x1000 comes from the window's reply, which shows that Notify returns the reply and
  // not its argument.
  EXPECT_EQ(push.Notify(kTBResultActivated), kTBResultActivated | 0x1000);
  EXPECT_EQ(TestScreenRequests(), (std::vector<WParam>{9}));
  // This buffer has no window, so the message goes to the main window and the count of requests
  // stays at 1.
  TBBuffer plain(10, 10, true, 8);
  push.buffer = &plain;
  EXPECT_EQ(push.Notify(kTBResultActivated), kTBResultActivated);  // the main window returns lParam
  EXPECT_EQ(TestScreenRequests().size(), 1u);
}

}  // namespace
