/*
 * Holds the table of rivers that the generator works from and hands it out as one shared,
 * read-only list. Hatches are constants defined once, and the river entries copy the ones they
 * need, so changing a constant changes each river that lists it. MakeDefinitions fills the list
 * and RiverDefinitions keeps it for the rest of the run. The entries are initialised by position,
 * so they depend on the field order in the header.
 */
#include "tools/data/river_definitions.h"

namespace rivers {

// The names stand in the order of LandType, so a new land type needs its name at the same
// position; a missing one at the end would leave a null pointer. A number outside the enum gives
// an empty string.
const char* LandTypeName(int land) {
  static const char* const kNames[kLandTypeCount] = {"canyon",      "conifer forest", "gravel valley", "coastal forest",
                                                     "spring meadow", "boreal forest", "lowland"};
  return land >= 0 && land < kLandTypeCount ? kNames[land] : "";
}

namespace {

// Months by name, for reading the tables below.
enum : int { kJan, kFeb, kMar, kApr, kMay, kJun, kJul, kAug, kSep, kOct, kNov, kDec };

// Hatches of the angling calendar: category, type, pattern of the tackle catalogue.
constexpr HatchDefinition kMidges{kAllYear, 8, 4, 1, 11};                    // Griffith's Gnat
// Fields are months, category, type, pattern and hook size index. March to May sets bits 2, 3 and
// 4, which is 4 + 8 + 16 = 28.
constexpr HatchDefinition kBlueWingedOliveSpring{Months(kMar, kMay), 7, 2, 2, 10};
// The same insect as in spring, kept apart so that a river can list one season without the other.
constexpr HatchDefinition kBlueWingedOliveFall{Months(kSep, kNov), 7, 2, 2, 10};
constexpr HatchDefinition kHendrickson{Months(kApr, kMay), 7, 2, 7, 6};      // Blue Dun
constexpr HatchDefinition kMarchBrown{Months(kMay, kJun), 7, 1, 4, 5};       // March Brown Spider
constexpr HatchDefinition kPaleMorningDun{Months(kJun, kAug), 7, 2, 3, 8};   // Light Cahill
// Equal first and last months give a single bit, here bit 5, because Months sets the bit before it
// tests for the end.
constexpr HatchDefinition kGreenDrake{Months(kJun, kJun), 7, 0, 4, 4};       // Olive Green Drake
constexpr HatchDefinition kTrico{Months(kJul, kSep), 7, 2, 1, 11};           // Black Gnat
constexpr HatchDefinition kCaddis{Months(kApr, kSep), 5, 2, 3, 7};           // Tan Elk Hair
constexpr HatchDefinition kOctoberCaddis{Months(kSep, kOct), 5, 1, 7, 5};    // Orange October Caddis
constexpr HatchDefinition kSalmonfly{Months(kMay, kJun), 6, 1, 6, 2};        // Henry's Fork Salmon
constexpr HatchDefinition kGoldenStone{Months(kJun, kJul), 6, 1, 3, 4};      // Gold Stimulator
// Hoppers and ants use category 8, special, as the midges do, and are told apart by type and
// pattern.
constexpr HatchDefinition kHoppers{Months(kJul, kSep), 8, 1, 0, 5};          // Dave's Hopper
constexpr HatchDefinition kAnts{Months(kJul, kSep), 8, 1, 2, 8};             // Black Fur Ant

// Adjacent numbers often share a type, so swapping two of them still compiles. Species rows read
// type, largest, prize and common size in tenths of a pound, then season: 550, 350, 200 means 55,
// 35 and 20 lb. The test wants common below prize and prize no greater than largest. Access points
// must run downstream, by section and then by share of the course.
std::vector<RiverDefinition> MakeDefinitions() {
  std::vector<RiverDefinition> list;

  // Pools, riffles and rapids take 0.26 + 0.16 + 0.035 = 0.455 of the course, which leaves 0.545
  // for runs. The steelhead season, December to April, wraps round the year: Months steps from bit
  // 11 to bit 0 and stops at bit 3.
  list.push_back({
      1,
      "Silvermouth River",
      "A rain-fed coastal river that runs through\nalder and fern to a wide tidal mouth. Chinook\n"
      "come in with the summer tides and coho with\nthe first autumn rains; sea-run cutthroat\n"
      "hold in the slow pools below the log jams.",
      {kCoastalForest, kCoastalForest, kCoastalForest, kCoastalForest, kCoastalForest},
      2,
      {0.26f, 0.16f, 0.035f, 0.6f, 0.10f, 3, 6},
      {72, 36, 58, 42, 22, 30, 49152, 40960, 1, 2, 0, 10, 380, 560},
      {{kChinookSalmon, 550, 350, 200, Months(kJun, kNov)},
       {kCohoSalmon, 180, 130, 80, Months(kSep, kNov)},
       {kChumSalmon, 220, 150, 100, Months(kSep, kNov)},
       {kPinkSalmon, 90, 65, 40, Months(kJul, kSep)},
       {kSteelhead, 220, 140, 80, Months(kDec, kApr)},
       {kSeaRunCutthroat, 45, 30, 15, Months(kAug, kNov)},
       {kCutthroatTrout, 50, 30, 12, kAllYear}},
      {{"Tidewater Landing", 0, 0.10f},
       {"Alder Flats", 0, 0.65f},
       {"Fern Creek Mouth", 1, 0.40f},
       {"Cedar Bridge", 2, 0.30f},
       {"Log Jam Pool", 2, 0.80f},
       {"Hatchery Hole", 3, 0.50f},
       {"Estuary Ramp", 4, 0.70f}},
      {2, 2, 4, 6, 8, 8, 9, 9, 8, 6, 3, 2},
      {kCaddis, kOctoberCaddis, kBlueWingedOliveFall, kMidges},
  });

  // Steelhead have two seasons, and one call to Months covers only one unbroken span, so two masks
  // are joined with |. December to April is 0x80F and June to October 0x3E0; together they give
  // 0xBEF, which leaves out May and November.
  list.push_back({
      2,
      "Broadwater River",
      "A big, braided river of long gravel bars and\ncottonwood islands. Winter steelhead push up\n"
      "it from December, and the summer fish follow\nthe cool water in June. Boulder runs and deep\n"
      "tailouts reward the patient angler.",
      {kGravelValley, kGravelValley, kGravelValley, kGravelValley, kGravelValley},
      3,
      {0.20f, 0.22f, 0.04f, 0.45f, 0.16f, 4, 5},
      {88, 28, 64, 38, 28, 34, 16384, 0, 0, 2, 1, 18, 400, 600},
      {{kSteelhead, 250, 150, 90, Months(kDec, kApr) | Months(kJun, kOct)},
       {kRainbowTrout, 100, 45, 15, kAllYear},
       {kChinookSalmon, 500, 330, 180, Months(kSep, kNov)},
       {kMountainWhitefish, 40, 22, 10, kAllYear},
       {kBullTrout, 180, 90, 40, Months(kJul, kOct)},
       {kSucker, 70, 35, 20, kAllYear}},
      {{"Gravel Bar Launch", 0, 0.15f},
       {"Cottonwood Camp", 0, 0.70f},
       {"Island Riffle", 1, 0.45f},
       {"Steelhead Bend", 2, 0.25f},
       {"Railroad Bridge", 2, 0.75f},
       {"Braids Access", 3, 0.50f},
       {"Lower Ferry", 4, 0.40f},
       {"Confluence Park", 4, 0.90f}},
      {1, 1, 3, 5, 6, 7, 6, 5, 6, 5, 2, 1},
      {kSalmonfly, kGoldenStone, kCaddis, kBlueWingedOliveSpring, kMidges},
  });

  // The land changes from canyon to conifer forest at section 2, counted from 0. Canyon is used
  // first and has index 0, so its special screens are 3901 and 3902, and the forest's are 3903 and
  // 3904.
  list.push_back({
      3,
      "Tamarack Fork",
      "A mountain freestone stream that tumbles out\nof a granite canyon into pine forest. Pocket\n"
      "water behind every boulder holds cutthroat\nand rainbows; the salmonfly hatch of early\n"
      "summer brings the big browns up.",
      {kCanyon, kCanyon, kConiferForest, kConiferForest, kConiferForest},
      2,
      {0.18f, 0.30f, 0.06f, 0.75f, 0.08f, 4, 4},
      {82, 18, 60, 34, 30, 40, 0, 8192, 0, 2, 1, 14, 420, 620},
      {{kCutthroatTrout, 70, 35, 12, kAllYear},
       {kRainbowTrout, 90, 40, 14, kAllYear},
       {kBrownTrout, 120, 48, 16, kAllYear},
       {kBrookTrout, 40, 20, 7, Months(kMay, kOct)},
       {kMountainWhitefish, 35, 20, 9, kAllYear},
       {kBullTrout, 160, 90, 35, Months(kJul, kOct)}},
      {{"Granite Gate Trailhead", 0, 0.08f},
       {"Cascade Pool", 0, 0.60f},
       {"Canyon Mouth", 1, 0.50f},
       {"Pine Flat Campground", 2, 0.30f},
       {"Beaver Meadow", 2, 0.80f},
       {"Sawmill Bridge", 3, 0.45f},
       {"Twin Rocks", 4, 0.30f},
       {"Forks Road", 4, 0.85f}},
      {1, 1, 2, 5, 8, 10, 9, 8, 6, 4, 2, 1},
      {kSalmonfly, kGoldenStone, kGreenDrake, kPaleMorningDun, kCaddis, kHoppers, kBlueWingedOliveFall, kMidges},
  });

  // The calmest water of the list, with rapids at only 0.012 of the course; the course test still
  // expects a speed of 6 or more somewhere in each section. Hatch chances are out of 30, so the 12
  // for June and July means 40 percent.
  list.push_back({
      4,
      "Meadowrun Spring Creek",
      "A slow, crystal-clear spring creek winding\nthrough hay meadows. Its water stays cool all\n"
      "year over beds of cress and weed; wary browns\nsip mayflies under the grass banks and take\n"
      "only a well-matched fly on a fine tippet.",
      {kSpringMeadow, kSpringMeadow, kSpringMeadow, kSpringMeadow, kSpringMeadow},
      3,
      {0.34f, 0.10f, 0.012f, 0.9f, 0.04f, 2, 3},
      {84, 22, 58, 48, 18, 24, 32768, 24576, 0, 1, 2, 12, 460, 580},
      {{kBrownTrout, 110, 45, 14, kAllYear},
       {kRainbowTrout, 80, 38, 12, kAllYear},
       {kBrookTrout, 35, 18, 6, kAllYear},
       {kMountainWhitefish, 30, 18, 8, kAllYear}},
      {{"Mill Dam", 0, 0.12f},
       {"Watercress Bend", 0, 0.70f},
       {"Hay Barn Crossing", 1, 0.40f},
       {"Trico Flats", 2, 0.35f},
       {"Willow Meadow", 3, 0.50f},
       {"Church Lane Bridge", 4, 0.50f}},
      {4, 4, 7, 9, 11, 12, 12, 11, 10, 8, 5, 4},
      {kBlueWingedOliveSpring, kHendrickson, kPaleMorningDun, kTrico, kAnts, kBlueWingedOliveFall, kMidges},
  });

  // The canyon lies between stretches of boreal forest. Special screens go by first use, so the
  // forest is index 0 in sections 0, 1, 3 and 4, and the canyon is index 1, whatever their enum
  // values. The hatch chance is 0 from November to March, although kMidges carries the bits of
  // those months. The bull trout's 200 is exactly the most the test allows.
  list.push_back({
      5,
      "Caribou River",
      "A northern wilderness river far from any road,\nthrough black spruce and lichen-grey rock.\n"
      "Grayling rise in every clear gravel run, and\nbull trout and char wait in the deep pools\n"
      "below the rapids. The season is short.",
      {kBorealForest, kBorealForest, kCanyon, kBorealForest, kBorealForest},
      2,
      {0.24f, 0.24f, 0.05f, 0.55f, 0.12f, 4, 5},
      {66, 2, 52, 33, 32, 44, 40960, 32768, 1, 2, 0, 16, 360, 520},
      {{kArcticGrayling, 45, 25, 10, Months(kMay, kSep)},
       {kBullTrout, 200, 100, 40, Months(kJun, kSep)},
       {kDollyVarden, 150, 80, 30, Months(kJul, kOct)},
       {kRainbowTrout, 90, 42, 16, kAllYear},
       {kSockeyeSalmon, 110, 85, 55, Months(kJul, kAug)},
       {kChinookSalmon, 500, 340, 190, Months(kJun, kAug)},
       {kMountainWhitefish, 40, 22, 10, kAllYear}},
      {{"Floatplane Lake Outlet", 0, 0.10f},
       {"Spruce Island", 0, 0.70f},
       {"Grayling Riffles", 1, 0.50f},
       {"Caribou Gorge", 2, 0.40f},
       {"Trapper's Cabin", 3, 0.35f},
       {"Moose Bar", 4, 0.30f},
       {"Takeout Gravel Spit", 4, 0.88f}},
      {0, 0, 0, 1, 5, 10, 12, 10, 5, 1, 0, 0},
      {kCaddis, kMarchBrown, kPaleMorningDun, kMidges},
  });

  // Only the first section is conifer forest. Two access points may share a section, as in section
  // 3 at 0.30 and 0.85, but they must be far enough apart to fall on different screens, since the
  // test wants their course positions to rise strictly.
  list.push_back({
      6,
      "Willowbend River",
      "A gentle lowland river between pastures and\nwillow thickets. It warms in summer, when the\n"
      "trout feed at dawn and dusk; in spring the\nHendrickson hatch brings every fish in the\n"
      "river to the surface.",
      {kConiferForest, kLowland, kLowland, kLowland, kLowland},
      3,
      {0.30f, 0.14f, 0.02f, 0.8f, 0.10f, 3, 5},
      {90, 20, 70, 36, 24, 36, 24576, 57344, 0, 1, 2, 13, 440, 640},
      {{kBrownTrout, 140, 50, 16, kAllYear},
       {kRainbowTrout, 90, 40, 14, kAllYear},
       {kBrookTrout, 35, 18, 7, Months(kApr, kOct)},
       {kMountainWhitefish, 35, 20, 9, kAllYear},
       {kSucker, 80, 40, 22, kAllYear}},
      {{"Old Mill Race", 0, 0.15f},
       {"Covered Bridge", 0, 0.75f},
       {"Pasture Gate", 1, 0.50f},
       {"Willow Island", 2, 0.40f},
       {"Orchard Ford", 3, 0.30f},
       {"Depot Landing", 3, 0.85f},
       {"County Line Ramp", 4, 0.60f}},
      {2, 2, 5, 9, 10, 9, 7, 7, 8, 6, 3, 2},
      {kHendrickson, kMarchBrown, kCaddis, kHoppers, kTrico, kBlueWingedOliveFall, kMidges},
  });
  return list;
}

}  // namespace

// The list is built on the first call, and C++ makes that initialisation safe between threads.
// Later calls return the same object. As it is const and never rebuilt, references and pointers
// into it stay valid until static objects are destroyed at exit.
const std::vector<RiverDefinition>& RiverDefinitions() {
  static const std::vector<RiverDefinition> list = MakeDefinitions();
  return list;
}

}  // namespace rivers
