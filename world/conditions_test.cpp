/*
 * Tests how a day's weather, wind, temperatures and hatch come out of a river record, a date and
 * random draws. Where a result hangs on a draw, the test scripts both generators for as long as
 * the script object lives. The hatch tests skip the day's setup and fill the conditions by hand,
 * so that each rule is met on its own.
 */
#include "world/conditions.h"

#include <gtest/gtest.h>

#include <deque>

#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"
#include "world/river_file.h"

namespace {

// Both generators give the scripted values in order, then zeros.
class ScriptedDraws {
 public:
  // The sources capture this object and empty its queues, so draws may run only during its
  // lifetime; the destructor takes both sources out again.
  explicit ScriptedDraws(std::deque<uint16_t> toolbox, std::deque<int32_t> calendar = {})
      : toolbox_(std::move(toolbox)), calendar_(std::move(calendar)) {
    TBRandomSetSource([this] { return Next(toolbox_); });
    CalendarRandomSetSource([this] { return Next(calendar_); });
  }
  ~ScriptedDraws() {
    TBRandomSetSource(nullptr);
    CalendarRandomSetSource(nullptr);
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& values) {
    // A spent queue gives zeros, so a test lists just the draws up to the one it is about.
    if (values.empty()) return 0;
    const T v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<uint16_t> toolbox_;
  std::deque<int32_t> calendar_;
};

// A river whose June has a hatch of group 1 (a mayfly, kind 1, type 2) every day.
RiverRecord HatchRiver() {
  RiverRecord r;
  r.airTempMax = 80;
  r.airTempMin = 30;
  r.waterTempMax = 65;
  r.waterTempMin = 35;
  r.windMaxWarm = 20;
  r.windMaxCold = 30;
  r.hatchChance.fill(30);
  r.hatchGroups[0].months = 0xFFF;
  r.hatchGroups[0].entries[0].kind = 2;
  // Months are bits counted from zero, so bit 5 is June, the month 5 of kJuneEvening; 0xFFF above
  // covers all twelve.
  r.hatchGroups[1].months = 1 << 5;
  r.hatchGroups[1].entries[0] = {1, 2, 0, 0, 0};
  r.hatchGroups[1].entries[1].kind = kHatchEntryEnd;
  return r;
}

constexpr ConditionsDate kJuneEvening{5, 170, 20};

TEST(Conditions, SeasonalCurvePeaksInSummerAndBottomsInWinter) {
  EXPECT_GE(SeasonalValue(80, 30, 167), 79);
  EXPECT_LE(SeasonalValue(80, 30, 350), 31);
  const int spring = SeasonalValue(80, 30, 75);
  EXPECT_GT(spring, 40);
  EXPECT_LT(spring, 70);
  // Day 365 of a leap year wraps without leaving the range.
  EXPECT_GE(SeasonalValue(80, 30, 365), 30);
}

TEST(Conditions, DrynessOneNeverRainsAndZeroActsAsFourteen) {
  RiverRecord river = HatchRiver();
  DayConditions c;
  river.weatherDryness = 1;
  for (uint16_t r : {0, 1, 2, 3}) {
    // Noise sign and size, then the weather draw (mod 2 k = 2).
    ScriptedDraws draws({0, 0, r}, {1});
    NewDayConditions(c, river, kJuneEvening, false);
    EXPECT_EQ(c.weather, 1) << r;
  }
  river.weatherDryness = 0;
  {
    ScriptedDraws draws({0, 0, 15});  // 15 > 14: rain
    NewDayConditions(c, river, kJuneEvening, true);
    EXPECT_EQ(c.weather, 2);
    EXPECT_EQ(c.baseAirTemp, c.airTemp);
    // Both noise draws are 0, so the temperature can be checked exactly: the seasonal value less
    // 10 on this rainy day.
    EXPECT_EQ(c.baseAirTemp, SeasonalValue(80, 30, 170) - 10);
  }
  {
    ScriptedDraws draws({0, 0, 14}, {0});  // 14 is not above 14
    NewDayConditions(c, river, kJuneEvening, false);
    EXPECT_EQ(c.weather, 0);
    EXPECT_EQ(c.weatherDrop, 30);
  }
}

TEST(Conditions, WindlessRiverGivesCalmWithoutDividingByZero) {
  RiverRecord river = HatchRiver();
  river.windMaxWarm = 0;
  DayConditions c;
  // Starts at 7 so that a speed left over from the day before would show.
  c.windSpeed = 7;
  NewDayConditions(c, river, kJuneEvening, false);
  EXPECT_EQ(c.windSpeed, 0);
  // No draws are scripted here, so only the low 13 bits are checked: they are zero for each
  // multiple of 8192, an eighth of a full turn of 65536.
  EXPECT_EQ(c.windDirection & 0x1FFF, 0);
}

TEST(Conditions, HatchNeedsWaterAboveFiftyAndAGroupBeyondTheFirst) {
  const RiverRecord river = HatchRiver();
  struct Case {
    const char* name;
    int water;
    RiverRecord river;
    int hatch;
  };
  // A hatch is numbered one above its group's index: group 1 gives hatch 2, while group 0 alone
  // gives none, though it is open in June.
  RiverRecord only_first = river;
  only_first.hatchGroups[1].months = 0;
  RiverRecord no_insect = river;
  no_insect.hatchGroups[1].entries[0].kind = kHatchEntryEnd;
  const Case cases[] = {{"50 degrees", 50, river, 0},
                        {"51 degrees", 51, river, 2},
                        {"only the first group", 60, only_first, 0},
                        {"a group without insect", 60, no_insect, 0}};
  for (const Case& k : cases) {
    DayConditions c;
    c.baseWaterTemp = int16_t(k.water);
    c.airTemp = 60;
    c.hatch = -5;  // yesterday's hatch must not survive
    PickHatch(c, k.river, kJuneEvening);
    EXPECT_EQ(c.hatch, k.hatch) << k.name;
    // 12 joins kind 1 and type 2 of the river's entry; without a hatch the insect falls back to
    // the default for the sky.
    EXPECT_EQ(c.insect, k.hatch > 0 ? 12 : DefaultInsect(c.sky)) << k.name;
  }
}

TEST(Conditions, CheckHatchFollowsTheHourAndTheAir) {
  const RiverRecord river = HatchRiver();
  struct Case {
    int hour, air, hatch;
  };
  // June: 8 .. 10 and 19 .. 21 at 50 .. 99 degrees.
  const Case cases[] = {{8, 60, 2}, {11, 60, -2}, {18, 60, -2}, {19, 60, 2}, {21, 99, 2},
                        {22, 60, -2}, {20, 49, -2}, {20, 100, -2}};
  for (const Case& k : cases) {
    DayConditions c;
    // A negative hatch is one at rest: -2 keeps group 1 in mind until the hour and the air suit
    // it, and only the turn to 2 counts as a change.
    c.hatch = -2;
    c.airTemp = int16_t(k.air);
    const bool changed = CheckHatch(c, river, {5, 170, k.hour});
    EXPECT_EQ(c.hatch, k.hatch) << k.hour << " " << k.air;
    EXPECT_EQ(changed, k.hatch > 0);
  }
  // A saved hatch naming a group the river does not have is dropped.
  DayConditions c;
  c.hatch = 9;
  EXPECT_TRUE(CheckHatch(c, river, kJuneEvening));
  EXPECT_EQ(c.hatch, 0);
}

TEST(Conditions, WaterBandsShownAndSteppedByOneRule) {
  EXPECT_EQ(WaterBand(36), 0);
  EXPECT_EQ(WaterBand(40), 1);
  EXPECT_EQ(WaterBand(10), 0);
  EXPECT_EQ(WaterBand(95), 8);  // stays on the list above 79
  for (int band = 0; band < kWaterBands; ++band) EXPECT_EQ(WaterBand(WaterBandTemperature(band)), band);
  EXPECT_EQ(WaterIndexOf(37), 0);
  // The nearest band wins: 38 is closer to band 1's 40 degrees than to band 0's 35.
  EXPECT_EQ(WaterIndexOf(38), 1);
  EXPECT_EQ(WaterIndexOf(120), 8);
}

TEST(Conditions, ChosenSettingSetsTheRecord) {
  const RiverRecord river = HatchRiver();
  DayConditions c;
  ChosenSetting s = {2, 5, 2, 9, 3, 0, 4, 1};
  ChosenConditions(c, s, river, kJuneEvening);
  EXPECT_EQ(c.weather, 2);
  EXPECT_EQ(c.weatherDrop, 10);
  EXPECT_EQ(c.weatherDropTenth, 1);
  EXPECT_EQ(c.windSpeed, 9);
  EXPECT_EQ(c.windDirection, 3 * 8192);
  EXPECT_EQ(c.waterTemp, 55);
  EXPECT_EQ(c.baseWaterTemp, 55);
  EXPECT_EQ(c.sky, 1);
  EXPECT_EQ(c.baseAirTemp, c.airTemp);
  // Out-of-range values are held to their ranges.
  s = {7, -1, 0, 99, 99, 0, 42, -3};
  ChosenConditions(c, s, river, kJuneEvening);
  EXPECT_EQ(c.weather, 2);
  EXPECT_EQ(c.windSpeed, 9);
  EXPECT_EQ(c.waterTemp, 75);
  EXPECT_EQ(c.sky, 0);
}

TEST(Conditions, ClampKeepsSavedFieldsUsable) {
  DayConditions c;
  c.weather = -4;
  c.sky = 1000;
  c.hatch = 1;
  c.insect = -7;
  c.windSpeed = -3;
  c.waterTemp = 3000;
  ClampConditions(c);
  EXPECT_EQ(c.weather, 0);
  EXPECT_EQ(c.weatherDrop, 30);
  EXPECT_EQ(c.sky, 2);
  EXPECT_EQ(c.hatch, 0);
  // The default insect must follow the sky after it was held to 2, not the raw 1000.
  EXPECT_EQ(c.insect, DefaultInsect(2));
  EXPECT_EQ(c.windSpeed, 0);
  EXPECT_EQ(c.waterTemp, 130);
  c.hatch = -20;
  ClampConditions(c);
  // -20 is still a hatch at rest and stays, while 21 is out of range and becomes 0; the 1 above
  // went too, as it would name group 0.
  EXPECT_EQ(c.hatch, -20);
  c.hatch = 21;
  ClampConditions(c);
  EXPECT_EQ(c.hatch, 0);
}

}  // namespace
