// The conditions before a trip and during it: the environment selection's requests (13001 ..
// 13012) and the way on from it to the water, and the conditions window of the river views
// ("conditns.itf", menu command 708) that shows the time, the end of fishing, the weather, the
// month, the part of the day, the water and the sky. In a trip a click on the last five steps
// them: the left button forward, the right button back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

constexpr const char* kConditionsInterface = "conditns.itf";
constexpr const char* kConditionsFont = "conditns.tbf";
// The interface's boxes.
enum : uint32_t {
  kConditionsTime = 4002,
  kConditionsPlayEnd = 4003,
  kConditionsWeather = 4004,
  kConditionsMonth = 4005,
  kConditionsPartOfDay = 4006,
  kConditionsWater = 4010,
  kConditionsSky = 4011,
};

plat::LResult HandleConditionsRequest(plat::WindowHandle window, uint32_t request, plat::LParam argument);
// After a river was chosen: a trip's day is set up and its conditions shown.
void OpenConditionsSelection();
// The conditions are settled: on to the fishing view (the main menu with a notice when the river
// cannot be shown).
void EnterFishingFromConditions();

// "%d:%02d AM" or "%d:%02d PM", 0 and 12 shown as 12.
std::string DialTime(int hour, int minute);
// The part of the day at an hour: 0 before 12:00, 1 until the sunset hour, 2 from it.
int PartOfDay(int hour, int sunsetHour);
// Steps the field of the conditions window (a trip only); false for a field that does not step.
bool StepConditionsField(uint32_t field, int step);

// Menu command 708: opens the window, or closes it when it is up.
void ToggleConditionsWindow();
bool ConditionsWindowShown();
// Drawn again when the minute changed.
void ConditionsWindowRefresh();
void CloseConditionsWindow();
plat::LResult ConditionsWndProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
