// The control panel's buttons: the strip along the bottom of the fishing window ("RCPANEL.ITF").
// The data builder writes the interface and draws its pictures from this table; the game reads
// the rectangles from the file, and uses the ids, the anchors and the sequences from here.
// Panel coordinates: pixels from the strip's top left corner.
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/core/tb_types.h"

namespace control_panel {

constexpr const char* kInterfaceFile = "RCPANEL.ITF";
constexpr const char* kAnimationFile = "RCPANEL.ANM";
constexpr const char* kPictureFile = "RCPANEL.TBB";
constexpr const char* kLurePalettes = "CPLURES.PLS";
constexpr const char* kLureBackground = "smltlure.bmp";
constexpr const char* kFlyBackground = "smltfly.bmp";

constexpr int kDesignWidth = 640;
constexpr int kHeightWithoutPanel = 51;  // the panel's height when button 10001 is missing

enum ButtonId : uint32_t {
  kBackground = 10000,  // the wooden strip across the whole panel
  kFightPlate = 10001,  // the fight's plate over the left part; its height is the panel's
  kStrainBars = 10002,
  kClock = 10003,  // its own handler: the clock window
  kLiveWell = 10004,
  kAcrossRiver = 10005,  // travel: the bank step to the other side
  kTurnAbout = 10006,    // travel: face the other way
  kNavigate = 10007,
  kMoveLeft = 10008,
  kMoveUp = 10009,
  kMoveRight = 10010,
  kMoveDown = 10011,
  kPowerMeter = 10012,
  kProTips = 10013,
  kDragDisplay = 10014,
  kDragUp = 10015,
  kDragDown = 10016,
  kDragPlate = 10017,  // the brass plate behind the drag's buttons
  kRodDisplay = 10027,
  kTacklePlate = 10037,  // the brass plate behind the rod and lure displays
  kRodPosition = 10040,  // fight: the rod's height and side
  kBoat = 10041,
  kLureDisplay = 10042,
  kFightLineMeter = 10043,  // fight: the line out on the spool
  kCast = 10044,
  kReel = 10045,
  kMap = 10046,
  kDepthSounder = 10035,
};

// How a button follows a change of the window's width: 0 stays at its place from the left, 1
// keeps its distance from the right edge, 4 keeps its place from the middle.
enum Anchor : uint8_t { kAnchorLeft = 0, kAnchorRight = 1, kAnchorMiddle = 4 };

// Sequences of "RCPANEL.ANM". Push buttons have three frames: at rest, going down, pressed.
// The travel button's pictures and the drag digits sit at the numbers the panel code asks for.
enum Sequence : int32_t {
  kSeqBackground = 1,  // (a button at sequence 0 and frame 0 draws nothing)
  kSeqFightPlate = 2,
  kSeqPowerMeter = 3,  // kPowerMeterFrames frames: empty to full
  kSeqFirstButton = 4,  // then one per other button, in the table's order
  kSeqBoatOnFootCanoe = 6,
  kSeqBoatOnFootDriftBoat = 28,
  kSeqBoatInBoat = 29,
  kSeqDragDigits = 156,  // six frames: settings 0 .. 5
};
constexpr int kPowerMeterFrames = 24;
constexpr int kPushFrames = 3;

struct Button {
  uint32_t id;
  TBRect rect;
  Anchor anchor;
  bool push;          // a push button (three frames) rather than a display the game draws
  const char* label;  // lettered on the button by the data builder; none for displays
};

std::span<const Button> Buttons();
const Button* FindButton(uint32_t id);
// The button's sequence: the fixed ones above, the others one each in the table's order from
// kSeqFirstButton, skipping the numbers the travel pictures take. A display's sequence is its
// empty bezel, which the game fills.
int32_t SequenceOf(uint32_t id);

// The two button sets: while a fish is on the line the fight's plate, line meter and rod dial
// show and the moves, travel, cast, map, power meter, pro tips and live well hide; otherwise the
// other way round. The rest always shows.
bool ShownWhile(uint32_t id, bool fighting);
// The button's left edge in a window `width` wide, by its anchor.
int32_t AnchoredX(const Button& button, int32_t width);

// The cast counts a press within this many pixels of the cast button's centre.
constexpr int kCastReach = 20;

}  // namespace control_panel
