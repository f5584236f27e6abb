// The screens of the generated rivers, composed from tiles: the shared library (88 screens for
// each land type, 44 still and 44 flowing) and each river's special screens (its landings). A
// screen is laid out on its 15 x 15 tile corners; the water of a crossed edge always has the
// land type's profile and the other edges are dry, so screens join whichever way they are turned.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/data/river_layout.h"
#include "tools/data/river_tiles.h"
#include "world/screen_library.h"

namespace rivers {

constexpr int kDepthPixelsPerScreen = 28;

struct ComposedScreen {
  ScreenRecord record;
  // Depth factors in tenths of the coarse depth, 28 x 28 row-major, unturned; 0 on dry land.
  std::array<uint8_t, kDepthPixelsPerScreen * kDepthPixelsPerScreen> depth{};
  bool water = false;
};

// Half the width of the water where it crosses a screen edge, in tiles.
float ProfileHalfWidth(int landType);

ComposedScreen ComposeScreen(int landType, bool flowing, const VariantDesign& design, uint32_t seed, TileAtlas& atlas);

// Every land type's 88 screens in library order (screen n at index n - 1).
std::vector<ComposedScreen> ComposeSharedLibrary(TileAtlas& atlas);
// A river's special screens (special number k at index k - 1) for its land types in use.
std::vector<ComposedScreen> ComposeSpecialScreens(const std::vector<int>& landTypes, int river, TileAtlas& atlas);

// Object numbers placed on the screens (before the calm and rough replacement of the game).
constexpr int kBoulderObjects[] = {502, 506, 552, 556};

}  // namespace rivers
