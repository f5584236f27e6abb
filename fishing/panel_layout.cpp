/*
 * Holds the panel's button table and answers from it where a button stands, which animation
 * sequence it uses and when it shows. The table's order matters, since SequenceOf numbers the
 * ordinary buttons by walking it: adding, removing or moving one can renumber others, and the
 * animation file must then be built again to match. Positions are for a window 640 wide, and
 * AnchoredX carries them to other widths.
 */
#include "fishing/panel_layout.h"

namespace control_panel {
namespace {

// Left to right: the moves, the boat, travel, cast and reel, the power meter, the pro tips and
// the live well; the depth sounder in the middle; the strain bars, the drag and the tackle on
// the right. The fight's plate covers the left part with its own two displays.
constexpr Button kButtons[] = {
    {kBackground, {0, 0, 640, 51}, kAnchorLeft, false, nullptr},
    {kFightPlate, {0, 0, 331, 51}, kAnchorLeft, false, nullptr},
    {kMoveLeft, {3, 14, 20, 23}, kAnchorLeft, true, "<"},
    {kMoveUp, {23, 3, 22, 15}, kAnchorLeft, true, "^"},
    {kMoveRight, {45, 14, 20, 23}, kAnchorLeft, true, ">"},
    {kMoveDown, {23, 33, 22, 15}, kAnchorLeft, true, "v"},
    {kBoat, {69, 4, 40, 43}, kAnchorLeft, true, nullptr},
    {kAcrossRiver, {113, 4, 36, 20}, kAnchorLeft, true, "Cross"},
    {kTurnAbout, {113, 27, 36, 20}, kAnchorLeft, true, "Turn"},
    {kNavigate, {153, 4, 36, 20}, kAnchorLeft, true, "Row"},
    {kMap, {153, 27, 36, 20}, kAnchorLeft, true, "Map"},
    {kCast, {193, 4, 43, 43}, kAnchorLeft, true, "Cast"},
    {kRodPosition, {193, 4, 43, 43}, kAnchorLeft, false, nullptr},
    {kReel, {240, 4, 43, 43}, kAnchorLeft, true, "Reel"},
    {kPowerMeter, {287, 5, 14, 41}, kAnchorLeft, false, nullptr},
    {kProTips, {305, 4, 26, 20}, kAnchorLeft, true, "Tip"},
    {kLiveWell, {305, 27, 26, 20}, kAnchorLeft, true, "Log"},
    {kFightLineMeter, {10, 29, 170, 14}, kAnchorLeft, false, nullptr},
    {kDepthSounder, {335, 2, 84, 47}, kAnchorMiddle, false, nullptr},
    {kStrainBars, {423, 4, 96, 18}, kAnchorRight, false, nullptr},
    {kDragPlate, {423, 25, 96, 22}, kAnchorRight, false, nullptr},
    {kDragDown, {426, 27, 18, 18}, kAnchorRight, true, "-"},
    {kDragDisplay, {446, 27, 52, 18}, kAnchorRight, false, nullptr},
    {kDragUp, {498, 27, 18, 18}, kAnchorRight, true, "+"},
    {kTacklePlate, {522, 2, 116, 47}, kAnchorRight, false, nullptr},
    {kRodDisplay, {524, 3, 112, 26}, kAnchorRight, false, nullptr},
    {kLureDisplay, {524, 29, 30, 19}, kAnchorRight, false, nullptr},
    {kClock, {557, 30, 79, 18}, kAnchorRight, false, nullptr},
};

constexpr bool TakenByTravelPictures(int32_t sequence) {
  return sequence == kSeqBoatOnFootCanoe || sequence == kSeqBoatOnFootDriftBoat || sequence == kSeqBoatInBoat;
}

}  // namespace

std::span<const Button> Buttons() { return kButtons; }

// The pointer leads into the constant table and stays valid for the whole run; an unknown id gives
// null.
const Button* FindButton(uint32_t id) {
  for (const Button& b : kButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// Counting starts at 4, so kMoveLeft gets 4, kMoveUp 5, and kMoveRight 7 because 6 is a boat
// picture. The last, kClock, gets 27. An id not in the table falls back to the background's
// sequence.
int32_t SequenceOf(uint32_t id) {
  switch (id) {
    case kBackground: return kSeqBackground;
    case kFightPlate: return kSeqFightPlate;
    case kPowerMeter: return kSeqPowerMeter;
    case kBoat: return kSeqBoatInBoat;
    case kDragDisplay: return kSeqDragDigits;
    default: break;
  }
  int32_t next = kSeqFirstButton;
  for (const Button& b : kButtons) {
    // These ids must match the cases of the switch above; one left out here would use up a number
    // and shift the buttons after it.
    if (b.id == kBackground || b.id == kFightPlate || b.id == kPowerMeter || b.id == kBoat || b.id == kDragDisplay) {
      continue;
    }
    while (TakenByTravelPictures(next)) ++next;
    if (b.id == id) return next;
    ++next;
  }
  return kSeqBackground;
}

// kCast and kRodPosition share one rectangle, so they must stay in opposite sets. An id not named
// here always shows.
bool ShownWhile(uint32_t id, bool fighting) {
  switch (id) {
    case kFightPlate:
    case kFightLineMeter:
    case kRodPosition: return fighting;
    case kPowerMeter:
    case kBoat:
    case kAcrossRiver:
    case kTurnAbout:
    case kMoveLeft:
    case kMoveUp:
    case kMoveRight:
    case kMoveDown:
    case kNavigate:
    case kProTips:
    case kLiveWell:
    case kCast:
    case kMap: return !fighting;
    default: return true;
  }
}

// At 800 wide the change is 160: the rod display moves from 524 to 684 and the sounder from 335 to
// 415. Only x changes, never the button's size.
int32_t AnchoredX(const Button& button, int32_t width) {
  const int32_t change = width - kDesignWidth;
  switch (button.anchor) {
    case kAnchorRight: return button.rect.x + change;
    case kAnchorMiddle: return button.rect.x + change / 2;
    case kAnchorLeft: break;
  }
  return button.rect.x;
}

}  // namespace control_panel
