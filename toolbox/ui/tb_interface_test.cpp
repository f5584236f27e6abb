/*
 * Tests interfaces by writing small layout files into a scratch directory, loading them and
 * checking the buttons, ids, status and hotspot list that result. The expected numbers rest on one
 * test animation, in which sequence 1 holds frames 0 to 3, sequence 2 frames 4 and 5, and sequence
 * 3 frames 6 to 9. The hotspot list, the id counter and the resources are global, so the fixture
 * resets them around each test. That is why the first load in a test gets id 100.
 */
#include "toolbox/ui/tb_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "toolbox/core/tb_debug.h"
#include "toolbox/core/tb_status.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/graphics/tb_buffer.h"
#include "toolbox/graphics/tb_win_buffer.h"
#include "toolbox/resources/tb_bfile.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/ui/tb_button_edit.h"
#include "toolbox/ui/tb_interface_test_file.h"
#include "toolbox/ui/tb_window.h"

namespace {

// Owns the interfaces that its Load helper creates and keeps them alive until the test ends, so
// that tests can hold plain pointers to them and their buttons.
class InterfaceTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ResetHotspots();
    TBWindow::Reset();
    // Ids are compared as fixed numbers, so the counter has to start at 0.
    TBInterface::SetCounter(0);
    WriteFile("buttons.anm", TestButtonAnimation().File());
  }
  void TearDown() override {
    // The interfaces go first: their destructors take buttons off the hotspot list and release the
    // animation, so list and resources must still exist.
    interfaces_.clear();
    ResetHotspots();
    TBResource::DestroyAll();
    TBInterface::SetCounter(0);
    TBScratchDirTest::TearDown();
  }
  // Returns the interface even when loading failed; the outcome is in loaded_id_, which the next
  // call overwrites.
  TBInterface* Load(const TestItf& itf, int flags = 0, const std::string& name = "test.itf") {
    WriteFile(name, itf.File());
    interfaces_.push_back(std::make_unique<TBInterface>());
    TBInterface* i = interfaces_.back().get();
    loaded_id_ = i->Load(Path(name), flags);
    return i;
  }
  // Searches in any group. Null means either that no hotspot has the id or that it is not a
  // button.
  static TBIButton* Button(uint32_t id) { return dynamic_cast<TBIButton*>(FindHotspot(id, 0)); }
  static int ListLength() {
    int n = 0;
    for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) ++n;
    return n;
  }

  std::vector<std::unique_ptr<TBInterface>> interfaces_;
  int loaded_id_ = 0;
};

// Buttons first_id to first_id + 2: a user button, an animating push button and a toggle.
TestItf ThreeButtons(uint16_t first_id = 10) {
  // Fields left alone keep the TestButton defaults, among them a 10 by 10 size and sequence 1.
  // Distinct first ids let several of these files be loaded side by side.
  TestItf itf;
  TestButton user;
  user.type = 0;
  user.id = first_id;
  user.x = 40;
  user.y = 30;
  TestButton animating;
  animating.type = 2;
  animating.id = uint16_t(first_id + 1);
  animating.x = 200;
  animating.w = 20;
  animating.sequence = 2;
  TestButton toggle;
  toggle.type = 3;
  toggle.id = uint16_t(first_id + 2);
  toggle.y = 100;
  toggle.sequence = 3;
  toggle.state = 1;
  toggle.flags = kTBHotspotNavigable;
  toggle.order = 4;
  itf.buttons = {user, animating, toggle};
  return itf;
}

TEST_F(InterfaceTest, LoadCreatesOneButtonPerEntryInTheInterfacesGroup) {
  TBInterface* i = Load(ThreeButtons());
  ASSERT_EQ(loaded_id_, 100);
  EXPECT_EQ(i->Id(), 100);
  EXPECT_EQ(TBInterface::Counter(), 100);
  ASSERT_NE(i->Animation(), nullptr);
  ASSERT_EQ(i->Buttons().size(), 3u);

  const TBIButton* user = Button(10);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->group, 100u);
  EXPECT_EQ(user->interface, i);
  // The new flag is masked out, which leaves the interface flag as the only one expected on a
  // plain user button.
  EXPECT_EQ(user->flags & ~uint32_t(kTBHotspotNew), uint32_t(kTBHotspotInterface));
  EXPECT_EQ(user->rect, (TBRect{40, 30, 10, 10}));
  EXPECT_EQ(user->first_frame, 0);
  EXPECT_EQ(user->frame_count, 4);
  EXPECT_EQ(user->frame, 0);
  EXPECT_EQ(user->last_drawn, -1);
  EXPECT_EQ(user->redraw, 1u);

  const TBIButton* animating = Button(11);
  ASSERT_NE(dynamic_cast<const TBIPushButton*>(animating), nullptr);
  EXPECT_TRUE(animating->flags & kTBHotspotProcess);  // animating and rollover buttons run every frame
  // Sequence 2 covers frames 4 and 5.
  EXPECT_EQ(animating->first_frame, 4);
  EXPECT_EQ(animating->frame_count, 2);

  const TBIButton* toggle = Button(12);
  ASSERT_NE(dynamic_cast<const TBIToggleButton*>(toggle), nullptr);
  EXPECT_EQ(toggle->frame, 9);  // its state starts it at the last frame
  EXPECT_EQ(toggle->order, 4u);
  EXPECT_TRUE(toggle->flags & kTBHotspotNavigable);

  // The right edge comes from the animating button, 200 + 20, and the bottom edge from the toggle,
  // 100 + 10. Left and top are 0 because each is the position of at least one button.
  EXPECT_EQ(i->Bounds(), (TBRect{0, 0, 220, 110}));
}

// Two interfaces are alive together, so that giving back the latest id can be told from giving
// back an older one.
TEST_F(InterfaceTest, IdsComeFromTheCounterAndGoBackToIt) {
  TBInterface* first = Load(ThreeButtons(10), 0, "a.itf");
  TBInterface* second = Load(ThreeButtons(20), 0, "b.itf");
  EXPECT_EQ(first->Id(), 100);
  EXPECT_EQ(second->Id(), 200);
  EXPECT_EQ(Button(20)->group, 200u);
  second->Unload();
  EXPECT_EQ(TBInterface::Counter(), 100);
  EXPECT_EQ(Button(20), nullptr);
  // Unloading the second interface lowered the counter to 100, so 200 is handed out again.
  TBInterface* third = Load(ThreeButtons(30), 0, "c.itf");
  EXPECT_EQ(third->Id(), 200);
  first->Unload();  // not the last one handed out
  // The third interface still owns 200, so unloading id 100 must not lower the counter.
  EXPECT_EQ(TBInterface::Counter(), 200);
  EXPECT_EQ(FindHotspot(0, 100), nullptr);
}

// A hotspot the test owns joins the group. Were it left behind, it would belong to the next
// interface, which gets the same id 100.
TEST_F(InterfaceTest, UnloadTakesTheGroupsOtherHotspotsAlongAndTheNextInterfaceStartsClean) {
  TBInterface* first = Load(ThreeButtons(10), 0, "a.itf");
  TBHotspot added;
  added.id = 500;
  added.group = uint32_t(first->Id());
  ASSERT_EQ(RegisterHotspot(&added), 1);
  first->Unload();
  EXPECT_FALSE(added.Registered());
  EXPECT_EQ(added.Next(), nullptr);
  TBInterface* second = Load(ThreeButtons(20), 0, "b.itf");
  ASSERT_EQ(second->Id(), 100);
  for (TBHotspot* h = FirstHotspot(); h; h = h->Next()) EXPECT_NE(h->id, 500u);
  // Exactly the second interface's three buttons, with nothing left from the first group.
  EXPECT_EQ(ListLength(), 3);
}

// The common corner is (40, 20). The second button goes from (190, 50) to (150, 30), and the
// bounds end at 200 - 40 = 160 and 60 - 20 = 40.
TEST_F(InterfaceTest, FlagOneMovesTheButtonsToTheOrigin) {
  TestItf itf;
  TestButton a, b;
  a.id = 1;
  a.x = 40;
  a.y = 20;
  a.dx = 3;
  b.id = 2;
  b.x = 190;
  b.y = 50;
  itf.buttons = {a, b};
  TBInterface* i = Load(itf, 1);
  EXPECT_EQ(i->Bounds(), (TBRect{0, 0, 160, 40}));
  EXPECT_EQ(Button(1)->rect, (TBRect{0, 0, 10, 10}));
  EXPECT_EQ(Button(1)->dx, 3);  // the picture moves with the rectangle
  EXPECT_EQ(Button(2)->rect, (TBRect{150, 30, 10, 10}));
}

// The same button is written in each version, and the table lists what should come back: fields a
// version does not store must read as their defaults. The second button, an edit button, checks
// this for the text colour.
TEST_F(InterfaceTest, EveryFileVersionReadsItsOwnFields) {
  TestButton b;
  b.id = 7;
  b.flags = kTBHotspotDefault;
  b.cursor = -4;
  b.x = 12;
  b.y = 14;
  b.w = 30;
  b.h = 20;
  b.order = 3;
  b.sequence = 3;
  b.dx = -2;
  b.dy = 5;
  b.state = 1;
  // The frame column shows whether the state was read: sequence 3 starts at frame 6, and a state
  // of 1 puts the toggle on its last frame, 9.
  struct Case {
    int version;
    uint32_t flags;
    uint32_t order;
    int32_t dx, dy;
    int32_t frame;
  } cases[] = {
      {1101, 0, 0, -12, -14, 6},  // the offset is minus the corner, no state
      {1102, 0, 0, -2, 5, 6},
      {1103, 0, 0, -2, 5, 6},     // two spare bytes from here...
      {1999, 0, 0, -2, 5, 6},     // ...to here
      {2000, 0, 0, -2, 5, 9},     // the state
      {2001, kTBHotspotDefault, 0, -2, 5, 9},
      {2002, kTBHotspotDefault, 3, -2, 5, 9},
  };
  for (const Case& c : cases) {
    TestItf itf;
    itf.version = c.version;
    itf.buttons = {b, b};
    itf.buttons[1].id = 8;
    itf.buttons[1].type = 4;
    itf.buttons[1].text_color = 77;
    TBInterface* i = Load(itf, 0, "v" + std::to_string(c.version) + ".itf");
    ASSERT_NE(loaded_id_, 0) << c.version;
    const TBIButton* read = Button(7);
    ASSERT_NE(read, nullptr) << c.version;
    // The two flags added by loading and registering are masked out, leaving those read from the
    // file.
    EXPECT_EQ(read->flags & ~uint32_t(kTBHotspotNew | kTBHotspotInterface), c.flags) << c.version;
    EXPECT_EQ(read->cursor, -4) << c.version;
    EXPECT_EQ(read->rect, (TBRect{12, 14, 30, 20})) << c.version;
    EXPECT_EQ(read->order, c.order) << c.version;
    EXPECT_EQ(read->dx, c.dx) << c.version;
    EXPECT_EQ(read->dy, c.dy) << c.version;
    EXPECT_EQ(read->frame, c.frame) << c.version;
    const auto* edit = dynamic_cast<const TBIEditButton*>(Button(8));
    ASSERT_NE(edit, nullptr) << c.version;
    EXPECT_EQ(edit->TextColor(), c.version >= 2000 ? 77u : 0u) << c.version;
    // Frees ids 7 and 8, so that the next version's lookups cannot find these buttons.
    i->Unload();
  }
}

TEST_F(InterfaceTest, BadFilesFailCleanlyAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    TestItf itf;
    int status;
  };
  std::vector<Case> cases;
  // Each case is the valid three-button file with one thing changed, so the status can be traced
  // to that change.
  auto add = [&](const char* name, int status, auto change) {
    TestItf itf = ThreeButtons();
    change(itf);
    cases.push_back({name, itf, status});
  };
  add("version too new", kTBInterfaceTooNew, [](TestItf& f) { f.version = 2003; });
  // The faulty button is the last one, so two are already registered and have to be taken away
  // again.
  add("unsupported type", kTBUnsupportedButton, [](TestItf& f) { f.buttons[2].type = 9; });
  add("record cut short", kTBBadData, [](TestItf& f) { f.cut_last = 3; });
  add("old record cut short", kTBBadData, [](TestItf& f) {
    f.version = 1500;
    f.cut_last = 1;
  });
  // 0xFFFF is read as a signed count of -1.
  add("negative count", kTBBadData, [](TestItf& f) { f.count = 0xFFFF; });
  // The values to skip would take 2 * 30000 = 60000 bytes, far beyond the chunk.
  add("old layout counting past its chunk", kTBBadData, [](TestItf& f) {
    f.version = 1500;
    f.count = 30000;
  });
  for (const Case& c : cases) {
    // Cleared for each case, so that a status left by the previous one cannot pass for the
    // expected result.
    TBSetStatus(kTBOk);
    TBInterface* i = Load(c.itf, 0, "bad.itf");
    EXPECT_EQ(loaded_id_, 0) << c.name;
    EXPECT_EQ(TBGetStatus(), c.status) << c.name;
    EXPECT_EQ(i->Id(), 0) << c.name;
    EXPECT_EQ(TBInterface::Counter(), 0) << c.name;
    EXPECT_EQ(FirstHotspot(), nullptr) << c.name;  // the buttons read before the fault are gone
    EXPECT_TRUE(i->Buttons().empty()) << c.name;
  }
  // The unsupported type must also be reported, with its number in the text.
  const std::vector<std::string>& reports = TBDebugReports();
  EXPECT_NE(std::find(reports.begin(), reports.end(), "TBInterface::CreateButton()\nButton type 9 is unsupported."),
            reports.end());

  const std::string good = ThreeButtons().File();
  // Byte strings that the TestItf fields cannot express. The short info chunk holds the version
  // bytes D2 07, which is 2002, and four letters, but neither the closing zero nor the count. The
  // last entry replaces bytes 4 to 7, the outer chunk's length, with 0x7FFFFFFF.
  struct Raw {
    const char* name;
    std::string bytes;
  } raws[] = {
      {"empty", ""},
      {"no interface chunk", TestItf::Chunk("XYZ:", "1234")},
      {"no info chunk", TestItf::Chunk("ITF:", TestItf::Chunk("BTN:", "12"), true)},
      {"info cut short", TestItf::Chunk("ITF:", TestItf::Chunk("INF:", std::string("\xD2\x07name", 6)), true)},
      {"file cut short", good.substr(0, good.size() - 5)},
      {"a chunk longer than the file", good.substr(0, 4) + "\xFF\xFF\xFF\x7F" + good.substr(8)},
  };
  for (const Raw& r : raws) {
    WriteFile("raw.itf", r.bytes);
    TBSetStatus(kTBOk);
    TBInterface i;
    EXPECT_EQ(i.Load(Path("raw.itf"), 0), 0) << r.name;
    EXPECT_EQ(TBGetStatus(), kTBBadData) << r.name;
    EXPECT_EQ(FirstHotspot(), nullptr) << r.name;
  }
  TBInterface missing;
  EXPECT_EQ(missing.Load(Path("missing.itf"), 0), 0);
  // A missing file gives the same status as a damaged one.
  EXPECT_EQ(TBGetStatus(), kTBBadData);
}

TEST_F(InterfaceTest, FewerButtonChunksThanCountedLoadWhatIsThere) {
  TestItf itf = ThreeButtons();
  // The search for a fourth button chunk finds none, which ends reading without an error.
  itf.count = 5;
  TBInterface* i = Load(itf);
  EXPECT_EQ(loaded_id_, 100);
  EXPECT_EQ(i->Buttons().size(), 3u);
}

TEST_F(InterfaceTest, AMissingAnimationLeavesButtonsThatDrawNothing) {
  TestItf itf = ThreeButtons();
  itf.animation = "nowhere.anm";
  TBSetStatus(kTBOk);
  TBInterface* i = Load(itf);
  EXPECT_EQ(loaded_id_, 100);
  // The failed animation lookup must not show in the status, as the load itself succeeded.
  EXPECT_EQ(TBGetStatus(), kTBOk);
  EXPECT_EQ(i->Animation(), nullptr);
  EXPECT_EQ(Button(12)->frame_count, 0);
  TBBuffer buffer(64, 64, true, 8);
  Button(10)->buffer = &buffer;
  Button(10)->Draw();
  // The last drawn frame is still -1, so Draw put nothing into the buffer even though it had one.
  EXPECT_EQ(Button(10)->last_drawn, -1);
}

TEST_F(InterfaceTest, SetIdSetBufferMoveAndAdjust) {
  TBInterface* i = Load(ThreeButtons());
  EXPECT_EQ(i->SetId(51000), 100);
  EXPECT_EQ(i->Id(), 51000);
  EXPECT_EQ(TBInterface::Counter(), 0);  // 100 was the last id handed out
  EXPECT_EQ(Button(10)->group, 51000u);
  EXPECT_EQ(FindHotspot(0, 100), nullptr);
  // A new id of 0 is only a query: the current id comes back and stays.
  EXPECT_EQ(i->SetId(0), 51000);
  EXPECT_EQ(i->Id(), 51000);

  TBWinBuffer buffer(64, 64, true, 8);
  i->SetBuffer(&buffer);
  EXPECT_EQ(Button(11)->buffer, &buffer);

  i->Move(5, -5);
  // (40, 30) moved by (5, -5). The picture offset checked next stays 0, because it is relative to
  // the rectangle.
  EXPECT_EQ(Button(10)->rect, (TBRect{45, 25, 10, 10}));
  EXPECT_EQ(Button(10)->dx, 0);
  EXPECT_EQ(i->Bounds().x, 5);

  // Works on the positions after the move, with dx 3 and dy 4. Button 10 goes right, 45 to 48.
  // Button 11 goes down, -5 to -1, and widens from 20 to 23. Button 12 grows from 10 to 14 in
  // height. Id 99 matches no button and must be passed over.
  const TBButtonAdjust table[] = {{10, 1}, {11, 2 | 4}, {12, 8}, {99, 15}, {0, 0}};
  i->AdjustButtons(table, 3, 4);
  EXPECT_EQ(Button(10)->rect, (TBRect{48, 25, 10, 10}));
  EXPECT_EQ(Button(11)->rect, (TBRect{205, -1, 23, 10}));
  EXPECT_EQ(Button(12)->rect, (TBRect{5, 95, 10, 14}));
}

TEST_F(InterfaceTest, ButtonAccessById) {
  TBInterface* i = Load(ThreeButtons());
  // Shares the interface's group without being a button, so FindInterface has to succeed for it
  // while the button accessors must refuse it.
  TBHotspot plain({0, 0, 5, 5});
  plain.id = 30;
  plain.group = 100;
  RegisterHotspot(&plain);

  EXPECT_EQ(TBInterface::FindInterface(10, 0), i);
  EXPECT_EQ(TBInterface::FindInterface(30, 0), i);  // through its group
  // Without an id the group alone is enough.
  EXPECT_EQ(TBInterface::FindInterface(0, 100), i);
  EXPECT_EQ(TBInterface::FindInterface(55, 0), nullptr);
  EXPECT_EQ(TBInterface::GetButtonAnimation(10), i->Animation());

  // Returns the old sequence, 1, and moves the button to frames 6 to 9.
  EXPECT_EQ(TBInterface::SetButtonSequence(10, 3), 1);
  EXPECT_EQ(TBInterface::GetButtonFirstFrame(10), 6);
  EXPECT_EQ(TBInterface::GetButtonFrame(10), 6);
  EXPECT_EQ(Button(10)->frame_count, 4);
  // The old index was 0; index 2 counted from frame 6 is frame 8.
  EXPECT_EQ(TBInterface::SetButtonFrameIndex(10, 2), 0);
  EXPECT_EQ(TBInterface::GetButtonFrame(10), 8);
  EXPECT_EQ(TBInterface::GetButtonFrameIndex(10), 2);
  // Cleared by hand, so that the next calls show whether they set it.
  Button(10)->redraw = 0;
  EXPECT_EQ(TBInterface::SetButtonFrame(10, 8), 8);
  EXPECT_EQ(Button(10)->redraw, 0u);  // no change, no redraw
  EXPECT_EQ(TBInterface::SetButtonFrame(10, 7), 8);
  EXPECT_EQ(Button(10)->redraw, 1u);

  // A first frame inside a sequence runs to the next sequence's start; its sequence is 0.
  EXPECT_EQ(TBInterface::SetButtonFirstFrame(10, 1), 6);
  // From frame 1 to the start of sequence 2 at frame 4 there are three frames.
  EXPECT_EQ(Button(10)->frame_count, 3);
  EXPECT_EQ(TBInterface::GetButtonSequence(10), 0);
  EXPECT_EQ(TBInterface::SetButtonFirstFrame(10, 6), 1);
  EXPECT_EQ(Button(10)->frame_count, 4);  // the last sequence runs to the end
  // Frame 6 starts sequence 3, so the sequence number is found again.
  EXPECT_EQ(TBInterface::GetButtonSequence(10), 3);

  TBInterface::SetToggleState(12, false);
  EXPECT_EQ(Button(12)->state, 0);
  // Off is the first frame of sequence 3 and on is its last, reached at once without playing.
  EXPECT_EQ(Button(12)->frame, 6);
  TBInterface::SetToggleState(12, true);
  EXPECT_EQ(Button(12)->frame, 9);

  // Not interface buttons: nothing happens.
  EXPECT_EQ(TBInterface::SetButtonSequence(30, 2), 0);
  EXPECT_EQ(TBInterface::GetButtonFrame(30), 0);
  EXPECT_EQ(TBInterface::GetButtonAnimation(30), nullptr);
  EXPECT_EQ(TBInterface::GetEditText(10), nullptr);  // not an edit button
  EXPECT_EQ(TBInterface::SetEditStyle(10, 5), 0);
  // The hotspot is a local variable, so it leaves the list before it goes out of scope.
  RemoveHotspots(30, 0);
}

TEST_F(InterfaceTest, ButtonsDrawTheirFrameAndDisabledOnesDithered) {
  TestItf itf;
  TestButton b;
  b.id = 1;
  b.x = 4;
  b.y = 4;
  b.dx = 1;
  itf.buttons = {b};
  Load(itf);
  TBBuffer buffer(32, 32, true, 8);
  buffer.Clear(0);
  TBIButton* button = Button(1);
  button->buffer = &buffer;
  EXPECT_EQ(DrawHotspots(0, 0), 1);
  EXPECT_EQ(button->last_drawn, 0);
  // The button's corner (4, 4) plus the picture offset of 1 puts the first pixel at (5, 4). The
  // picture is 10 by 10, so its last pixel is (14, 13), and (4, 4) stays empty.
  EXPECT_EQ(buffer.GetPixel(5, 4), 10u);   // frame 0 at the corner plus the offset
  EXPECT_EQ(buffer.GetPixel(4, 4), 0u);
  EXPECT_EQ(buffer.GetPixel(14, 13), 10u);

  // Emptied again, so that only the disabled drawing is counted below.
  buffer.Clear(0);
  button->flags |= kTBHotspotDisabled;
  button->Draw();
  int written = 0, odd = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (buffer.GetPixel(x, y) == 0) continue;
      ++written;
      if ((x + y) % 2 == 1) ++odd;
    }
  }
  // Of the picture's 100 pixels half are written. Both counts being 50 means that every written
  // pixel has an odd coordinate sum.
  EXPECT_EQ(written, 50);
  EXPECT_EQ(odd, 50);
  EXPECT_FALSE(buffer.TestFlags(kTBChecker));  // as it was

  buffer.Clear(0);
  // Replaces all flags, so the button is hidden and no longer disabled.
  button->flags = kTBHotspotInterface | kTBHotspotHidden;
  button->Draw();
  EXPECT_EQ(buffer.GetPixel(5, 4), 0u);
}

// Draws its buffer full of colour 3 below every button of the group.
class Backdrop : public TBHotspot {
 public:
  void Draw() override {
    ++draws;
    // Keeps whether filling was already on, so that it is switched off afterwards only if this
    // call switched it on.
    const uint32_t fill = buffer->SetFlags(kTBFill);
    buffer->SetColor(3);
    buffer->DrawRect({0, 0, buffer->Width(), buffer->Height()});
    if (!fill) buffer->ClearFlags(kTBFill);
    // The clip in force during the call tells the test which area was being restored.
    clip = buffer->GetClipRect();
  }
  int draws = 0;
  TBRect clip;
};

// Frame 6 is larger than frame 9, so changing between them uncovers pixels that only the backdrop
// can fill in again.
TEST_F(InterfaceTest, ARestoringButtonRedrawsWhatLiesBelowItsLastFrame) {
  TestItf itf;
  TestButton b;
  b.id = 5;
  b.sequence = 3;
  b.flags = kTBHotspotRestore;
  itf.buttons = {b};
  Load(itf);
  TBBuffer buffer(32, 32, true, 8);
  Backdrop backdrop;
  backdrop.id = 1;
  // The same group as the loaded button, whose interface has id 100.
  backdrop.group = 100;
  backdrop.buffer = &buffer;
  RegisterHotspot(&backdrop);
  TBIButton* button = Button(5);
  button->buffer = &buffer;
  button->Draw();  // frame 6, 10 x 10
  // Nothing had been drawn before, so there was no old picture to restore.
  EXPECT_EQ(backdrop.draws, 0);
  TBInterface::SetButtonFrame(5, 9);  // 4 x 4
  button->Draw();
  EXPECT_EQ(backdrop.draws, 1);
  EXPECT_EQ(backdrop.clip, (TBRect{0, 0, 10, 10}));  // the area of frame 6
  // (8, 8) lies in the old 10 by 10 picture but outside the new 4 by 4 one, so it shows the
  // backdrop's colour. (2, 2) is covered by frame 9.
  EXPECT_EQ(buffer.GetPixel(8, 8), 3u);
  EXPECT_EQ(buffer.GetPixel(2, 2), 19u);
  // The narrowed clip was only for the restoring; the full area is back afterwards.
  EXPECT_EQ(buffer.GetClipRect(), (TBRect{0, 0, 32, 32}));
  RemoveHotspots(1, 0);
}

// A game's interface with a type of its own.
class GameInterface : public TBInterface {
 public:
  std::unique_ptr<TBIButton> CreateButton(int type, TBFile& file) override {
    // Types this class does not own go to the base class, which keeps the standard ones working
    // and reports unknown ones.
    if (type != 7) return TBInterface::CreateButton(type, file);
    auto button = std::make_unique<TBIPushButton>();
    // A button made here bypasses the base class, so its type and fields have to be filled in by
    // hand. Group, interface and registration still come from ReadButtons.
    button->type = 7;
    if (!button->Read(*this, file)) return nullptr;
    return button;
  }
};

// The first entry has the game's type and the other two have standard ones, so one load goes
// through both paths.
TEST_F(InterfaceTest, ASubclassCreatesItsOwnButtonTypes) {
  TestItf itf = ThreeButtons();
  itf.buttons[0].type = 7;
  WriteFile("game.itf", itf.File());
  GameInterface i;
  EXPECT_EQ(i.Load(Path("game.itf"), 0), 100);
  EXPECT_EQ(Button(10)->type, 7u);
  EXPECT_EQ(Button(10)->interface, &i);
}

TEST_F(InterfaceTest, TypeNamesAndHelp) {
  TBInterface i;
  EXPECT_STREQ(i.GetButtonTypeName(5), "Toolbox: AutoRepeat push button");
  EXPECT_EQ(i.GetButtonTypeName(7), nullptr);
  for (int type = 0; type < 7; ++type) {
    const std::string help = i.GetButtonTypeHelp(type);
    // The help text up to its first line break must equal the type name, which keeps the two
    // tables in step.
    EXPECT_EQ(help.substr(0, help.find('\n')), i.GetButtonTypeName(type));
    // At least 20 characters have to follow the line break, so a help text cannot consist of the
    // name alone.
    EXPECT_GT(help.size(), help.find('\n') + 20);
  }
  EXPECT_EQ(i.GetButtonTypeHelp(-1), nullptr);
}

// Loads a version 2001 file, saves it and loads the copy, so the older file passes through the
// newest layout. The added edit button checks the fields that only its type has.
TEST_F(InterfaceTest, SaveWritesWhatLoadReads) {
  TestItf itf = ThreeButtons();
  TestButton edit;
  edit.type = 4;
  edit.id = 20;
  edit.edit_style = 0x800;
  edit.text_color = 0x12345;
  edit.background_color = 7;
  itf.buttons.push_back(edit);
  itf.version = 2001;
  TBInterface* original = Load(itf);
  ASSERT_NE(loaded_id_, 0);
  {
    TBBFile out;
    // The writer lives only in this block, so it is gone before the file is read back.
    ASSERT_TRUE(out.Open(Path("saved.itf"), "wb"));
    EXPECT_TRUE(original->Save(out));
  }
  // Gives id 100 back to the counter, which is why the copy can expect the same id.
  original->Unload();
  TBInterface copy;
  ASSERT_EQ(copy.Load(Path("saved.itf"), 0), 100);
  EXPECT_EQ(copy.FileVersion(), kTBInterfaceVersion);
  EXPECT_EQ(copy.AnimationName(), "buttons.anm");
  ASSERT_EQ(copy.Buttons().size(), 4u);
  const auto* e = dynamic_cast<const TBIEditButton*>(copy.Buttons()[3].get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Style(), 0x800);
  EXPECT_EQ(e->TextColor(), 0x12345u);
  EXPECT_EQ(e->BackgroundColor(), 7u);
  EXPECT_EQ(copy.Buttons()[2]->state, 1);
  // The order of 4 set in ThreeButtons was lost in the first file already, so 0 is what gets
  // saved.
  EXPECT_EQ(copy.Buttons()[2]->order, 0u);  // version 2001 had no order
}

}  // namespace
