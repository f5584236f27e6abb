// Where the buttons of the log book ("logBooks.itf", "logBookl.itf") and of the keep-or-release
// dialog ("fishcaut.itf") stand, and how the fish pictures ("lwfish.tbb") are numbered: the data
// builder writes the files from these tables and the windows draw into the same rectangles.
// Window coordinates, pixels.
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/core/tb_types.h"

namespace live_well_layout {

// The log book.
constexpr uint32_t kLogBookGroup = 16500;
constexpr uint32_t kBackground = 16501;
constexpr uint32_t kClose = 16502;
constexpr uint32_t kRelease = 16503;
constexpr uint32_t kFirstEntry = 16505;  // .. 16514
constexpr uint32_t kLargeDisplay = 16515;
constexpr uint32_t kTotal = 16517;

constexpr int kWidth = 460;
constexpr int kTitleHeight = 40;
constexpr int kEntryHeight = 36;
// Entries: 5 in the small log book, 10 in the large one.
constexpr int kSmallEntries = 5;
constexpr int kLargeEntries = 10;
int Height(bool large);

// The keep-or-release dialog.
constexpr uint32_t kCatchGroup = 16520;
constexpr uint32_t kCatchBackground = 16520;
constexpr uint32_t kKeep = 16521;
constexpr uint32_t kLetGo = 16522;
constexpr uint32_t kCatchPicture = 16523;
constexpr uint32_t kCatchText = 16524;
constexpr int kCatchWidth = 360, kCatchHeight = 210;

struct Button {
  uint32_t id;
  TBRect rect;
  uint32_t order;  // keyboard order; 0 none
};
const char* LogBookFile(bool large);
std::span<const Button> LogBookButtons(bool large);
constexpr char kCatchFile[] = "fishcaut.itf";
std::span<const Button> CatchButtons();
// The hotspot flags of a button: the pressable ones take part in keyboard navigation.
uint32_t HotspotFlags(const Button& button);

// The fish pictures: one side view per fish type, and for types 0, 1, 3, 7, 11 and 15 the look
// of a prize fish (two for types 0 and 1). Every picture fits kPictureWidth x kPictureHeight.
constexpr char kFishPictures[] = "lwfish.tbb";
constexpr int kPictureWidth = 200, kPictureHeight = 76;
constexpr int kFishPictureCount = 26;
// The picture of a fish type, or -1; variant picks between the two prize looks of types 0, 1.
int FishPicture(int fishType, bool prize, int variant);

}  // namespace live_well_layout
