// The fight's fixed rules: the load a hooked fish pulls with, the drag this frame, the line's
// strain counter and its sound, the line hanging from the rod tip, and the catch texts. Pure
// functions, so the fight step and the control panel read the same numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int kReelSpeedMin = 1, kReelSpeedMax = 9;
constexpr int kStrainSoundFirst = 3190;  // levels 1..7 are 3190..3196
constexpr int kStrainSoundLast = 3199;

// The reel speed option kept in 1..9 (a settings file or a key may say anything).
int ClampReelSpeed(int speed);

// The load factor of a hooked fish (weight in tenths of a pound): trout, sea-run trout, salmon
// and type 16 pull harder than their weight says.
int FightWeight(int species, int animGroup, int weight);

// The drag for this frame from the setting's limit: the rod high adds half, low takes a quarter;
// with the rod not high the side the rod leans to against the fish (angle from the rod tip to the
// fish) moves it by a quarter.
int FrameDragLimit(int dragLimit, int rodHeight, int rodSide, uint16_t angleToFish);

// Line that hangs from the rod tip down to the water: not slack, not reach. More with the rod up.
int ExtraLength(int rodHeight);

// The strain after a frame in which a load reached six times the line strength: up by one, and by
// the reel speed above 5, and at least the eighth skill factor / 5.
int StrainAfterLoadedFrame(int strain, int reelSpeed, int f8);

// How the strained line hums: a level 0 (silent) .. 7 and the least time between two hums.
struct StrainHum {
  int intervalMs = 0;
  int level = 0;
};
StrainHum StrainHumFor(int strain);

// The power meter's frame for the line out (1 .. maximum).
int PowerMeterFrame(int lineOut, int maximum);

// Fills a text from the text table with the arguments in order: each %s or %d (with flags and
// width, which are ignored) takes the next argument as it stands, "%%" is a percent sign, and
// anything else is copied. Neither the text nor an argument is ever read as a format.
std::string FillText(std::string_view text, std::span<const std::string> arguments);

// "%d lb. %d oz." from a weight in tenths of a pound.
int WeightPounds(int weight);
int WeightOunces(int weight);
// The catch line: the text (with %s, %d, %d) filled with the angler and the weight.
std::string CatchText(std::string_view text, std::string_view angler, int weight);
// A message that came from elsewhere (a peer), made fit to show as it stands: printable
// characters and line feeds only, at most 200 of them.
std::string ShownAsText(std::string_view message);
