/*
 * Turns the values of a fight into loads, limits, meter frames and texts, keeping no state between
 * calls. Several functions clamp a value out of range instead of refusing it, and integer division
 * drops the fractions. CatchText splits a weight into pounds and ounces and leaves the filling to
 * FillText.
 */
#include "fishing/fight_rules.h"

#include <algorithm>
#include <array>

int ClampReelSpeed(int speed) { return std::clamp(speed, kReelSpeedMin, kReelSpeedMax); }

int FightWeight(int species, int animGroup, int weight) {
  const bool strong = (animGroup >= 0 && animGroup <= 2) || species == 16;
  if (!strong) return weight;
  if (weight < 11) return 2 * weight;
  // From 11 to 59 the load is 4 x weight + 30 with a ceiling of 160: 32 gives 158, 33 already 160.
  // At 60 the next band starts at 180.
  if (weight < 60) return std::min(4 * weight + 30, 160);
  return std::min(3 * weight, 400);
}

int FrameDragLimit(int dragLimit, int rodHeight, int rodSide, uint16_t angleToFish) {
  int d = dragLimit;
  if (rodHeight > 0) d += dragLimit / 2;
  if (rodHeight < 0) d -= dragLimit / 4;
  if (rodHeight <= 0) {
    // The quarter comes from the drag after the rod's height has changed it: limit 100 with the
    // rod low gives 75, a quarter of 18, and so 57 or 93 by side. Angles 43008 to 55295 leave it
    // alone.
    const int quarter = d / 4;
    if (angleToFish >= 55296 || angleToFish < 16384) {
      d -= rodSide * quarter;
    } else if (angleToFish >= 16385 && angleToFish <= 43007) {
      d += rodSide * quarter;
    }
  }
  return std::max(d, 1);
}

int ExtraLength(int rodHeight) { return 20 + 10 * std::clamp(rodHeight, -1, 1); }

int StrainAfterLoadedFrame(int strain, int reelSpeed, int f8) {
  const int step = 1 + std::max(reelSpeed - 5, 0);
  return std::max(strain + step, f8 / 5);
}

StrainHum StrainHumFor(int strain) {
  static constexpr std::array<int, 40> kInterval = {
      950, 900, 850, 800, 750, 700, 650, 600, 550, 500, 450, 400, 350, 300, 250, 250, 200, 200, 200, 175,
      175, 175, 150, 150, 150, 125, 125, 125, 125, 125, 100, 100, 100, 75,  75,  50,  50,  50,  50,  50};
  // The level's first strain.
  static constexpr std::array<int, 8> kLevelStart = {0, 5, 10, 15, 21, 26, 30, 35};
  const int s = std::clamp(strain, 0, 39);
  // The loop below ends on the last level whose start is not above the strain: 14 stays at 2, 15
  // gives 3.
  int level = 0;
  while (level + 1 < int(kLevelStart.size()) && s >= kLevelStart[size_t(level + 1)]) ++level;
  return {kInterval[size_t(s)], level};
}

int PowerMeterFrame(int lineOut, int maximum) {
  if (maximum < 1) return 1;
  // The meter is full at 1350: with 23 frames, 675 gives 22 x 675 / 1350 + 1 = 12.
  return int(std::min<int64_t>(int64_t(maximum - 1) * std::max(lineOut, 0) / 1350 + 1, maximum));
}

std::string FillText(std::string_view text, std::span<const std::string> arguments) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && (text[j] == '-' || text[j] == '0' || (text[j] >= '1' && text[j] <= '9'))) ++j;
    if (j < text.size() && (text[j] == 's' || text[j] == 'd')) {
      if (next < arguments.size()) out += arguments[next++];
      i = j;
    } else {
      // Only the percent sign is written and i stays put, so the next turns copy what follows it:
      // %n comes out as %n.
      out += '%';
    }
  }
  return out;
}

int WeightPounds(int weight) { return weight / 10; }
int WeightOunces(int weight) { return weight % 10 * 16 / 10; }

std::string CatchText(std::string_view text, std::string_view angler, int weight) {
  const std::array<std::string, 3> arguments = {std::string(angler), std::to_string(WeightPounds(weight)),
                                                std::to_string(WeightOunces(weight))};
  return FillText(text, arguments);
}

std::string ShownAsText(std::string_view message) {
  constexpr size_t kLongest = 200;
  std::string out;
  for (const char c : message) {
    if (out.size() >= kLongest) break;
    // Unsigned, so bytes from 0x80 up pass the test below even where char is signed.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == '\n' || u >= 0x20) out += (u == 0x7F ? ' ' : c);
  }
  return out;
}
