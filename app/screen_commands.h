// The menu commands that switch screens or show them: Main Menu, the online screen, the previews
// and the help topics.
#pragma once

#include <cstdint>

#include "platform/window_types.h"

inline constexpr uint32_t kCmdOnlineScreen = 536;

bool IsScreenCommand(uint32_t id);
// 0 when handled, 1 when not (the player declined or the command is not one of these). A
// non-zero argument forces it: no question is put to the player.
int HandleScreenCommand(plat::WindowHandle window, uint32_t id, plat::LParam argument);
