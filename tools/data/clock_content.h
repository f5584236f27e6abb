// The clock window's interface "clock.itf" and its plate "clock.anm": a wooden frame around the
// dark time box. The font "clock.tbf" comes with the other fonts.
#pragma once

#include <string>

#include "toolbox/core/tb_types.h"

constexpr TBRect kClockWindowRect{0, 0, 112, 30};
constexpr TBRect kClockTimeRect{5, 4, 102, 22};

// False, with the reason in error, when a file cannot be written.
bool ClockInterfaceFiles(std::string& interface_file, std::string& animation, std::string& error);
