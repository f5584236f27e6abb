/*
 * Computes the button rectangles of the log book and the catch dialog from shared sizes, and hands
 * them out as spans over static vectors that are built on first use and then stay put. It also
 * derives a button's hotspot flags and a fish type's picture number.
 */
#include "records/live_well_layout.h"

#include <vector>

#include "fishing/fish_record.h"
#include "toolbox/ui/tb_hotspot.h"

namespace live_well_layout {
namespace {

constexpr int kMargin = 12;
constexpr int kListWidth = 210;
constexpr int kDisplayX = kMargin + kListWidth + 12;
// 460 - 234 - 12 = 214 pixels, which leaves each of the two buttons below it (214 - 8) / 2 = 103.
constexpr int kDisplayWidth = kWidth - kDisplayX - kMargin;
constexpr int kButtonWidth = (kDisplayWidth - 8) / 2, kButtonHeight = 26;

std::vector<Button> MakeLogBook(bool large) {
  const int entries = large ? kLargeEntries : kSmallEntries;
  // The total and the buttons hang from this edge: 40 + 4 + 5 * 36 = 224 in the small book, 404 in
  // the large one.
  const int listBottom = kTitleHeight + 4 + entries * kEntryHeight;
  std::vector<Button> b = {{kBackground, {0, 0, kWidth, Height(large)}, 0}};
  for (int i = 0; i < entries; ++i) {
    // Entries are 2 pixels shorter than their step, which leaves a gap. Their keyboard orders run
    // from 1 to at most 10, so 20 and 21 put the buttons last in both sizes.
    b.push_back({kFirstEntry + uint32_t(i), {kMargin, kTitleHeight + 4 + i * kEntryHeight, kListWidth, kEntryHeight - 2},
                 uint32_t(1 + i)});
  }
  b.push_back({kTotal, {kMargin, listBottom + 4, kListWidth, 26}, 0});
  // Five entries high in both sizes, ending level with the fifth entry at 222.
  b.push_back({kLargeDisplay, {kDisplayX, kTitleHeight + 4, kDisplayWidth, 5 * kEntryHeight - 2}, 0});
  const int buttonsY = listBottom + 4;
  b.push_back({kRelease, {kDisplayX, buttonsY, kButtonWidth, kButtonHeight}, 20});
  b.push_back({kClose, {kDisplayX + kButtonWidth + 8, buttonsY, kButtonWidth, kButtonHeight}, 21});
  return b;
}

std::vector<Button> MakeCatch() {
  // The buttons start at 210 - 26 - 14 = 170, clear of the text, which ends at 152.
  constexpr int kButtons = 120, kGap = 24, kY = kCatchHeight - kButtonHeight - 14;
  return {{kCatchBackground, {0, 0, kCatchWidth, kCatchHeight}, 0},
          {kCatchPicture, {(kCatchWidth - kPictureWidth) / 2, 16, kPictureWidth, kPictureHeight}, 0},
          {kCatchText, {16, 16 + kPictureHeight + 10, kCatchWidth - 32, 50}, 0},
          {kKeep, {kCatchWidth / 2 - kGap / 2 - kButtons, kY, kButtons, kButtonHeight}, 1},
          {kLetGo, {kCatchWidth / 2 + kGap / 2, kY, kButtons, kButtonHeight}, 2}};
}

}  // namespace

int Height(bool large) {
  // Must add up the same parts as MakeLogBook: 268 for the small book and 448 for the large one.
  return kTitleHeight + 4 + (large ? kLargeEntries : kSmallEntries) * kEntryHeight + 4 + kButtonHeight + 14;
}

const char* LogBookFile(bool large) { return large ? "logBookl.itf" : "logBooks.itf"; }

std::span<const Button> LogBookButtons(bool large) {
  static const std::vector<Button> kSmall = MakeLogBook(false), kLarge = MakeLogBook(true);
  return large ? kLarge : kSmall;
}

std::span<const Button> CatchButtons() {
  static const std::vector<Button> kButtons = MakeCatch();
  return kButtons;
}

uint32_t HotspotFlags(const Button& button) {
  uint32_t flags = button.order == 0 ? kTBHotspotPassive : kTBHotspotNavigable;
  if (button.id == kKeep) flags |= kTBHotspotDefault;
  if (button.id == kClose || button.id == kLetGo) flags |= kTBHotspotCancel;
  return flags;
}

int FishPicture(int fishType, bool prize, int variant) {
  if (fishType < 0 || fishType >= kFishTypes) return -1;
  if (!prize) return fishType;
  // Prize pictures follow the 18 ordinary ones: 18 and 19 for type 0, 20 and 21 for type 1, then
  // 22 to 25. Even and odd variants choose within a pair; other types keep their ordinary picture.
  switch (fishType) {
    case 0: return kFishTypes + (variant & 1);
    case 1: return kFishTypes + 2 + (variant & 1);
    case 3: return kFishTypes + 4;
    case 7: return kFishTypes + 5;
    case 11: return kFishTypes + 6;
    case 15: return kFishTypes + 7;
    default: return fishType;
  }
}

}  // namespace live_well_layout
