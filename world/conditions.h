// The day's conditions: weather, sky, wind, air and water temperature and the insect hatch,
// drawn for a new day from the river's climate or taken from the player's chosen setting.
//
// The rules take the date, the hour and the river as arguments so that they can be run on any
// record; the record the game plays by is `Conditions()`.
#pragma once

#include <array>
#include <cstdint>

struct RiverRecord;

constexpr int kWeatherKinds = 3;  // 0 .. 2; kind 2 rains
constexpr int kSkyKinds = 3;      // 0 clear, 1 partly cloudy, 2 overcast
constexpr int kWaterBands = 9;    // 35, 40 .. 75 degrees
constexpr int kInsectLimit = 255;

struct DayConditions {
  int16_t weather = 0;
  int16_t weatherDrop = 30;  // degrees the weather takes off the air temperature
  int16_t weatherDropTenth = 3;
  int32_t sky = 0;
  int16_t windSpeed = 0;
  uint16_t windDirection = 0;  // 65536 per turn
  int16_t airTemp = 60;        // degrees Fahrenheit
  int16_t baseAirTemp = 60;
  int16_t waterTemp = 55;
  int16_t baseWaterTemp = 55;
  int16_t dayDraw = 0;  // 0 .. 7
  int32_t activity = 0;
  // 0 no hatch; k + 1 while group k hatches; -(k + 1) when group k is chosen but not hatching now.
  int16_t hatch = 0;
  int16_t insect = 0;  // 0 .. kInsectLimit
  bool operator==(const DayConditions&) const = default;
};

// The date the rules read: the month 0 .. 11, the day of the year 0 .. 365 and the hour 0 .. 23.
struct ConditionsDate {
  int month = 0;
  int yearDay = 0;
  int hour = 0;
};

// The environment selection's eight values.
enum ChosenValue { kChosenWeather, kChosenMonth, kChosenTimeOfDay, kChosenWindSpeed, kChosenWindDirection,
                   kChosenSixth, kChosenWaterTemp, kChosenSky, kChosenValueCount };
using ChosenSetting = std::array<int, kChosenValueCount>;
// The largest value of each (values wrap from there to 0).
extern const ChosenSetting kChosenMaxima;

// The conditions the game plays by.
DayConditions& Conditions();

// Puts every field that may come from a saved game or another player into its range; a hatch
// or insect that cannot be is taken away.
void ClampConditions(DayConditions& c);

// The river's seasonal curve between `minimum` and `maximum` on the day of the year: highest
// about day 167, lowest about day 350.
int SeasonalValue(int maximum, int minimum, int yearDay);
// The band of a water temperature, 0 .. 8, shown and stepped by the same rule; and back.
int WaterBand(int waterTemp);
int WaterBandTemperature(int band);
// The chosen setting's water index nearest to a temperature, 0 .. 8.
int WaterIndexOf(int waterTemp);
// The insect on the water when nothing hatches, by sky.
int DefaultInsect(int sky);

// A new day on the river: every field drawn anew (the hatch too). A competition (tournament or
// career) day's base air temperature has the weather's drop taken off.
void NewDayConditions(DayConditions& c, const RiverRecord& river, const ConditionsDate& date, bool competition);
// The conditions of a chosen setting; `date` is already the chosen month's (day 14).
void ChosenConditions(DayConditions& c, const ChosenSetting& setting, const RiverRecord& river,
                      const ConditionsDate& date);
// Decides whether the day has a hatch and of which group, then whether it is on now.
void PickHatch(DayConditions& c, const RiverRecord& river, const ConditionsDate& date);
// Whether the chosen group hatches at this hour and air temperature; true when the hatch value
// changed (the fishing game then looks at its flies and fish again).
bool CheckHatch(DayConditions& c, const RiverRecord& river, const ConditionsDate& date);

// The game's own day: the rules above on `Conditions()`, the current river and the game calendar.
ConditionsDate TodayDate();
// A new day's conditions for the current river and game type; the light follows them.
void NewDayConditions();
// The player's setting: the calendar moves to day 14 of its month at sunrise, 12:00 or sunset
// (the day's sunrise, sunset and playing hours are worked out anew for that date), then the
// conditions follow the setting.
void ChosenConditions(const ChosenSetting& setting);
// The chosen setting that shows the current conditions, the values the conditions do not hold
// (wind and the sixth) taken from `previous`.
ChosenSetting SettingOfConditions(const ChosenSetting& previous);
// The day's hatch picked anew, and re-checked as game time passes; a change is told to the
// tackle (its fly match).
void PickHatch();
void CheckHatch();
// A trip's day on the river just loaded: the calendar on a day of its trip month, the day's
// conditions drawn.
void StartTripDay();
// After the player changed the record or the time: the hatch picked anew, the light and the
// tackle told.
void ConditionsEdited();
