/*
 * Writes interfaces with WriteItf and loads them through the toolbox's interface class, comparing
 * each field and then the bytes of a second save. The fixture supplies the animation the layouts
 * name and resets the hotspots and the interface counter, which outlive a single test. A second
 * test spoils a valid layout in one way at a time and expects a refusal with a reason.
 */
#include "tools/data/interface_writer.h"

#include <gtest/gtest.h>

#include <memory>

#include "toolbox/core/tb_status.h"
#include "toolbox/resources/tb_bfile.h"
#include "toolbox/resources/tb_resource.h"
#include "toolbox/resources/tb_test_files.h"
#include "toolbox/ui/tb_button_edit.h"
#include "toolbox/ui/tb_interface.h"
#include "tools/data/anim_writer.h"

namespace {

// The game's interface class adds a type of its own.
class GameInterface : public TBInterface {
 public:
  // Type 7 becomes a plain button whose type is set before Read fills it; a failed read gives
  // null. Other types go to the base class.
  std::unique_ptr<TBIButton> CreateButton(int type, TBFile& file) override {
    if (type != 7) return TBInterface::CreateButton(type, file);
    auto button = std::make_unique<TBIButton>();
    button->type = 7;
    return button->Read(*this, file) ? std::move(button) : nullptr;
  }
};

class InterfaceWriterTest : public TBScratchDirTest {
 protected:
  void SetUp() override {
    TBScratchDirTest::SetUp();
    ResetHotspots();
    // The load below expects the number 100, which depends on the counter starting from 0.
    TBInterface::SetCounter(0);
    AnimDesign anim;
    anim.width = anim.height = 100;
    for (int i = 0; i < 6; ++i) anim.frames.push_back(AnimFrame({0, 0, 10, 10}).Rect(0, 0, 10, 10, 35, 36));
    // Each pair is a first frame and a sequence number: sequence 1 has frames 0 and 1, sequence 2
    // has 2 and 3, sequence 3 has 4 and 5.
    anim.sequences = {{0, 1}, {2, 2}, {4, 3}};
    std::string file, error;
    ASSERT_TRUE(WriteAnm(anim, file, error)) << error;
    WriteFile("menu.anm", file);
  }
  void TearDown() override {
    // The shared state is put back before the base class ends the test, so the next one does not
    // inherit hotspots, resources or a raised counter.
    ResetHotspots();
    TBResource::DestroyAll();
    TBInterface::SetCounter(0);
    TBScratchDirTest::TearDown();
  }
};

// Fields not passed in keep their defaults, so a test sets only what it is about.
InterfaceButton Make(uint32_t type, uint32_t id, TBRect rect, int32_t sequence) {
  InterfaceButton b;
  b.type = type;
  b.id = id;
  b.rect = rect;
  b.sequence = sequence;
  return b;
}

TEST_F(InterfaceWriterTest, WhatIsWrittenLoadsAsItWasGiven) {
  InterfaceLayout layout;
  layout.animation = "menu.anm";
  layout.buttons.push_back(Make(kTBButtonUser, 5001, {0, 0, 640, 480}, 1));
  InterfaceButton push = Make(kTBButtonDefaultPush, 5002, {-20, 300, 120, 40}, 2);
  push.flags = kTBHotspotNavigable | kTBHotspotDefault;
  // Negative values here and in x and dx show that the sign survives the 16-bit fields; 32767 for
  // dy is the largest value that fits.
  push.cursor = -4;
  push.order = 3;
  push.dx = -6;
  push.dy = 32767;
  layout.buttons.push_back(push);
  InterfaceButton toggle = Make(kTBButtonToggle, 5003, {10, 10, 20, 20}, 3);
  toggle.state = 1;
  layout.buttons.push_back(toggle);
  InterfaceButton edit = Make(kTBButtonEdit, 5004, {100, 200, 200, 24}, 0);
  edit.flags = kTBHotspotEditNotify;
  edit.edit_style = 0x800;
  // This needs 17 bits, so the comparison below fails if a colour is cut to 16.
  edit.text_color = 0x17C00;
  edit.background_color = 200;
  layout.buttons.push_back(edit);
  layout.buttons.push_back(Make(7, 5005, {400, 10, 50, 50}, 2));
  // Rollover buttons are given the process flag when they are made; a file that has it already
  // is saved again byte for byte.
  InterfaceButton rollover = Make(kTBButtonRollover, 5006, {400, 100, 50, 50}, 2);
  rollover.flags = kTBHotspotProcess;
  layout.buttons.push_back(rollover);

  std::string file, error;
  ASSERT_TRUE(WriteItf(layout, file, error)) << error;
  WriteFile("menu.itf", file);
  GameInterface loaded;
  ASSERT_EQ(loaded.Load(Path("menu.itf"), 0), 100);
  EXPECT_EQ(loaded.AnimationName(), "menu.anm");
  ASSERT_NE(loaded.Animation(), nullptr);
  // Must hold before the loop, which pairs written and loaded buttons by position.
  ASSERT_EQ(loaded.Buttons().size(), layout.buttons.size());
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const InterfaceButton& want = layout.buttons[i];
    const TBIButton& got = *loaded.Buttons()[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.flags & ~uint32_t(kTBHotspotNew | kTBHotspotInterface), want.flags);  // loading adds these
    EXPECT_EQ(got.cursor, want.cursor);
    EXPECT_EQ(got.rect, want.rect);
    EXPECT_EQ(got.order, want.order);
    EXPECT_EQ(got.sequence, want.sequence);
    EXPECT_EQ(got.dx, want.dx);
    EXPECT_EQ(got.dy, want.dy);
    EXPECT_EQ(got.state, want.state);
    // The cast tests the class that was really made: an edit button has its extra fields compared,
    // and anything else must not have been asked for as one.
    if (const auto* e = dynamic_cast<const TBIEditButton*>(&got)) {
      EXPECT_EQ(e->Style(), want.edit_style);
      EXPECT_EQ(e->TextColor(), want.text_color);
      EXPECT_EQ(e->BackgroundColor(), want.background_color);
    } else {
      EXPECT_NE(want.type, uint32_t(kTBButtonEdit));
    }
  }
  // Button 2 has state 1 and sequence 3, whose frames are 4 and 5.
  EXPECT_EQ(loaded.Buttons()[2]->frame, 5);  // the toggle starts at its last frame

  // Written again from what was loaded, the bytes are the same.
  std::string again;
  {
    // The inner block destroys the writer before the file is read back, so nothing is left in its
    // buffer.
    TBBFile out;
    ASSERT_TRUE(out.Open(Path("again.itf"), "wb"));
    ASSERT_TRUE(loaded.Save(out));
  }
  ASSERT_TRUE(plat::ReadWholeFile(Path("again.itf"), again));
  EXPECT_EQ(again, file);
}

TEST_F(InterfaceWriterTest, WhatDoesNotFitIsRefused) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers.
    void (*spoil)(InterfaceLayout&);
  } cases[] = {
      {"id 0", [](InterfaceLayout& s) { s.buttons[0].id = 0; }},
      {"id beyond 16 bits", [](InterfaceLayout& s) { s.buttons[0].id = 70000; }},
      {"an id twice", [](InterfaceLayout& s) { s.buttons[1].id = s.buttons[0].id; }},
      {"type", [](InterfaceLayout& s) { s.buttons[0].type = 0x10000; }},
      {"x", [](InterfaceLayout& s) { s.buttons[0].rect.x = 40000; }},
      {"negative width", [](InterfaceLayout& s) { s.buttons[0].rect.w = -1; }},
      {"dy", [](InterfaceLayout& s) { s.buttons[0].dy = -40000; }},
      {"order", [](InterfaceLayout& s) { s.buttons[0].order = 65536; }},
      {"animation name", [](InterfaceLayout& s) { s.animation = std::string(300, 'a'); }},
  };
  for (const Case& c : cases) {
    InterfaceLayout layout;
    layout.animation = "menu.anm";
    // Two valid buttons with different ids, so that the one change is the sole cause of a refusal
    // and the duplicate case has a second id to copy onto.
    layout.buttons = {Make(kTBButtonDefaultPush, 1, {0, 0, 10, 10}, 1), Make(kTBButtonDefaultPush, 2, {0, 0, 10, 10}, 1)};
    c.spoil(layout);
    std::string file, error;
    EXPECT_FALSE(WriteItf(layout, file, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  InterfaceLayout empty;
  std::string file, error;
  EXPECT_TRUE(WriteItf(empty, file, error)) << error;  // an interface without buttons is fine
}

}  // namespace
