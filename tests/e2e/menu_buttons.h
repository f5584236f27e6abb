// Where a script clicks a menu screen's buttons: the middle of the n-th active button of its
// interface, in desktop coordinates of the headless host (play window at 192, 154).
#pragma once

#include <cstddef>
#include <string>

constexpr int kE2ePlayX = 192;
constexpr int kE2ePlayY = 154;

// "x y", or "0 0" when the interface (from the mounted volumes) has no such button.
std::string MenuButtonAt(const std::string& interface_file, size_t n);
