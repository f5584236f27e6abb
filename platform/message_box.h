// Plain message boxes drawn by the window system (used before the game's own dialog exists and
// for a few fatal conditions). The headless host answers them from its script.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

namespace plat {

// Flags (the Windows values): buttons in the low nibble, icon in the next.
constexpr uint32_t kMbOk = 0x0;
constexpr uint32_t kMbOkCancel = 0x1;
constexpr uint32_t kMbYesNoCancel = 0x3;
constexpr uint32_t kMbYesNo = 0x4;
constexpr uint32_t kMbIconStop = 0x10;
constexpr uint32_t kMbIconQuestion = 0x20;
constexpr uint32_t kMbIconExclamation = 0x30;
constexpr uint32_t kMbIconInformation = 0x40;

// Results.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Shows a modal box and returns the button chosen. Without a host (a tool, a unit test) the
// text goes to standard error and the first button is the answer.
int MessageBox(WindowHandle owner, const char* text, const char* caption, uint32_t flags);

}  // namespace plat

namespace plat {
// Ends the message box on the screen with a button, as a click on it would; false when none is
// open. Hosts that drive the program from a script use it.
bool AnswerOpenMessageBox(int button);
}  // namespace plat
