/*
 * Holds the fixed tables of rods, lures, flies and sizes as constant arrays and hands them out as
 * spans. The tables nest: a rod type points to its actions and an action to its lines, a lure
 * category to its types and a type to its patterns. The place in a table is the number by which
 * commands and settings know an entry, so a new entry in the middle renumbers those behind it. The
 * arrays have static storage, so the spans stay valid for the whole run.
 */
#include "fishing/tackle_names.h"

namespace tackle {
namespace {

using Names = std::string_view;

constexpr Names kSpinLight[] = {"2 lb. Test", "4 lb. Test", "6 lb. Test"};
constexpr Names kSpinMedium[] = {"6 lb. Test", "8 lb. Test", "10 lb. Test"};
constexpr Names kSpinHeavy[] = {"10 lb. Test", "12 lb. Test", "15 lb. Test"};
constexpr Names kBaitMedium[] = {"10 lb. Test", "12 lb. Test", "15 lb. Test", "20 lb. Test", "30 lb. Test"};
constexpr Names kBaitHeavy[] = {"12 lb. Test", "15 lb. Test", "20 lb. Test", "30 lb. Test"};

// The tippets from 8X to 0X; a fly rod takes a run of them.
constexpr Names kTippets[] = {"8X-1.8 lb. Test", "7X-2.5 lb. Test", "6X-3.5 lb. Test",
                              "5X-4.8 lb. Test", "4X-6.0 lb. Test", "3X-8.5 lb. Test",
                              "2X-11.5 lb. Test", "1X-13.5 lb. Test", "0X-15.5 lb. Test"};
// Cuts out the run from finest to heaviest, both included. Tippets(6, 2) skips 8 - 6 = 2 entries
// and takes 6 - 2 + 1 = 5, from 6X to 2X. finest may be 8 at the most and not less than heaviest,
// and a run longer than kMaxLines would have more lines than the window has buttons.
constexpr std::span<const Names> Tippets(int finest, int heaviest) {
  return std::span<const Names>(kTippets).subspan(size_t(8 - finest), size_t(finest - heaviest + 1));
}

constexpr RodAction kSpinning[] = {{"Light", kSpinLight}, {"Medium", kSpinMedium}, {"Heavy", kSpinHeavy}};
constexpr RodAction kBaitCasting[] = {{"Medium", kBaitMedium}, {"Heavy", kBaitHeavy}};
// The nine actions have 4, 5, 4, 5, 4, 5, 4, 5 and 5 lines, 41 fly rods in all; with 9 spinning
// and 9 bait casting rods that makes the 59 of kRodCount. Whoever changes a run must change
// kRodCount and kLineStrength with it.
constexpr RodAction kFly[] = {
    {"Light - 3#", Tippets(8, 5)},  {"Light - 4#", Tippets(8, 4)},  {"Light - 5#", Tippets(7, 4)},
    {"Medium - 6#", Tippets(7, 3)}, {"Medium - 7#", Tippets(6, 3)}, {"Medium - 8#", Tippets(6, 2)},
    {"Heavy - 9#", Tippets(5, 2)},  {"Heavy - 10#", Tippets(5, 1)}, {"Heavy - 11#", Tippets(4, 0)},
};
// The position is the rod_type value, so Fly must stay at kFlyRodType, 2. Rod numbers run through
// the types, their actions and their lines in this order: spinning 0 to 8, bait casting 9 to 17,
// fly 18 to 58.
constexpr RodType kRods[] = {{"Spinning", kSpinning}, {"Bait Casting", kBaitCasting}, {"Fly", kFly}};

// Indexed by rod number. Rod 44 is the last line of fly 8#: 115, the 11.5 lb. of its 2X tippet.
// Too few values would still compile and leave the last rods at 0, so the count has to be kept by
// hand.
constexpr int kLineStrength[kRodCount] = {
    20, 40, 60, 60, 80, 100, 100, 120, 150,              // spinning
    100, 120, 150, 170, 200, 120, 150, 170, 200,         // bait casting
    18, 25, 35, 48, 18, 25, 35, 48, 60, 25, 35, 48, 60,  // fly: 3#, 4#, 5#
    25, 35, 48, 60, 85, 35, 48, 60, 85,                  // 6#, 7#
    35, 48, 60, 85, 115, 48, 60, 85, 115,                // 8#, 9#
    48, 60, 85, 115, 135, 60, 85, 115, 135, 155,         // 10#, 11#
};

// The position in a pattern list is what the settings keep as lure_color and what a lure command
// carries in its last digit, so a reordered list changes the meaning of saved choices.
constexpr Names kPlain[] = {"Gold", "Silver", "Copper", "Red", "Green", "Yellow", "Rainbow", "White/Red"};
constexpr Names kSonic[] = {"Gold", "Silver", "Black/Gold", "Yellow", "Rainbow", "Black", "Red", "White"};
constexpr Names kBucktail[] = {"Red/White",   "Black/White", "Black/Yellow",  "Copper/Brown",
                               "Silver/Black", "Black/Red",  "Copper/Purple", "Rainbow"};
constexpr Names kSpoons[] = {"Red/White",   "Black/White", "Brass",      "Silver",
                             "Nickel/Orange", "Nickel/Pink", "Copper/Red", "Rainbow"};
constexpr Names kDiver[] = {"Silver", "Gold", "Rainbow", "Fluorescent Red", "Fire Tiger", "Blue", "Perch", "Crawdad"};
constexpr Names kWobbler[] = {"Silver/Chartreuse", "Silver/Blue Scale", "Gold/Orange", "Glo Dark Black Dot",
                              "Fluorescent Pink",  "Gold/Red",          "Silver/Blue", "Pearl Prism/Black"};
constexpr Names kJigs[] = {"White Marabou",     "Black Marabou",      "Yellow Marabou",        "Pearl/Black",
                           "Purple Curly Tail", "Pumpkin Curly Tail", "Chartreuse Curly Tail", "Orange Curly Tail"};
constexpr Names kSoftBait[] = {"Black Worm",       "Brown Worm",     "Pink Sandshrimp",    "Orange Sandshrimp",
                               "Single Orange Egg", "Single Red Egg", "Orange Egg Cluster", "Red Egg Cluster"};
constexpr Names kBobbers[] = {"Fluorescent Red",  "Fluorescent Orange", "Fluorescent Chartreuse", "Fluorescent Pink",
                              "Pearl White",      "Fire Tiger",         "Blue Metallic",          "Black Glitter"};
// Seven patterns, one short of kMaxPatterns: a list may be shorter than the limit, so its own size
// must be used.
constexpr Names kCaddisLarva[] = {"Green Caddis Larva",   "Brown Caddis Larva", "Olive Caddis Larva",
                                  "Cream Electric Caddis", "Black Palomino Cased", "Tan Palomino Cased",
                                  "Peacock Simulator"};
constexpr Names kCaddisEmerger[] = {"Black Scintillator", "Olive Scintillator", "Brown Scintillator",
                                    "Ginger Sparkle Pupa", "Green Sparkle Pupa", "Light Grey Possie",
                                    "Olive Danger Baby",   "Orange October Caddis"};
constexpr Names kCaddisAdult[] = {"Black Elk Hair",    "Brown Elk Hair",   "Olive Elk Hair",
                                  "Tan Elk Hair",      "Yellow Elk Hair",  "Ginger Slow Water",
                                  "Grey Slow Water",   "Brown Peacock Caddis"};
constexpr Names kStoneNymph[] = {"Black Kaufman Stone", "Brown Kaufman Stone", "Golden Kaufman Stone",
                                 "Montana Stone", "Light Stone"};
constexpr Names kStoneAdult[] = {"Little Yellow Stone", "Yellow Stimulator", "Royal Stimulator", "Gold Stimulator",
                                 "Black Stimulator",    "Tan Stimulator",    "Henry's Fork Salmon"};
constexpr Names kMayNymph[] = {"Yellow Telico",        "Gold-Ribbed Hare's Ear", "Pheasant Tail",     "White Prince",
                               "Olive Green Drake",    "Brown Feather Duster",   "Cream Bird's Nest", "Black Hare's Ear"};
constexpr Names kMayEmerger[] = {"Grey Timberline",   "Western Coachman",     "Olive Surface Emerger",
                                 "Yellow Partridge",  "March Brown Spider",   "Pheasant Tail Spider",
                                 "Light Possie",      "Black Brer Rabbit"};
constexpr Names kMayAdult[] = {"Adams",           "Black Gnat",  "Blue-Winged Olive", "Light Cahill",
                               "Yellow Hairwing", "Royal Humpy", "Renegade",          "Blue Dun"};
constexpr Names kSteelhead[] = {"Green Butt Skunk", "Silver Hilton", "Purple Peril",      "Krystal Egg",
                                "Blue Charm",       "Bomber",        "Skykomish Sunrise", "Popsicle"};
constexpr Names kTerrestrial[] = {"Dave's Hopper", "Foam Beetle",     "Black Fur Ant", "Cinnamon Fur Ant",
                                  "Cricket",       "CDC Caterpillar", "Madame X",      "Orange San Juan Worm"};
constexpr Names kCrustacean[] = {"Yellow Big Horn Shrimp", "Pink Big Horn Shrimp", "Amber Epoxy Scud",
                                 "Olive Epoxy Scud",       "Tan Scud",             "Sow Bug",
                                 "Freshwater Shrimp",      "Brown Turkey Crayfish"};
constexpr Names kStreamer[] = {"Black Nosed Dace",      "Spruce",                "Mickey Finn",
                               "Olive Hare Sculpin",    "Black Marabou Muddler", "White Marabou Muddler",
                               "Black Woolly Bugger",   "Olive Woolly Bugger"};
constexpr Names kMidge[] = {"Brassie",                 "Griffith's Gnat",        "Red Serendipity",
                            "Dark Green Serendipity",  "Light Green Serendipity", "Grey Serendipity",
                            "Grizzly Midge",           "Black Midge"};
constexpr Names kShad[] = {"Green Shad Fly",               "Orange Shad Fly",
                           "White Clouser's Deep Minnow",  "Red Clouser's Deep Minnow",
                           "Silver Clouser's Deep Minnow", "Yellow Clouser's Deep Minnow"};

constexpr LureType kSpinnerTypes[] = {{"Plain", kPlain}, {"Sonic", kSonic}, {"Bucktail", kBucktail}};
// A single type, named like its category; the window has a separate button for this case.
constexpr LureType kSpoonTypes[] = {{"Spoons", kSpoons}};
constexpr LureType kPlugTypes[] = {{"Diver", kDiver}, {"Wobbler", kWobbler}};
constexpr LureType kJigTypes[] = {{"Jigs", kJigs}};
// Both bobber types share one colour table, so a change there shows in both.
constexpr LureType kDriftTypes[] = {{"Soft Bait", kSoftBait}, {"Drift Bobber", kBobbers}, {"Spin Bobber", kBobbers}};
constexpr LureType kCaddisTypes[] = {{"Larva", kCaddisLarva}, {"Emerger", kCaddisEmerger}, {"Adult", kCaddisAdult}};
constexpr LureType kStoneTypes[] = {{"Nymph", kStoneNymph}, {"Adult", kStoneAdult}};
constexpr LureType kMayTypes[] = {{"Nymph", kMayNymph}, {"Emerger", kMayEmerger}, {"Adult", kMayAdult}};
// Six types is the longest list here. A command holds the type in one decimal digit, and the
// window has eight buttons for fly types.
constexpr LureType kSpecialTypes[] = {{"Steelhead", kSteelhead}, {"Terrestrial", kTerrestrial},
                                      {"Crustacean", kCrustacean}, {"Streamer", kStreamer},
                                      {"Midge", kMidge},          {"Shad Streamer", kShad}};
// The position is the category number. The five lure categories must stay before the flies, since
// IsFlyCategory only compares with kFirstFlyCategory, 5. Mayfly is 7, its Adult type 2 and
// Blue-Winged Olive 2, which together make command 2722.
constexpr LureCategory kLureCategories[] = {
    {"Spinners", kSpinnerTypes},  {"Spoons", kSpoonTypes},      {"Plugs", kPlugTypes},
    {"Jigs", kJigTypes},          {"Drift Baits", kDriftTypes}, {"Caddisfly", kCaddisTypes},
    {"Stonefly", kStoneTypes},    {"Mayfly", kMayTypes},        {"Special", kSpecialTypes},
};

constexpr Names kLineTypes[] = {"Floating", "Sink-tip"};
constexpr Names kLureSizeNames[] = {"Small", "Medium", "Large"};
// After "1/0" at index 0 the hook number is twice the index: index 8 is a 16.
constexpr Names kFlySizeNames[kFlySizes] = {"1/0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24"};

}  // namespace

std::span<const RodType> RodTypes() { return kRods; }
std::span<const LureCategory> LureCategories() { return kLureCategories; }
std::span<const std::string_view> LineTypeNames() { return kLineTypes; }
std::span<const std::string_view> LureSizeNames() { return kLureSizeNames; }
// An index outside 0 to 12 gives an empty view whose data() is null. A valid one refers to a whole
// literal, so its data() also serves as a C string, which the tackle window relies on.
std::string_view FlySizeName(int size_index) {
  return size_index >= 0 && size_index < kFlySizes ? kFlySizeNames[size_index] : std::string_view();
}
// A negative number converted to uint32_t becomes large and so gives 0 as well.
int LineStrength(uint32_t rod_number) { return rod_number < uint32_t(kRodCount) ? kLineStrength[rod_number] : 0; }

}  // namespace tackle
