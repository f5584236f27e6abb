// How the generated world is numbered: the sides of a screen, the shapes and styles of the 44
// library variants of a land type, and the numbers of shared and special screens.
#pragma once

#include <cstdint>

namespace rivers {

// Sides of a screen as seen on the map (y grows downward).
enum Side : int { kNorth, kEast, kSouth, kWest };
constexpr Side Opposite(int side) { return Side((side + 2) % 4); }
// The flow angle (65536 a turn, 0 along +x, growing toward +y) of water leaving by a side.
constexpr int SideAngle(int side) { return side == kEast ? 0 : side == kSouth ? 16384 : side == kWest ? 32768 : 49152; }
// The side a side comes to after quarter turns clockwise.
constexpr Side TurnSide(int side, int quarters) { return Side((side + quarters) % 4); }

enum class Shape : uint8_t { kStraight, kBend, kLand };
// What a screen's water looks like; the tiles of a screen follow it.
enum class Style : uint8_t {
  kPlain, kNarrows, kPool, kIsland, kRocks, kGravelBar, kWeeds, kSideChannel, kRapid, kLand, kLandForest,
  kLandRocks, kAccess
};

struct VariantDesign {
  Shape shape;
  Style style;
  int seed;
};

constexpr int kVariants = 44;             // still or flowing, per land type
constexpr int kScreensPerLandType = 88;   // 44 still, then 44 flowing
constexpr int kSpecialScreenBase = 3900;  // special screen k of a river is 3900 + k

// Variants 1 .. 44. Straight screens join the bottom and top edges; bends the bottom and right.
// Variants 32 and 39 .. 42 are dry land (the depth detail skips them).
constexpr VariantDesign kVariantDesigns[kVariants] = {
    {Shape::kStraight, Style::kPlain, 1},       {Shape::kStraight, Style::kPlain, 2},
    {Shape::kStraight, Style::kNarrows, 3},     {Shape::kStraight, Style::kPool, 4},
    {Shape::kStraight, Style::kIsland, 5},      {Shape::kStraight, Style::kRocks, 6},
    {Shape::kStraight, Style::kGravelBar, 7},   {Shape::kStraight, Style::kWeeds, 8},
    {Shape::kBend, Style::kPlain, 9},           {Shape::kBend, Style::kPlain, 10},
    {Shape::kBend, Style::kNarrows, 11},        {Shape::kBend, Style::kPool, 12},
    {Shape::kBend, Style::kIsland, 13},         {Shape::kBend, Style::kRocks, 14},
    {Shape::kBend, Style::kGravelBar, 15},      {Shape::kBend, Style::kWeeds, 16},
    {Shape::kStraight, Style::kPlain, 17},      {Shape::kStraight, Style::kPlain, 18},
    {Shape::kStraight, Style::kRocks, 19},      {Shape::kStraight, Style::kGravelBar, 20},
    {Shape::kStraight, Style::kWeeds, 21},      {Shape::kStraight, Style::kPool, 22},
    {Shape::kStraight, Style::kNarrows, 23},    {Shape::kStraight, Style::kRocks, 24},
    {Shape::kBend, Style::kPlain, 25},          {Shape::kBend, Style::kPlain, 26},
    {Shape::kBend, Style::kRocks, 27},          {Shape::kBend, Style::kGravelBar, 28},
    {Shape::kBend, Style::kWeeds, 29},          {Shape::kBend, Style::kPool, 30},
    {Shape::kBend, Style::kNarrows, 31},        {Shape::kLand, Style::kLand, 32},
    {Shape::kStraight, Style::kSideChannel, 33}, {Shape::kBend, Style::kSideChannel, 34},
    {Shape::kStraight, Style::kPool, 35},       {Shape::kBend, Style::kPool, 36},
    {Shape::kStraight, Style::kRapid, 37},      {Shape::kBend, Style::kRapid, 38},
    {Shape::kLand, Style::kLandForest, 39},     {Shape::kLand, Style::kLandRocks, 40},
    {Shape::kLand, Style::kLandForest, 41},     {Shape::kLand, Style::kLand, 42},
    {Shape::kStraight, Style::kRapid, 43},      {Shape::kBend, Style::kRapid, 44},
};

constexpr const VariantDesign& Variant(int variant) { return kVariantDesigns[variant - 1]; }

// Shared library number of a variant (1 .. 44) of a land type, still or flowing.
constexpr int SharedScreen(int landType, bool flowing, int variant) {
  return landType * kScreensPerLandType + (flowing ? kVariants : 0) + variant;
}

// Each river's special screens: two (flowing, still) access-point screens per land type it uses,
// in the order of the land types' first use along the river.
constexpr int SpecialAccessScreen(int landIndex, bool flowing) { return 1 + landIndex * 2 + (flowing ? 0 : 1); }

// Quarter turns that bring a canonical screen's water onto the given sides: the rotation code
// of the section map is 4 x the turns. -1 when the sides cannot be joined by the shape.
int QuarterTurnsFor(Shape shape, int sideA, int sideB);

}  // namespace rivers
