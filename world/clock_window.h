// The small clock window of the river views: the game time on a 12-hour dial, kept above the
// play windows. Its size and its time box come from "clock.itf", its font is "clock.tbf".
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

constexpr const char* kClockInterface = "clock.itf";
constexpr const char* kClockFont = "clock.tbf";
constexpr int kClockBackground = 53;
constexpr uint32_t kClockTimeBox = 7001;  // the interface's button that frames the time

// "%d:%02d %s" with 0 shown as 12 and 13 .. 23 as 1 .. 11, AM or PM (texts 41 and 42).
std::string ClockText(int hour, int minute);

// Opens (or closes) the window over the top right corner of the play window.
void ClockWindow(bool show);
bool ClockWindowShown();
// Draws the time again when the hour or minute changed since the window last showed it.
void ClockWindowRedraw();
void ClockWindowKeepOnTop();
plat::LResult ClockWndProc(plat::WindowHandle window, uint32_t message, plat::WParam wParam, plat::LParam lParam);
