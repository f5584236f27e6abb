// Where a script clicks a menu screen's buttons: the middle of the n-th active button of its
// interface, in desktop coordinates of the headless host (play window at 192, 154).
#pragma once

#include <cstddef>
#include <string>

constexpr int kE2ePlayX = 192;
constexpr int kE2ePlayY = 154;

// Script lines that pass the maker's logo, the title and the intro film on to the main menu: the intro ends part by
// part on a key, and Space does nothing on the main menu.
inline const std::string kE2eSkipIntro = "wait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 5\nkey space\nwait 40\n";
// The third row of the river selection's list of rivers (river 3), "x y".
inline const std::string kE2eThirdRiver = std::to_string(kE2ePlayX + 456) + " " + std::to_string(kE2ePlayY + 129);

// "x y", or "0 0" when the interface (from the mounted volumes) has no such button.
std::string MenuButtonAt(const std::string& interface_file, size_t n);

// Script lines, with the data's volumes mounted, of a trip on the way to the water:
// from the main menu to the day's conditions of river 3,
std::string E2eTripToConditions();
// from the day's conditions to the river map (their Go Fishing),
std::string E2eConditionsToMap();
// from the river map to the water at the day's start, on the bank (the map's Fish), the pointer
// over the water,
std::string E2eMapToWater();
// and all of it, from the start of the program to river 3's bank.
std::string E2eTripToTheWater();

// Settings of an installation whose casting demonstration has been seen: the first cast goes on
// at once instead of playing the film.
inline const std::string kE2eCastingDemoSeen = "[PONDARA]\nCastingAVI=1\n";
