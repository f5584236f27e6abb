/*
 * Draws or sets the day's weather, sky, wind and temperatures and decides which insect group
 * hatches and when. The functions that take a record fill it in order and finish with PickHatch,
 * which needs the sky, weather and temperatures already set and itself ends in CheckHatch. The
 * versions without a record run the same rules on the one shared record, with the current river
 * and calendar. ConditionsChanged then clamps that record, passes weather and sky to the light and
 * registers the listener through which each game second checks the hatch again.
 */
#include "world/conditions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/screen_flow.h"
#include "fishing/tackle_catalogue.h"
#include "toolbox/core/tb_fixed_math.h"
#include "toolbox/core/tb_random.h"
#include "world/calendar_random.h"
#include "world/conditions_screen.h"
#include "world/day_light.h"
#include "world/game_clock.h"
#include "world/river_file.h"
#include "world/river_section.h"

namespace {

constexpr int kDefaultDryness = 14;
// The sky kind favoured in each month, January first; DrawSky adds 15 to its weight.
constexpr std::array<int, kRiverMonths> kMonthSky = {1, 1, 2, 2, 2, 1, 1, 0, 0, 1, 1, 1};
// The lowest air temperature, by month, at which a chosen group can be on the water; the bound
// itself still counts.
constexpr std::array<int, kRiverMonths> kHatchMinimumAir = {42, 42, 45, 45, 50, 50, 50, 55, 55, 50, 45, 42};
constexpr int kHatchMaximumAir = 99;
// The water must be warmer than this: a day at exactly 50 gets no hatch, one at 51 may.
constexpr int kHatchWaterAbove = 50;
constexpr int kHatchChanceOutOf = 30;

// The end hour is outside the window: {8, 11} covers hours 8, 9 and 10, and the default {0, 0}
// matches no hour.
struct HourWindow {
  int start = 0, end = 0;  // [start, end); empty when equal
};
constexpr std::array<HourWindow, kRiverMonths> kMorningHatch = {
    {{}, {}, {}, {}, {8, 11}, {8, 11}, {8, 11}, {8, 11}, {}, {}, {}, {}}};
constexpr std::array<HourWindow, kRiverMonths> kEveningHatch = {{{12, 16}, {12, 16}, {12, 16}, {14, 18},
                                                                  {16, 18}, {19, 22}, {19, 22}, {18, 21},
                                                                  {16, 20}, {15, 19}, {12, 16}, {12, 16}}};

// The result indexes the twelve-entry month tables and the river's hatch chances, so a month out
// of range is pulled to the nearest end.
int MonthOf(const ConditionsDate& date) { return std::clamp(date.month, 0, kRiverMonths - 1); }

// Gives 30, 20 and 10 degrees for weather kinds 0, 1 and 2.
int WeatherDrop(int weather) { return 30 - 10 * std::clamp(weather, 0, kWeatherKinds - 1); }

// The weight of a kind in the activity class: 1, 2, 0 for kinds 0, 1, 2.
int ActivityWeight(int kind) { return kind == 0 ? 1 : kind == 1 ? 2 : 0; }

// One draw picks the sign and a second the size, so the air lies at most 9 degrees from the
// seasonal value.
int AirWithNoise(const RiverRecord& river, int yearDay) {
  const int sign = TBRandom() >= 32768 ? -1 : 1;
  return SeasonalValue(river.airTempMax, river.airTempMin, yearDay) + sign * (TBRandom() % 10);
}

// The wind speed bound of the river may be 0: no wind then, rather than a division by zero.
int WindSpeed(int bound) { return bound > 0 ? int(CalendarRandom() % bound) : 0; }

// A first draw of 32768 or more keeps the river's prevailing direction. Otherwise a new draw keeps
// its top three bits, which gives one of eight directions 8192 apart.
uint16_t WindDirection(uint16_t prevailing) {
  if (TBRandom() >= 32768) return prevailing;
  return uint16_t(TBRandom() & 0xE000);
}

// A weighted draw: each kind starts at 33, the month's kind gains 15 and the river's bias gains
// 10, 124 in all. In July with a bias of 0 the weights are 43, 48 and 33, so r of 0 to 42 gives
// kind 0, 43 to 90 kind 1 and 91 to 123 kind 2.
int DrawSky(const RiverRecord& river, int month, int dayDraw) {
  std::array<int, kSkyKinds> weights = {33, 33, 33};
  weights[size_t(kMonthSky[size_t(month)])] += 15;
  const bool cold = month > 9 || month < 3;
  // A day draw of 6 or 7 uses the rare bias whatever the season; the other six values go by the
  // season.
  const int bias = dayDraw >= 6 ? river.skyBiasRare : cold ? river.skyBiasCold : river.skyBiasWarm;
  weights[size_t(std::clamp(bias, 0, kSkyKinds - 1))] += 10;
  int total = 0;
  for (int w : weights) total += w;
  const int r = TBRandom() % total;
  int sum = 0;
  for (int kind = 0; kind < kSkyKinds; ++kind) {
    sum += weights[size_t(kind)];
    if (sum > r) return kind;
  }
  return kSkyKinds - 1;
}

// The group's first entry names the insect; a group without one has none.
bool GroupHasInsect(const RiverHatchGroup& group) { return group.entries[0].kind < kHatchEntryEnd; }

// The kind supplies the tens: kind 3 with a at 4 is insect 34. The cap keeps the number within the
// range ClampConditions accepts.
int InsectOf(const RiverHatchEntry& entry) { return std::min(int(entry.kind) * 10 + int(entry.a), kInsectLimit); }

bool InWindow(const HourWindow& window, int hour) { return hour >= window.start && hour < window.end; }

}  // namespace

// In the order of ChosenValue: weather, month, time of day, wind speed, wind direction, the sixth,
// water and sky. The two must be changed together.
const ChosenSetting kChosenMaxima = {2, 11, 2, 9, 7, 12, 8, 2};

DayConditions& Conditions() {
  static DayConditions conditions;
  return conditions;
}

void ClampConditions(DayConditions& c) {
  c.weather = int16_t(std::clamp<int>(c.weather, 0, kWeatherKinds - 1));
  // Worked out again rather than clamped, so the drop and its tenth cannot disagree with the
  // weather kind.
  c.weatherDrop = int16_t(WeatherDrop(c.weather));
  c.weatherDropTenth = int16_t(c.weatherDrop / 10);
  c.sky = std::clamp<int32_t>(c.sky, 0, kSkyKinds - 1);
  c.windSpeed = int16_t(std::clamp<int>(c.windSpeed, 0, 99));
  for (int16_t* t : {&c.airTemp, &c.baseAirTemp, &c.waterTemp, &c.baseWaterTemp}) {
    *t = int16_t(std::clamp<int>(*t, -40, 130));
  }
  c.dayDraw = int16_t(std::clamp<int>(c.dayDraw, 0, 7));
  // The bound is the largest sum PickHatch can form: three times a sky weight of 2, a weather
  // weight of 2 and a draw of up to 2, so 10.
  c.activity = std::clamp<int32_t>(c.activity, 0, 3 * 2 + 2 + 2);
  // Group numbers run 1 .. 19: a hatch value outside +-(2 .. 20) names no group.
  if (std::abs(c.hatch) < 2 || std::abs(c.hatch) > kRiverHatchGroups) c.hatch = 0;
  if (c.insect < 0 || c.insect > kInsectLimit) c.insect = int16_t(DefaultInsect(c.sky));
}

// A cosine over the year, shifted so that day 350 becomes d = 365 and lands on the half turn,
// where the curve is lowest. Day 167 becomes d = 182, almost a full turn, where it peaks.
int SeasonalValue(int maximum, int minimum, int yearDay) {
  int d = yearDay + 15;
  if (d > 365) d -= 365;
  const int32_t angle = int32_t((d * 65536 / 365 + 32768) & 0xFFFF);
  const int half = (TBCos(angle) + kTBOne) / 2;
  // half runs from 0 to kTBOne as a fixed-point fraction, so the multiplication must come before
  // the division or nearly every day would give the minimum.
  return minimum + half * (maximum - minimum) / kTBOne;
}

// Rounds down to the band's lower edge: 54 gives (54 - 35) / 5 = 3, the 50 degree band.
// Temperatures off the scale go to the first or last band.
int WaterBand(int waterTemp) { return std::clamp((waterTemp - 35) / 5, 0, kWaterBands - 1); }

int WaterBandTemperature(int band) { return std::clamp(band, 0, kWaterBands - 1) * 5 + 35; }

// Rounds to the nearest band, unlike WaterBand. Comparing doubled values avoids fractions: 52
// gives 104, below 50 + 55, so index 3, while 53 gives 106 and goes on to index 4.
int WaterIndexOf(int waterTemp) {
  for (int i = 0; i < kWaterBands - 1; ++i) {
    if (2 * waterTemp < WaterBandTemperature(i) + WaterBandTemperature(i + 1)) return i;
  }
  return kWaterBands - 1;
}

int DefaultInsect(int sky) { return std::clamp(sky, 0, kSkyKinds - 1); }

void NewDayConditions(DayConditions& c, const RiverRecord& river, const ConditionsDate& date, bool competition) {
  const int month = MonthOf(date);
  const int air = AirWithNoise(river, date.yearDay);
  // Stands ahead of the CalendarRandom draws for weather, dayDraw and wind speed. Air, sky and
  // wind direction draw from TBRandom instead.
  CalendarRandomSeedForTrip();

  const int k = river.weatherDryness == 0 ? kDefaultDryness : river.weatherDryness;
  // With k at 14, r runs from 0 to 27 and the 13 values above 14 give kind 2; the other 15 leave
  // an even choice between kinds 0 and 1.
  const int r = TBRandom() % (2 * k);
  c.weather = int16_t(r > k ? 2 : CalendarRandom() % 2);
  // weatherDropTenth is not set here; ClampConditions derives it when ConditionsChanged runs.
  c.weatherDrop = int16_t(WeatherDrop(c.weather));
  c.baseAirTemp = int16_t(competition ? air - c.weatherDrop : air);
  c.airTemp = c.baseAirTemp;

  // Must be drawn before the sky, because DrawSky picks its bias by it.
  c.dayDraw = int16_t(CalendarRandom() % 8);
  c.sky = DrawSky(river, month, c.dayDraw);

  // June to October for the wind, a shorter span than in DrawSky, where April and May count as
  // warm too.
  const bool warm = month >= 5 && month <= 9;
  c.windSpeed = int16_t(WindSpeed(warm ? river.windMaxWarm : river.windMaxCold));
  c.windDirection = WindDirection(warm ? river.windDirWarm : river.windDirCold);

  c.waterTemp = int16_t(SeasonalValue(river.waterTempMax, river.waterTempMin, date.yearDay));
  c.baseWaterTemp = c.waterTemp;
  PickHatch(c, river, date);
}

void ChosenConditions(DayConditions& c, const ChosenSetting& setting, const RiverRecord& river,
                      const ConditionsDate& date) {
  auto value = [&](ChosenValue v) { return std::clamp(setting[v], 0, kChosenMaxima[v]); };
  c.weather = int16_t(value(kChosenWeather));
  c.weatherDrop = int16_t(WeatherDrop(c.weather));
  c.weatherDropTenth = int16_t(c.weatherDrop / 10);
  c.windSpeed = int16_t(value(kChosenWindSpeed));
  // Eight steps of an eighth of a turn; the largest, 7 * 8192 = 57344, still fits 16 bits.
  c.windDirection = uint16_t(value(kChosenWindDirection) * 8192);
  c.waterTemp = int16_t(WaterBandTemperature(value(kChosenWaterTemp)));
  c.baseWaterTemp = c.waterTemp;
  c.sky = value(kChosenSky);
  // The setting holds no air temperature, so it is still drawn from the river's season and noise.
  c.airTemp = int16_t(AirWithNoise(river, date.yearDay));
  c.baseAirTemp = c.airTemp;
  PickHatch(c, river, date);
}

void PickHatch(DayConditions& c, const RiverRecord& river, const ConditionsDate& date) {
  const int month = MonthOf(date);
  c.activity = 3 * ActivityWeight(c.sky) + ActivityWeight(c.weather) + TBRandom() % 3;
  // The insect and the zero hatch are set first, so that every early return below leaves a
  // complete record of a day without a hatch.
  c.insect = int16_t(DefaultInsect(c.sky));
  c.hatch = 0;
  if (c.baseWaterTemp <= kHatchWaterAbove) return;
  // The river's figure is a chance out of 30: with 12 for the month, draws of 0 to 11 go on to
  // pick a group.
  if (TBRandom() % kHatchChanceOutOf >= river.hatchChance[size_t(month)]) return;

  std::array<int, kRiverHatchGroups> candidates{};
  int count = 0;
  const int groups = HatchGroupCount(river);
  // Group 0 is passed over, and CheckHatch refuses it too, so a stored hatch value of 1 never
  // names a group.
  for (int k = 1; k < groups; ++k) {
    const RiverHatchGroup& group = river.hatchGroups[size_t(k)];
    // Bit 0 of the group's months is January, so May is tested with 0x10.
    if ((group.months & (1u << month)) && GroupHasInsect(group)) candidates[size_t(count++)] = k;
  }
  if (count == 0) return;
  // Stored as group number plus one, which keeps 0 free for no hatch; CheckHatch turns the sign if
  // the group is not on at this hour.
  c.hatch = int16_t(candidates[size_t(TBRandom() % count)] + 1);
  CheckHatch(c, river, date);
}

// Switches the chosen group on or off without choosing another. In July group 5 reads 6 at hour 10
// if the air is 50 to 99 degrees; at hour 11 the morning window has ended, so it becomes -6 and
// the call returns true. Calling again with the same hour and air returns false.
bool CheckHatch(DayConditions& c, const RiverRecord& river, const ConditionsDate& date) {
  if (c.hatch == 0) return false;
  const int16_t before = c.hatch;
  const int k = std::abs(c.hatch) - 1;
  // A group that the present river does not have, or that has no insect, ends the hatch for good
  // instead of being indexed.
  if (k < 1 || k >= HatchGroupCount(river) || !GroupHasInsect(river.hatchGroups[size_t(k)])) {
    c.hatch = 0;
    c.insect = int16_t(DefaultInsect(c.sky));
    return true;
  }
  const int month = MonthOf(date);
  const bool warm_enough = c.airTemp >= kHatchMinimumAir[size_t(month)] && c.airTemp <= kHatchMaximumAir;
  const bool hour = InWindow(kMorningHatch[size_t(month)], date.hour) || InWindow(kEveningHatch[size_t(month)], date.hour);
  const bool on = warm_enough && hour;
  c.insect = int16_t(on ? InsectOf(river.hatchGroups[size_t(k)].entries[0]) : DefaultInsect(c.sky));
  c.hatch = int16_t(on ? k + 1 : -(k + 1));
  return c.hatch != before;
}

ConditionsDate TodayDate() {
  const CalendarTime& calendar = GameCalendar();
  return {calendar.month, calendar.yearDay, calendar.hour};
}

namespace {

// The flies of the hatch that is on, for the tackle's fly match.
bool HatchingFlies(std::vector<HatchFly>& flies) {
  const DayConditions& c = Conditions();
  const RiverRecord& river = CurrentRiverRecord();
  // Negative values are groups waiting for their hour, so they supply no flies, and the list is
  // left untouched.
  if (c.hatch <= 0 || c.hatch > HatchGroupCount(river)) return false;
  const RiverHatchGroup& group = river.hatchGroups[size_t(c.hatch - 1)];
  for (int i = 0; i < HatchEntryCount(group); ++i) {
    const RiverHatchEntry& e = group.entries[size_t(i)];
    flies.push_back({e.kind, e.a, e.b, e.c, e.d});
  }
  return true;
}

// Each second of game time: the hatch, and the conditions window's time.
void GameSecond() {
  CheckHatch();
  ConditionsWindowRefresh();
}

// Whatever set them, the light and the hatch go by the clamped record.
void ConditionsChanged() {
  DayConditions& c = Conditions();
  ClampConditions(c);
  SetLightConditions(c.weather, c.sky);
  SetClockSecondListener(GameSecond);
  SetHatchSource(HatchingFlies);  // runs the tackle's check
}

}  // namespace

void NewDayConditions() {
  // Every game type other than none counts as a competition here.
  NewDayConditions(Conditions(), CurrentRiverRecord(), TodayDate(), CurrentGameType() != kGameTypeNone);
  ConditionsChanged();
}

void ChosenConditions(const ChosenSetting& setting) {
  const CalendarTime& calendar = GameCalendar();
  const int month = std::clamp(setting[kChosenMonth], 0, kChosenMaxima[kChosenMonth]);
  // The calendar keeps years from 1900 and months from 0, while InitCalendar is given the full
  // year and months from 1.
  InitCalendar(calendar.year + 1900, month + 1, 0, 14);
  const DayFigures& day = TheDayFigures();
  switch (std::clamp(setting[kChosenTimeOfDay], 0, 2)) {
    case 0: SetTimeOfDay(day.sunrise.hour, day.sunrise.minute); break;
    case 1: SetTimeOfDay(12, 0); break;
    // The minutes of sunset are dropped, so a sunset at 20:35 sets 20:00, which PartOfDay already
    // counts as the last part.
    default: SetTimeOfDay(day.sunset.hour, 0); break;
  }
  // The date is read after the clock has been moved, so the hatch is tested at the chosen hour.
  ChosenConditions(Conditions(), setting, CurrentRiverRecord(), TodayDate());
  ConditionsChanged();
}

ChosenSetting SettingOfConditions(const ChosenSetting& previous) {
  const DayConditions& c = Conditions();
  const CalendarTime& calendar = GameCalendar();
  ChosenSetting s = previous;
  s[kChosenWeather] = std::clamp<int>(c.weather, 0, kChosenMaxima[kChosenWeather]);
  s[kChosenMonth] = std::clamp(calendar.month, 0, kChosenMaxima[kChosenMonth]);
  // Evening starts at a fixed 18 here, while PartOfDay goes by the sunset hour: at 19 with sunset
  // in hour 20 this gives 2 and PartOfDay gives 1.
  s[kChosenTimeOfDay] = calendar.hour < 12 ? 0 : calendar.hour < 18 ? 1 : 2;
  s[kChosenWaterTemp] = WaterIndexOf(c.waterTemp);
  s[kChosenSky] = std::clamp<int>(c.sky, 0, kChosenMaxima[kChosenSky]);
  return s;
}

void PickHatch() {
  const int16_t before = Conditions().hatch;
  PickHatch(Conditions(), CurrentRiverRecord(), TodayDate());
  // Only a different value is reported; picking the same group in the same state leaves the tackle
  // alone.
  if (Conditions().hatch != before) CheckHatchMatch();
}

void CheckHatch() {
  if (CheckHatch(Conditions(), CurrentRiverRecord(), TodayDate())) CheckHatchMatch();
}

void StartTripDay() {
  const int month = std::clamp(TripMonth(), 0, kRiverMonths - 1);
  InitCalendar(0, month + 1, 0, 0);
  SetMonth(month + 1);
  NewDayConditions();
}

void ConditionsEdited() {
  // Calls the rule directly because ConditionsChanged has the tackle check its flies anyway. The
  // hatch is drawn afresh, so any edit can bring one or end one.
  PickHatch(Conditions(), CurrentRiverRecord(), TodayDate());
  ConditionsChanged();
  // Comes last so that the light is applied with the weather and sky that ConditionsChanged has
  // just passed on.
  ApplyLight(GameCalendar().hour, GameCalendar().minute, true);
}
