/*
 * Runs the control panel's content step and reads its output back through the code that uses it,
 * so the design and the files made from it cannot drift apart. One test compares the loaded
 * interface with the design, button by button, and counts the frames of its animation; the other
 * compares the lure palettes with the fishing palette. Both need RunStep before they open a path,
 * since the step produces the files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/pn_interface.h"
#include "fishing/panel_layout.h"
#include "fishing/panel_lure_palette.h"
#include "toolbox/graphics/tb_anim.h"
#include "toolbox/ui/tb_hotspot.h"
#include "tools/data/art_test_files.h"
#include "tools/data/palette_plan.h"

void AddPanelContent(DataSet& data);

namespace {

namespace cp = control_panel;

class PanelContent : public ArtStepTest {
 protected:
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string and no error, which the background checks at the end rely on.
  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(PanelContent, EveryButtonLoadsWithThePicturesThePanelAsksFor) {
  RunStep(AddPanelContent);
  ResetHotspots();
  PNInterface itf;
  ASSERT_NE(itf.Load(Path(cp::kInterfaceFile), 0), 0);
  TBAnim* anim = itf.Animation();
  ASSERT_NE(anim, nullptr);
  std::set<uint32_t> loaded;
  for (const auto& button : itf.Buttons()) {
    loaded.insert(button->id);
    const cp::Button* design = cp::FindButton(button->id);
    ASSERT_NE(design, nullptr) << button->id;
    EXPECT_EQ(button->rect.x, design->rect.x) << button->id;
    EXPECT_EQ(button->rect.w, design->rect.w) << button->id;
    EXPECT_EQ(button->sequence, cp::SequenceOf(button->id)) << button->id;
    if (design->push) {
      EXPECT_EQ(button->frame_count, cp::kPushFrames) << button->id;
    }
    EXPECT_GT(button->frame_count, 0) << button->id;
    // Only the push buttons and the displays that open something take clicks.
    const bool clickable = design->push || button->id == cp::kRodDisplay || button->id == cp::kLureDisplay || button->id == cp::kClock;
    EXPECT_EQ((button->flags & kTBHotspotPassive) == 0, clickable) << button->id;
  }
  // Each loaded id was found in the design above, so equal counts show that none is missing. The
  // set counts an id once even if two buttons carry it.
  EXPECT_EQ(loaded.size(), cp::Buttons().size());
  EXPECT_EQ(anim->FrameCount(cp::kSeqPowerMeter), cp::kPowerMeterFrames);
  EXPECT_EQ(anim->FrameCount(cp::kSeqDragDigits), 6);
  for (int sequence : {int(cp::kSeqBoatInBoat), int(cp::kSeqBoatOnFootCanoe), int(cp::kSeqBoatOnFootDriftBoat)}) {
    EXPECT_EQ(anim->FrameCount(sequence), cp::kPushFrames) << sequence;
  }
  EXPECT_EQ(anim->Height(), cp::kHeightWithoutPanel);
}

TEST_F(PanelContent, TheLurePalettesHoldTheInterfaceColoursForBothKinds) {
  RunStep(AddPanelContent);
  const std::string bytes = Read(cp::kLurePalettes);
  const TBPalette game = FishingPalette();
  for (int kind : {kLurePaletteLures, kLurePaletteFlies}) {
    LurePaletteBlock block;
    ASSERT_TRUE(ReadLurePaletteBlock({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, kind, block));
    EXPECT_EQ(block.first, palette_plan::kInterface.first);
    ASSERT_EQ(block.entries.size(), size_t(palette_plan::kInterface.count));
    for (int i = 0; i < palette_plan::kInterface.count; ++i) {
      const TBPaletteEntry& e = block.entries[size_t(i)];
      // Entries count from 0 inside the block but from block.first in the game palette: with first
      // at 10, entry 3 of the block is compared with game colour 13.
      const TBPaletteEntry& g = game.Entry(block.first + i);
      EXPECT_TRUE(e.red == g.red && e.green == g.green && e.blue == g.blue) << kind << " " << i;
    }
  }
  EXPECT_FALSE(Read(cp::kLureBackground).empty());
  EXPECT_FALSE(Read(cp::kFlyBackground).empty());
}

}  // namespace
