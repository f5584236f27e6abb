/*
 * Guards the rules that the button table and its helper functions must keep together: which
 * buttons show in a fight, where the anchors put them, and that they fit the strip without sharing
 * a sequence. A change to the table should be run against these.
 */
#include "fishing/panel_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace cp = control_panel;

TEST(PanelLayout, TheFightSetAndTheOtherAreExactOpposites) {
  // The fight's own displays, the buttons that leave with a fish on, and ones in both sets.
  struct Case {
    uint32_t id;
    bool inFight, otherwise;
  };
  const Case cases[] = {{cp::kFightPlate, true, false},  {cp::kFightLineMeter, true, false}, {cp::kRodPosition, true, false},
                        {cp::kPowerMeter, false, true},  {cp::kBoat, false, true},           {cp::kMoveLeft, false, true},
                        {cp::kProTips, false, true},     {cp::kLiveWell, false, true},       {cp::kCast, false, true},
                        {cp::kMap, false, true},         {cp::kReel, true, true},            {cp::kDragUp, true, true},
                        {cp::kDepthSounder, true, true}, {cp::kStrainBars, true, true}};
  // Both states are asked for each id, since a button in both sets would look the same as a fight
  // button if only the fight were tried.
  for (const Case& c : cases) {
    EXPECT_EQ(cp::ShownWhile(c.id, true), c.inFight) << c.id;
    EXPECT_EQ(cp::ShownWhile(c.id, false), c.otherwise) << c.id;
  }
}

// The rod display starts at 524, so it must stay 116 pixels from the right edge at each width. The
// sounder takes half the change, 80 at 800 and 192 at 1024.
TEST(PanelLayout, AnchorsFollowTheWindowsWidth) {
  const cp::Button& moves = *cp::FindButton(cp::kMoveLeft);
  const cp::Button& rod = *cp::FindButton(cp::kRodDisplay);
  const cp::Button& sounder = *cp::FindButton(cp::kDepthSounder);
  for (int width : {640, 800, 1024}) {
    EXPECT_EQ(cp::AnchoredX(moves, width), moves.rect.x) << width;
    EXPECT_EQ(width - cp::AnchoredX(rod, width), cp::kDesignWidth - rod.rect.x) << width;
    EXPECT_EQ(cp::AnchoredX(sounder, width), sounder.rect.x + (width - cp::kDesignWidth) / 2) << width;
  }
}

TEST(PanelLayout, EveryButtonFitsTheStripAndHasASequenceOfItsOwn) {
  std::set<int32_t> sequences;
  // The constant serves as the panel's height when the plate is missing, so the two must agree.
  const cp::Button& plate = *cp::FindButton(cp::kFightPlate);
  EXPECT_EQ(plate.rect.h, cp::kHeightWithoutPanel);
  for (const cp::Button& b : cp::Buttons()) {
    EXPECT_GE(b.rect.x, 0) << b.id;
    EXPECT_LE(b.rect.x + b.rect.w, cp::kDesignWidth) << b.id;
    EXPECT_LE(b.rect.y + b.rect.h, cp::kHeightWithoutPanel) << b.id;
    const int32_t sequence = cp::SequenceOf(b.id);
    EXPECT_GT(sequence, 0) << b.id;  // sequence 0 at frame 0 would draw nothing
    // The set's insert reports false when the number is already there, which catches two buttons
    // sharing pictures.
    EXPECT_TRUE(sequences.insert(sequence).second) << b.id << " shares sequence " << sequence;
  }
  // The travel pictures' numbers belong to the boat button alone.
  for (int32_t taken : {int32_t(cp::kSeqBoatOnFootCanoe), int32_t(cp::kSeqBoatOnFootDriftBoat)}) {
    // Sequence 29 is not tried here because SequenceOf gives it to the boat button, so it is
    // rightly in the set.
    EXPECT_EQ(sequences.count(taken), 0u) << taken;
  }
}

}  // namespace
