// Where the tackle window's buttons stand: the data builder writes its interfaces from this
// table and the window labels the same rectangles. Window coordinates, pixels.
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/core/tb_types.h"

namespace tackle_window {

constexpr int kWidth = 420, kHeight = 300;

// Interface groups.
constexpr uint32_t kFrameGroup = 51000, kRodGroup = 51100, kLureGroup = 51200, kFlyGroup = 51300;
// The frame's buttons.
constexpr uint32_t kLuresTab = 51101, kRodsTab = 51102, kDone = 51104;
// Panel markers (the keyboard rules find the active panel by them).
constexpr uint32_t kRodPanel = 9000, kLurePanel = 16999, kFlyPanel = 16000;
// Rod panel.
constexpr uint32_t kRodTypeFirst = 9023, kActionFirst = 9004, kLineFirst = 9014, kLineTypeFirst = 9019,
                   kRodPicture = 9026;
// Lure panel.
constexpr uint32_t kLurePicture = 17000, kLureCategoryFirst = 17001, kLureTypeFirst = 17007, kLurePatternFirst = 17015,
                   kLureSizeFirst = 17023, kLureSingleType = 17026;
// Fly panel.
constexpr uint32_t kFlyPicture = 16001, kFlyCategoryFirst = 16002, kFlyTypeFirst = 16010, kFlyPatternFirst = 16018,
                   kFlySizeFirst = 16026;

struct Button {
  uint32_t id;
  TBRect rect;
  uint32_t order;  // keyboard order; 0 none
};

// The interface files and their buttons, the marker first.
enum Panel { kFrame, kRods, kLures, kFlies };
const char* InterfaceFile(Panel panel);
std::span<const Button> Buttons(Panel panel);
// The hotspot flags a button's interface gives it: the lettered buttons take part in keyboard
// navigation, the markers and pictures only show; the lures tab is the frame's default button and
// "Done" its cancel button, each panel's picture the panel's cancel button (Escape there closes).
uint32_t HotspotFlags(const Button& button);

}  // namespace tackle_window
