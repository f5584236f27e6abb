// The rivers of the default data set: each river's character, climate, fish, access points and
// hatches, as the generator lays them out and the river files carry them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rivers {

// Fish types as the game numbers them; their names are the lines of "fishname.res"
// (tools/data/texts/fishname.txt) in this order.
enum FishType : int {
  kBrownTrout, kRainbowTrout, kCutthroatTrout, kBrookTrout, kBullTrout, kDollyVarden, kArcticGrayling,
  kSteelhead, kSeaRunCutthroat, kSeaTrout, kChinookSalmon, kCohoSalmon, kSockeyeSalmon, kPinkSalmon,
  kChumSalmon, kAtlanticSalmon, kMountainWhitefish, kSucker, kFishTypeCount
};

// The country a river runs through; each has its own tiles and 88 library screens.
enum LandType : int {
  kCanyon,         // rock walls, scree and boulders, a few pines
  kConiferForest,  // pine and fir to the water's edge
  kGravelValley,   // wide gravel bars, cottonwoods and willows
  kCoastalForest,  // alder, fern and moss over pebble banks
  kSpringMeadow,   // lush grass, undercut banks and weed beds
  kBorealForest,   // black spruce, moss and lichen-covered rock
  kLowland,        // pasture, willows and mud banks
  kLandTypeCount
};
const char* LandTypeName(int land);

// Months as bits, bit 0 January.
constexpr uint16_t Months(int first, int last) {
  uint16_t bits = 0;
  for (int m = first;; m = (m + 1) % 12) {
    bits = uint16_t(bits | (1u << m));
    if (m == last) break;
  }
  return bits;
}
constexpr uint16_t kAllYear = 0xFFF;

struct SpeciesSlot {
  int fishType;
  uint16_t typicalMaxSize, prizeSize, commonSize;  // tenths of a pound
  uint16_t seasonMonths;
};

struct AccessPointPlace {
  std::string name;
  int section;
  float along;  // 0 .. 1 of the section's course below its upstream overlap
};

struct HatchDefinition {
  uint16_t months;
  // The insect: fly category (5 caddis, 6 stonefly, 7 mayfly, 8 special), type and pattern.
  uint16_t category, type, pattern;
  uint16_t hookSize;  // size index of the tackle catalogue
};

// How the water behaves along the course, as shares of its length.
struct Character {
  float pools, riffles, rapids;  // the rest are runs
  float meander;                 // 0 straight .. 1 loops of a dozen screens
  float islands;                 // chance that a screen of a run has an island or side channel
  int runSpeed;                  // course speed of a run; pools are slower, riffles and rapids faster
  int depthSteps;                // coarse depth of a run, steps of 20
};

struct Climate {
  uint16_t airTempMax, airTempMin, waterTempMax, waterTempMin;  // degrees Fahrenheit
  uint16_t windMaxWarm, windMaxCold, windDirWarm, windDirCold;
  uint16_t skyBiasWarm, skyBiasCold, skyBiasRare;
  uint16_t weatherDryness;
  uint16_t fishTuningLow, fishTuningHigh;
};

struct RiverDefinition {
  int number;
  std::string name;
  std::string description;  // lines joined with '\n'
  std::array<int, 5> landTypes;  // by section
  int joinEdge;                  // the edge every section leaves by: 2 right, 3 bottom
  Character character;
  Climate climate;
  std::vector<SpeciesSlot> species;  // at most 14
  std::vector<AccessPointPlace> accessPoints;  // downstream order, at most 20
  std::array<uint8_t, 12> hatchChance;         // out of 30, per month
  std::vector<HatchDefinition> hatches;        // at most 20
};

const std::vector<RiverDefinition>& RiverDefinitions();

}  // namespace rivers
