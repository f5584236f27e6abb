#include "world/game_clock.h"

#include <cstdint>

namespace {

constexpr int kDayStartHundredths = 8 * 360000;
constexpr int kDayHundredths = 24 * 360000;

bool g_running = false;
int g_time_of_day = kDayStartHundredths;  // hundredths of a second since midnight

}  // namespace

void GameClockAdvance(int) {}
void GameClockSetRunning(bool running) { g_running = running; }
bool GameClockRunning() { return g_running; }
void GameClockEndTrip() {}
void GameClockSetStep(int) {}
void GameClockRefresh() {}

void GameClockTimeOfDay(int& hour, int& minute) {
  hour = g_time_of_day / 360000;
  minute = g_time_of_day / 6000 % 60;
}

void GameClockPassTravelTime(int hundredths) {
  if (hundredths > 0) g_time_of_day = int((int64_t(g_time_of_day) + hundredths) % kDayHundredths);
}

void GameClockRestartDay() { g_time_of_day = kDayStartHundredths; }
void GameClockRedraw() {}
