// The game palette and the plan every picture of the game is drawn by. The ranges are fixed:
// the light palettes never touch the interface colours, and the game finds water by index.
#pragma once

#include "toolbox/graphics/tb_palette.h"

namespace palette_plan {

struct Range {
  int first;
  int count;
  int operator[](int i) const { return first + i; }
  int Last() const { return first + count - 1; }
};

constexpr Range kReservedLow{0, 10};      // the device's standard colours
constexpr Range kSky{10, 25};             // deep blue to haze, then cloud whites
constexpr Range kInterface{35, 45};       // never changed by the light palettes
constexpr Range kSkin{80, 8};
constexpr Range kGear{88, 8};             // line, rod, lure metals and paints
constexpr Range kDeepWater{96, 4};        // water
constexpr Range kGlint{100, 12};          // water: the glint ramp, dark to bright
constexpr Range kBank{112, 34};           // earth, sand, rock
constexpr Range kFoliage{146, 44};        // grass, leaves, conifers, bark
constexpr Range kFish{190, 36};           // fish bodies, backs, bellies, spots and fins
constexpr Range kWater{226, 20};          // water: blues and greens, deep to shallow
constexpr Range kReservedHigh{246, 10};

// Interface colours by role, inside kInterface.
constexpr int kInterfaceGreys = 35;       // 16 greys, black to white
constexpr int kInterfaceWood = 51;        // 8 panel browns, dark to light
constexpr int kInterfaceGold = 59;        // 6 golds
constexpr int kInterfaceRed = 65;         // 4 reds
constexpr int kInterfaceGreen = 69;       // 4 greens
constexpr int kInterfaceBlue = 73;        // 4 blues
constexpr int kInterfaceText = 77;        // ink, highlight, shadow

constexpr bool IsWater(int index) {
  return (index >= kDeepWater.first && index <= kGlint.Last()) ||
         (index >= kWater.first && index <= kWater.Last());
}

}  // namespace palette_plan

// The game palette, "fishing.pal".
TBPalette FishingPalette();
