/*
 * Drives AmbientSounds with a fake river, a recording sound device and scripted random numbers,
 * then compares what the device was asked to play with the expected sounds. The fixture installs
 * the device and the random source before a test and takes them out afterwards. The tests fill
 * AmbientInputs by hand and call Step or UpdateWaterSounds. Loops are read from the device's
 * volumes map, one-shot bird calls from its plays list. Draws are used up in order, so a test
 * queues them before the Step that needs them. The last test checks the bird table and its parser
 * without the fixture.
 */
#include "world/ambient_sounds.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "toolbox/audio/tb_sound.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/fake_river.h"

namespace {

// The effects device of the game, keeping what is asked of it.
class RecordingSoundDevice : public TBSoundDevice {
 public:
  // The fields follow the order of Play's first five arguments, because Play fills them by
  // position.
  struct Call {
    int n, priority, flags, pan, volume;
  };
  // TearDown removes the device by this same 3000, so the two numbers must change together.
  RecordingSoundDevice() : TBSoundDevice(3000, 999) {}
  int Play(int n, int priority, int flags, int pan, int volume, int) override {
    plays.push_back({n, priority, flags, pan, volume});
    // One-shot sounds stay out of the map, so IsPlaying answers 0 for a bird call even just after
    // it was played.
    if (flags & kTBSoundLoop) volumes[n] = volume;
    return 1;
  }
  void Stop(int n) override {
    volumes.erase(n);
    ++stops;
  }
  int IsPlaying(int n) override { return volumes.count(n) ? 1 : 0; }
  int SetVolume(int n, int percent) override {
    volumes[n] = percent;
    return 0;
  }
  std::string GetFileName(int) const override { return "recording"; }

  std::vector<Call> plays;
  std::map<int, int> volumes;  // the loops playing and their volumes
  int stops = 0;
};

// A river whose cells left of and above the map must never be read.
class EdgeRiver : public FakeRiver {
 public:
  uint32_t SectionCell(int column, int row) override {
    // ADD_FAILURE marks the test failed but lets it run on, so the read is still forwarded and the
    // rest of the case is checked too.
    if (column < 0 || row < 0) ADD_FAILURE() << "read cell " << column << ", " << row;
    return FakeRiver::SectionCell(column, row);
  }
};

class AmbientSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = new RecordingSoundDevice;
    ASSERT_TRUE(TBAddSoundDevice(device_));
    TBRandomSetSource([this]() -> uint16_t {
      // An empty queue yields 0 instead of failing, so a test need not count the draws of steps it
      // does not care about.
      if (draws_.empty()) return 0;
      const uint16_t v = draws_.front();
      draws_.pop_front();
      return v;
    });
    in_.gameMode = kGameModeFishing;
    in_.anglerKnown = true;
    in_.river = 1;
    in_.now = 1;
  }
  void TearDown() override {
    // The source captures this fixture; left installed, it would be called after the fixture is
    // gone.
    TBRandomSetSource(nullptr);
    TBRemoveSoundDevice(3000);
  }
  // The water of the screen whose top-left corner is screen (column, row) from the angler's.
  void Water(int column, int row, int speed) { river_.SetScreen(column, row, 3, speed, 0); }
  // Holds the bird timer in the future so that only the loops play.
  void QuietBirds() {
    // This step also starts the loops that the inputs already call for. They stay in volumes,
    // since only the list of plays is cleared below.
    draws_ = {5000, 9999};
    in_.now = 1;
    sounds_.Step(in_);
    device_->plays.clear();
  }
  // Evening and rain loops are filtered out, so a comparison fails on the water group alone.
  std::map<int, int> WaterPlaying() const {
    std::map<int, int> water;
    for (auto [n, volume] : device_->volumes)
      if (n >= kSoundWaterGroupFirst && n <= kSoundWaterGroupLast) water[n] = volume;
    return water;
  }

  EdgeRiver river_;
  // Declared after river_, which it refers to: members are built in this order and destroyed in
  // reverse, so the river outlives the seam.
  ScopedWorldSeam seam_{river_};
  RecordingSoundDevice* device_ = nullptr;
  std::deque<uint16_t> draws_;
  AmbientInputs in_;
  AmbientSounds sounds_;
};

TEST_F(AmbientSoundsTest, TheWaterLoopsFollowTheCurrentAndTheDistance) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> screens;  // column, row, speed
    TBPoint angler;
    std::map<int, int> expected;
  };
  // The centre loop's volume is the distance from the screen's top-left corner times 70 / 840, in
  // whole numbers. At (420, 420) the distance is 593, which gives 49; at (100, 100) it is 141,
  // which gives 11.
  const Case cases[] = {
      {"fast water alone: the centre loop by the distance to the screen's corner",
       {{5, 5, 7}}, {5 * 840 + 420, 5 * 840 + 420}, {{kSoundRoaringRapids, 593 * 70 / 840}}},
      {"a riffle beside a rapid: the far screen's loop louder the farther it is",
       {{5, 5, 2}, {6, 6, 4}, {4, 5, 1}}, {5 * 840 + 100, 5 * 840 + 100}, {{kSoundRiffle, 141 * 70 / 840}, {kSoundRapid, 70}}},
      {"the same loop all round plays once at full volume",
       {{5, 5, 3}, {4, 4, 2}, {6, 5, 3}}, {5 * 840 + 10, 5 * 840 + 10}, {{kSoundRiffle, 70}}},
      {"slack water is silent", {{5, 5, 1}}, {5 * 840 + 420, 5 * 840 + 420}, {}},
      {"the top-left screen of the map reads no cell off it", {{0, 0, 4}}, {420, 420}, {{kSoundRapid, 593 * 70 / 840}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    river_.cells.clear();
    // The device forgets its loops between cases, so a loop left from the case before cannot
    // satisfy the next one.
    device_->volumes.clear();
    for (const auto& s : c.screens) Water(s[0], s[1], s[2]);
    in_.angler = c.angler;
    sounds_.UpdateWaterSounds(in_, true);
    EXPECT_EQ(WaterPlaying(), c.expected);
  }
}

TEST_F(AmbientSoundsTest, WaterStopsInTheMenusAndComesBackWhenForced) {
  Water(5, 5, 4);
  in_.angler = {5 * 840 + 420, 5 * 840 + 420};
  QuietBirds();
  // The step inside QuietBirds has already started the rapid's loop.
  ASSERT_EQ(WaterPlaying().size(), 1u);
  in_.gameMode = kGameModeMenus;
  sounds_.Step(in_);
  EXPECT_TRUE(WaterPlaying().empty());
  // Back in the river at the same spot: nothing moved, so nothing plays until the game asks.
  in_.gameMode = kGameModeFishing;
  sounds_.Step(in_);
  EXPECT_TRUE(WaterPlaying().empty());
  sounds_.UpdateWaterSounds(in_, true);
  EXPECT_EQ(WaterPlaying().size(), 1u);
  // Moving within the screen changes only the volume; the loop is not started again.
  const size_t plays = device_->plays.size();
  in_.angler.x += 200;
  sounds_.Step(in_);
  EXPECT_EQ(device_->plays.size(), plays);
  // The angler is now (620, 420) into the screen: distance 748, volume 748 * 70 / 840 = 62.
  EXPECT_EQ(WaterPlaying().at(kSoundRapid), int(TBVectorLength(620, 420)) * 70 / 840);
}

TEST_F(AmbientSoundsTest, TheEveningLoopStartsAbove65AndStopsBelowIt) {
  QuietBirds();
  in_.day.sunsetHour = 20;
  struct Step {
    int hour, temp, weather, mode;
    bool playing;
  };
  // The rows run in order on one AmbientSounds and depend on what the row before left playing: 65
  // degrees is expected silent after silence but playing after 66. Reordering them changes the
  // expected results.
  const Step steps[] = {
      {19, 80, 0, kGameModeFishing, false},  // before sunset
      {20, 65, 0, kGameModeFishing, false},  // 65: a silent loop stays silent
      {20, 66, 0, kGameModeFishing, true},   {21, 65, 0, kGameModeFishing, true},  // 65: a playing one plays on
      {21, 64, 0, kGameModeFishing, false},  {21, 70, 0, kGameModeFishing, true},
      {21, 70, 2, kGameModeFishing, false},  // rain
      {21, 70, 0, kGameModeFishing, true},   {21, 70, 0, kGameModeMenus, false},
      {21, 70, 0, kGameModeTravel, true},    {19, 70, 0, kGameModeTravel, false},
  };
  for (const Step& s : steps) {
    in_.day.hour = s.hour;
    in_.day.airTemp = s.temp;
    in_.day.weather = s.weather;
    in_.gameMode = s.mode;
    sounds_.Step(in_);
    EXPECT_EQ(device_->IsPlaying(kSoundEvening) != 0, s.playing) << s.hour << "h " << s.temp << "F mode " << s.mode;
  }
}

TEST_F(AmbientSoundsTest, RainLoopsWhileItRainsOutsideTheMenus) {
  QuietBirds();
  in_.day.weather = 2;
  sounds_.Step(in_);
  // The second step finds the loop playing and must not start it again, which the count of one
  // play below checks.
  sounds_.Step(in_);
  EXPECT_TRUE(device_->IsPlaying(kSoundRain));
  ASSERT_EQ(device_->plays.size(), 1u) << "started once";
  EXPECT_EQ(device_->plays[0].flags, kTBSoundLoop);
  EXPECT_EQ(device_->plays[0].priority, 1);
  in_.gameMode = kGameModeMenus;
  sounds_.Step(in_);
  EXPECT_FALSE(device_->IsPlaying(kSoundRain));
  in_.gameMode = kGameModeFishing;
  sounds_.Step(in_);
  EXPECT_TRUE(device_->IsPlaying(kSoundRain));
  in_.day.weather = 1;
  sounds_.Step(in_);
  EXPECT_FALSE(device_->IsPlaying(kSoundRain));
}

TEST_F(AmbientSoundsTest, BirdsCallBySeasonAndRiver) {
  struct Case {
    int month, river, callDraw, sound;
  };
  // Draw 14 picks call 14 of 15 in summer, call 2 of 12 in October, call 0 of 14 on a set-1 river.
  const Case cases[] = {
      {4, 1, 14, 3810}, {9, 1, 14, 3816}, {4, 6, 14, 3800}, {9, 13, 14, 3817}, {0, 49, 5, 3805},
      {4, 50, 14, 3810},  // no such river: the first set
  };
  for (const Case& c : cases) {
    // A fresh object has no bird time set, so its first step calls at once; sounds_ would carry
    // its timer from one case to the next.
    AmbientSounds sounds;
    device_->plays.clear();
    in_.day.month = c.month;
    in_.river = c.river;
    // The call is picked by the second number, so the 500 in front of it has to stay.
    draws_ = {500, uint16_t(c.callDraw), 27, 60};
    sounds.Step(in_);
    ASSERT_EQ(device_->plays.size(), 1u) << c.month << " " << c.river;
    const RecordingSoundDevice::Call call = device_->plays[0];
    EXPECT_EQ(call.n, c.sound) << c.month << " " << c.river;
    EXPECT_EQ(call.pan, 100);
    EXPECT_EQ(call.volume, 61);
    EXPECT_EQ(call.priority, 0);
    EXPECT_EQ(call.flags, 0);
  }
}

TEST_F(AmbientSoundsTest, TheBirdTimerWaitsAcrossTheTickWrap) {
  in_.now = 0xFFFFFF00u;
  draws_ = {1500, 3000, 0, 0, 0};  // a delay of 3000 ms
  sounds_.Step(in_);
  ASSERT_EQ(device_->plays.size(), 1u);
  // The delay ends at 0xFFFFFF00 + 3000, which wraps to 2744. Comparing the raw ticks would call
  // too early at 0xFFFFFFF0, which is larger than 2744; at 2000 only 2256 ms have passed.
  for (uint32_t later : {0xFFFFFFF0u, 0u, 2000u}) {
    in_.now = later;
    sounds_.Step(in_);
  }
  EXPECT_EQ(device_->plays.size(), 1u) << "still within the delay past the wrap";
  // Exactly 3000 ms after the first call, the timer counts as run out.
  in_.now = 0xFFFFFF00u + 3000;
  draws_ = {500, 0, 0, 0};
  sounds_.Step(in_);
  EXPECT_EQ(device_->plays.size(), 2u);
  in_.gameMode = kGameModeMenus;
  in_.now += 5000;
  sounds_.Step(in_);
  EXPECT_EQ(device_->plays.size(), 2u) << "no birds in the menus";
}

TEST(BirdSets, FiftyBytesOfZeroOrOne) {
  BirdSets expected = BuiltInBirdSets();
  // With entries of 0 or 1, a sum of 4 over four rivers means that each of them is 1, and the sum
  // of 0 below means that each is 0.
  EXPECT_EQ(expected[6] + expected[7] + expected[10] + expected[13], 4);
  EXPECT_EQ(expected[0] + expected[5] + expected[49], 0);
  std::vector<uint8_t> bytes(50, 0);
  bytes[3] = 1;
  const std::optional<BirdSets> sets = ParseBirdSets(bytes);
  ASSERT_TRUE(sets);
  EXPECT_EQ((*sets)[3], 1);
  EXPECT_EQ((*sets)[6], 0);
  std::vector<uint8_t> two = bytes;
  // The bad value sits in the last byte, so a check that stops early would let it through.
  two[49] = 2;
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(49, 0), std::vector<uint8_t>(51, 0), two,
                                           std::vector<uint8_t>()}) {
    EXPECT_FALSE(ParseBirdSets(bad)) << bad.size();
  }
}

}  // namespace
