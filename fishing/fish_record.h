// One fish: the same record serves a free fish in the water, the hooked fish and a fish in the
// live well (the catch record). In memory it is a plain struct; where a file or a peer needs the
// bytes it is written field by field (80 bytes, little-endian) by WriteFishRecord.
#pragma once

#include <cstdint>
#include <span>

constexpr int kFishTypes = 18;

enum FishState : int32_t {
  kFishHolding = 0,
  kFishAtFeature = 2,
  kFishSwimming = 4,
  kFishChasing = 6,
  kFishStriking = 7,
  kFishHooked = 8,  // this and above: on the line or done with it
  kFishHookedAtSurface = 9,
  kFishEscaped = 10,
  kFishBeingLanded = 11,
  kFishLanded = 12,
};

enum FishRoamMode : int32_t { kRoamNormal = 0, kRoamWandering = 1, kRoamFleeing = 2 };

// The animation set a fish is drawn with.
enum FishAction : int32_t {
  kActionHover = 0,
  kActionSwim = 1,
  kActionFast = 2,
  kActionTurn = 3,
  kActionJump1 = 4,
  kActionJump2 = 5,
  kActionJump3 = 6,
};

// The 16 directions of a heading (the nearest sixteenth of a turn; a heading just short of a full
// turn is direction 0 again).
constexpr int DirectionOfHeading(uint16_t heading) { return ((heading + 2048) >> 12) & 15; }

// Frames in the current behaviour that mean "long ago".
constexpr uint16_t kFishLongAgo = 65000;

enum class FishList : uint8_t { kNone, kFree, kWater, kLiveWell };

struct FishRecord {
  FishRecord* next = nullptr;
  FishRecord* prev = nullptr;
  FishList list = FishList::kNone;  // which list holds the record

  int32_t x = 0, y = 0;  // river position, pixels
  int32_t state = kFishHolding;
  int32_t nextState = kFishHolding;
  int32_t roamMode = kRoamNormal;
  int32_t animGroup = 0;  // 0 .. 4
  int32_t species = 0;    // fish type 0 .. 17
  uint16_t weight = 0;    // tenths of a pound
  uint16_t active = 0;    // 0 marks the record for return to the pool
  uint16_t frame = 0;
  uint16_t speed = 0;  // pixels per frame
  uint16_t heading = 0;  // 65536 a turn
  uint16_t wantedSpeed = 0;
  uint16_t favouritePicture = 0;  // lure picture 0 .. 41
  uint16_t favouriteClass = 0;    // lure class 0 .. 28
  uint16_t lastLureAction = 0;
  int16_t depth = 0;
  int16_t direction = 0;  // heading in 16 steps
  int16_t interest = 0;
  uint16_t attention = 0;  // distance within which the fish reacts to the lure
  uint16_t attentionBase = 0;
  int32_t animSet = kActionHover;
  uint16_t animStep = 0, animCount = 0;  // turning bookkeeping
  uint16_t counter = 0;                  // count-down while hooked
  uint16_t timer = 0;                    // frames in the current behaviour
  uint16_t jumpFlag = 0;
  uint16_t stamina = 0;
};

constexpr size_t kFishRecordBytes = 80;
// The record's fields in file order (the links are written as zero).
void WriteFishRecord(const FishRecord& fish, std::span<uint8_t, kFishRecordBytes> out);
// False (fish untouched) when the bytes do not make a fish: a type outside 0 .. 17, a group
// outside 0 .. 4, a state or next state outside 0 .. 12, a roam mode outside 0 .. 2, an
// animation set outside the actions or a direction outside 0 .. 15. The read record is in no list.
bool ReadFishRecord(std::span<const uint8_t, kFishRecordBytes> in, FishRecord& fish);
