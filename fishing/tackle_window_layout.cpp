/*
 * Builds the button tables of the window's frame and its three panels, and derives hotspot flags
 * from them. Make lays out one panel with its marker first, and Column stacks runs of consecutive
 * ids, taking the keyboard order from the place in the list. Buttons keeps the four finished lists
 * for the program's life, so its spans stay valid. HotspotFlags then reads order 0 as passive.
 */
#include "fishing/tackle_window_layout.h"

#include <vector>

#include "toolbox/ui/tb_hotspot.h"

namespace tackle_window {
namespace {

// The picture ends each panel's keyboard order, "Done" the frame's.
constexpr uint32_t kLastOrder = 100;
constexpr int kTop = 44, kRow = 24, kColumn1 = 10, kColumn2 = 130, kColumn3 = 256;

// A column of count buttons from the first id down.
void Column(std::vector<Button>& buttons, uint32_t first, int count, int x, int top, int width, int row) {
  for (int i = 0; i < count; ++i) {
    // The order is the list's length before the push, so the marker must already be there: in an
    // empty list the first button would get 0 and turn passive.
    buttons.push_back({first + uint32_t(i), {x, top + i * row, width, row - 2}, uint32_t(buttons.size())});
  }
}

std::vector<Button> Make(Panel panel) {
  std::vector<Button> b;
  switch (panel) {
    case kFrame:
      b = {{kFrameGroup + 1, {0, 0, kWidth, kHeight}, 0},
           {kLuresTab, {10, 8, 120, 26}, 1},
           {kRodsTab, {136, 8, 120, 26}, 2},
           {kDone, {330, 8, 80, 26}, kLastOrder}};
      break;
    case kRods:
      b = {{kRodPanel, {0, 40, kWidth, kHeight - 40}, 0}};
      Column(b, kRodTypeFirst, 3, kColumn1, kTop, 114, kRow + 4);
      Column(b, kActionFirst, 9, kColumn2, kTop, 120, kRow);
      Column(b, kLineFirst, 5, kColumn3, kTop, 156, kRow);
      Column(b, kLineTypeFirst, 2, kColumn3, kTop + 5 * kRow + 12, 156, kRow);
      b.push_back({kRodPicture, {kColumn1, 200, 114, 90}, kLastOrder});
      break;
    case kLures:
      b = {{kLurePanel, {0, 40, kWidth, kHeight - 40}, 0}};
      Column(b, kLureCategoryFirst, 5, kColumn1, kTop, 114, kRow + 4);
      Column(b, kLureTypeFirst, 3, kColumn2, kTop, 120, kRow);
      // Shares the first lure type's rectangle and stays out of the keyboard order. It still takes
      // a place in the list, so the types get 6 to 8 and the sizes 10 to 12.
      b.push_back({kLureSingleType, {kColumn2, kTop, 120, kRow - 2}, 0});
      Column(b, kLureSizeFirst, 3, kColumn2, kTop + 4 * kRow, 120, kRow);
      Column(b, kLurePatternFirst, 8, kColumn3, kTop, 156, kRow);
      b.push_back({kLurePicture, {kColumn1, 200, 114, 90}, kLastOrder});
      break;
    case kFlies:
      b = {{kFlyPanel, {0, 40, kWidth, kHeight - 40}, 0}};
      Column(b, kFlyCategoryFirst, 4, kColumn1, kTop, 114, kRow + 4);
      Column(b, kFlyTypeFirst, 8, kColumn2, kTop, 120, kRow);
      Column(b, kFlyPatternFirst, 8, kColumn3, kTop, 160, kRow);
      for (int k = 0; k < 6; ++k) {
        // Sizes run across in steps of 46: the sixth spans x 360 to 402, inside the width of 420.
        b.push_back({kFlySizeFirst + uint32_t(k), {kColumn2 + k * 46, kTop + 9 * kRow + 10, 42, kRow - 2},
                     uint32_t(b.size())});
      }
      b.push_back({kFlyPicture, {kColumn1, 170, 114, 90}, kLastOrder});
      break;
  }
  return b;
}

}  // namespace

const char* InterfaceFile(Panel panel) {
  static const char* const kFiles[] = {"tackle.itf", "selrod.itf", "sellur.itf", "selfly.itf"};
  return kFiles[panel];
}

std::span<const Button> Buttons(Panel panel) {
  // Must follow the order of Panel, whose value is the index.
  static const std::vector<Button> kButtons[] = {Make(kFrame), Make(kRods), Make(kLures), Make(kFlies)};
  return kButtons[panel];
}

uint32_t HotspotFlags(const Button& button) {
  uint32_t flags = button.order == 0 ? kTBHotspotPassive : kTBHotspotNavigable;
  if (button.id == kLuresTab) flags |= kTBHotspotDefault;
  if (button.id == kDone || button.id == kRodPicture || button.id == kLurePicture || button.id == kFlyPicture) {
    flags |= kTBHotspotCancel;
  }
  return flags;
}

}  // namespace tackle_window
