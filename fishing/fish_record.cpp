/*
 * Turns a fish into 80 little-endian bytes and back, with one table of offsets serving both
 * directions. Writing stores the values as they stand and checks nothing. Reading decodes into a
 * local record, tests the fields that have a limited range and hands the result over once they
 * pass. A new field therefore needs an offset, a line in both functions and, if its values are
 * limited, a test in the reader.
 */
#include "fishing/fish_record.h"

#include "toolbox/resources/tb_endian.h"

namespace {

// Byte offsets of the fields; 0 .. 7 are the two links, written as zero.
enum Offset : size_t {
  kAtX = 8, kAtY = 12, kAtState = 16, kAtNextState = 20, kAtRoamMode = 24, kAtAnimGroup = 28,
  kAtSpecies = 32, kAtWeight = 36, kAtActive = 38, kAtFrame = 40, kAtSpeed = 42, kAtHeading = 44,
  kAtWantedSpeed = 46, kAtFavouritePicture = 48, kAtFavouriteClass = 50, kAtLastLureAction = 52,
  kAtDepth = 54, kAtDirection = 56, kAtInterest = 58, kAtAttention = 60, kAtAttentionBase = 62,
  kAtAnimSet = 64, kAtAnimStep = 68, kAtAnimCount = 70, kAtCounter = 72, kAtTimer = 74,
  kAtJumpFlag = 76, kAtStamina = 78,
};
// The last field is 16 bits wide and ends the record exactly. A change that moves it fails here;
// two overlapping offsets further up do not.
static_assert(kAtStamina + 2 == kFishRecordBytes);

// Kept equal to the constant in fish_types.h. Including that header here would make the name
// ambiguous in ReadFishRecord.
constexpr int kFishGroups = 5;
constexpr int kFishDirections = 16;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

void WriteFishRecord(const FishRecord& fish, std::span<uint8_t, kFishRecordBytes> out) {
  uint8_t* b = out.data();
  TBPutLE32(b, 0);
  TBPutLE32(b + 4, 0);
  // Negative values keep their two's complement bits: x = -123456 goes out as C0 1D FE FF.
  const auto put32 = [b](size_t at, int32_t v) { TBPutLE32(b + at, static_cast<uint32_t>(v)); };
  const auto put16 = [b](size_t at, int v) { TBPutLE16(b + at, static_cast<uint16_t>(v)); };
  put32(kAtX, fish.x);
  put32(kAtY, fish.y);
  put32(kAtState, fish.state);
  put32(kAtNextState, fish.nextState);
  put32(kAtRoamMode, fish.roamMode);
  put32(kAtAnimGroup, fish.animGroup);
  put32(kAtSpecies, fish.species);
  put16(kAtWeight, fish.weight);
  put16(kAtActive, fish.active);
  put16(kAtFrame, fish.frame);
  put16(kAtSpeed, fish.speed);
  put16(kAtHeading, fish.heading);
  put16(kAtWantedSpeed, fish.wantedSpeed);
  put16(kAtFavouritePicture, fish.favouritePicture);
  put16(kAtFavouriteClass, fish.favouriteClass);
  put16(kAtLastLureAction, fish.lastLureAction);
  put16(kAtDepth, fish.depth);
  put16(kAtDirection, fish.direction);
  put16(kAtInterest, fish.interest);
  put16(kAtAttention, fish.attention);
  put16(kAtAttentionBase, fish.attentionBase);
  put32(kAtAnimSet, fish.animSet);
  put16(kAtAnimStep, fish.animStep);
  put16(kAtAnimCount, fish.animCount);
  put16(kAtCounter, fish.counter);
  put16(kAtTimer, fish.timer);
  put16(kAtJumpFlag, fish.jumpFlag);
  put16(kAtStamina, fish.stamina);
}

bool ReadFishRecord(std::span<const uint8_t, kFishRecordBytes> in, FishRecord& fish) {
  const uint8_t* b = in.data();
  const auto get32 = [b](size_t at) { return static_cast<int32_t>(TBGetLE32(b + at)); };
  const auto getU16 = [b](size_t at) { return TBGetLE16(b + at); };
  const auto getS16 = [b](size_t at) { return static_cast<int16_t>(TBGetLE16(b + at)); };

  FishRecord read;
  read.x = get32(kAtX);
  read.y = get32(kAtY);
  read.state = get32(kAtState);
  read.nextState = get32(kAtNextState);
  read.roamMode = get32(kAtRoamMode);
  read.animGroup = get32(kAtAnimGroup);
  read.species = get32(kAtSpecies);
  read.animSet = get32(kAtAnimSet);
  read.direction = getS16(kAtDirection);
  // The bounds also take in the gaps between the named states: a state of 5 passes, 13 fails.
  if (!InRange(read.species, 0, kFishTypes - 1) || !InRange(read.animGroup, 0, kFishGroups - 1) ||
      !InRange(read.state, kFishHolding, kFishLanded) || !InRange(read.nextState, kFishHolding, kFishLanded) ||
      !InRange(read.roamMode, kRoamNormal, kRoamFleeing) || !InRange(read.animSet, kActionHover, kActionJump3) ||
      !InRange(read.direction, 0, kFishDirections - 1)) {
    return false;
  }
  read.weight = getU16(kAtWeight);
  read.active = getU16(kAtActive);
  read.frame = getU16(kAtFrame);
  read.speed = getU16(kAtSpeed);
  read.heading = getU16(kAtHeading);
  read.wantedSpeed = getU16(kAtWantedSpeed);
  read.favouritePicture = getU16(kAtFavouritePicture);
  read.favouriteClass = getU16(kAtFavouriteClass);
  read.lastLureAction = getU16(kAtLastLureAction);
  // Signed, unlike the fields just before it: the bytes FB FF give -5.
  read.depth = getS16(kAtDepth);
  read.interest = getS16(kAtInterest);
  read.attention = getU16(kAtAttention);
  read.attentionBase = getU16(kAtAttentionBase);
  read.animStep = getU16(kAtAnimStep);
  read.animCount = getU16(kAtAnimCount);
  read.counter = getU16(kAtCounter);
  read.timer = getU16(kAtTimer);
  read.jumpFlag = getU16(kAtJumpFlag);
  read.stamina = getU16(kAtStamina);
  // Replaces the whole record, links included: next and prev become null and list becomes kNone. A
  // fish still held by a list would lose its place in the chain, so pass one that is in none.
  fish = read;
  return true;
}
