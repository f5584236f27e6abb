/*
 * Pins down the byte layout of a fish, the refusals of the reader and the rounding of a heading to
 * 16 directions. The first two tests start from the bytes of SampleFish, read back whole or with
 * one byte replaced. SameFish compares what the writer produces, so links and list, which never
 * reach the bytes, are checked separately.
 */
#include "fishing/fish_record.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Uses edge values where a mistake in width or sign would show: negative x, depth and interest,
// the full 16-bit weight, the last type and animation set. The direction agrees with the heading:
// (0xC000 + 2048) >> 12 is 12.
FishRecord SampleFish() {
  FishRecord fish;
  fish.x = -123456;
  fish.y = 403199;
  fish.state = kFishHookedAtSurface;
  fish.nextState = kFishChasing;
  fish.roamMode = kRoamFleeing;
  fish.animGroup = 2;
  fish.species = 17;
  fish.weight = 65535;
  fish.active = 1;
  fish.frame = 3;
  fish.speed = 16;
  fish.heading = 0xC000;
  fish.wantedSpeed = 12;
  fish.favouritePicture = 41;
  fish.favouriteClass = 28;
  fish.lastLureAction = 6;
  fish.depth = -5;
  fish.direction = 12;
  fish.interest = -500;
  fish.attention = 900;
  fish.attentionBase = 450;
  fish.animSet = kActionJump3;
  fish.animStep = 2;
  fish.animCount = 4;
  fish.counter = 90;
  fish.timer = kFishLongAgo;
  fish.jumpFlag = 1;
  fish.stamina = 4321;
  return fish;
}

bool SameFish(const FishRecord& a, const FishRecord& b) {
  std::array<uint8_t, kFishRecordBytes> x{}, y{};
  WriteFishRecord(a, x);
  WriteFishRecord(b, y);
  return x == y;
}

TEST(FishRecord, RoundTripsEveryFieldAtItsOffset) {
  FishRecord fish = SampleFish();
  fish.next = &fish;  // links are never written
  std::array<uint8_t, kFishRecordBytes> bytes{};
  WriteFishRecord(fish, bytes);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[size_t(i)], 0);
  EXPECT_EQ(bytes[32], 17);                           // species
  EXPECT_EQ(bytes[36] | bytes[37] << 8, 65535);       // weight
  EXPECT_EQ(bytes[78] | bytes[79] << 8, 4321);        // stamina, the last field

  FishRecord read;
  ASSERT_TRUE(ReadFishRecord(bytes, read));
  EXPECT_TRUE(SameFish(read, SampleFish()));
  EXPECT_EQ(read.next, nullptr);
  EXPECT_EQ(read.list, FishList::kNone);
  EXPECT_EQ(read.x, -123456);
  EXPECT_EQ(read.depth, -5);
  EXPECT_EQ(read.interest, -500);
}

TEST(FishRecord, RefusesValuesThatWouldIndexTheTables) {
  const struct {
    const char* what;
    size_t at;
    // Replaces a single byte of the field. FF at 35, the top byte of the type, turns 17 into a
    // large negative number rather than -1 itself, which tests the lower bound.
    uint8_t value;
  } cases[] = {
      {"type 18", 32, 18},   {"type -1", 35, 0xFF},     {"group 5", 28, 5},     {"state 13", 16, 13},
      {"next state 13", 20, 13}, {"roam mode 3", 24, 3}, {"animation set 7", 64, 7}, {"direction 16", 56, 16},
  };
  std::array<uint8_t, kFishRecordBytes> good{};
  WriteFishRecord(SampleFish(), good);
  for (const auto& c : cases) {
    std::array<uint8_t, kFishRecordBytes> bad = good;
    bad[c.at] = c.value;
    FishRecord fish;
    // A marker unlike the 65535 in the bytes, so a partial copy would show.
    fish.weight = 99;
    EXPECT_FALSE(ReadFishRecord(bad, fish)) << c.what;
    EXPECT_EQ(fish.weight, 99) << c.what << ": the fish was touched";
  }
}

TEST(FishRecord, DirectionOfHeadingRoundsAndWrapsAtTheFullTurn) {
  // The wrap lies between 63487 + 2048 = 65535, which shifts down to 15, and 63488 + 2048 = 65536,
  // which gives 16 and is masked to 0.
  const struct {
    int heading, direction;
  } cases[] = {{0, 0}, {2047, 0}, {2048, 1}, {4096, 1}, {32768, 8}, {61439, 15}, {63487, 15}, {63488, 0}, {65535, 0}};
  for (const auto& c : cases) EXPECT_EQ(DirectionOfHeading(uint16_t(c.heading)), c.direction) << c.heading;
}

}  // namespace
