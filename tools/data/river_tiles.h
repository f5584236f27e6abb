// The tiles the river screens are built from. A tile is 60 x 60 pixels and is known by its land
// type, the water's style and what lies at its four corners (land, shallow water, deep water or a
// dry gravel bar). Two tiles that share an edge share its two corners, and the shore crosses an
// edge only where its corners say (the wobble of the shore fades out toward the edges), so banks
// meet at every seam, also between screens turned differently.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "toolbox/graphics/tb_palette.h"
#include "tools/data/bitmap_writer.h"

namespace rivers {

enum Corner : uint8_t { kLandCorner, kShallowCorner, kDeepCorner, kBarCorner };
enum class WaterStyle : uint8_t { kStill, kFlowing, kRapid };

constexpr int kTilePixels = 60;
constexpr int kSkyKinds = 3;  // clear, partly cloudy, overcast: "tbcr.bmp", "tbpr.bmp", "tbsr.bmp"

struct TileKey {
  uint8_t land = 0;
  WaterStyle style = WaterStyle::kStill;
  std::array<uint8_t, 4> corners{};  // top left, top right, bottom left, bottom right
  uint8_t decor = 0;                 // which trees, rocks or shore details the tile carries
  auto operator<=>(const TileKey&) const = default;
};

// Tile pictures numbered in order of first use; picture 0 is plain land of the first land type.
class TileAtlas {
 public:
  TileAtlas();
  int Index(const TileKey& key);
  const std::vector<TileKey>& Keys() const { return keys_; }

 private:
  std::map<TileKey, int> indices_;
  std::vector<TileKey> keys_;
};

// Decorations a tile can carry, by what its corners hold.
int DecorChoices(const TileKey& key);

// The tiles under each sky, in atlas order.
std::array<std::vector<BitmapPicture>, kSkyKinds> RenderTiles(const std::vector<TileKey>& keys,
                                                              const TBPalette& palette);

// Overlays ("tt.bmp"): pictures over a tile's water that mark where fish hold. Index 0 stays
// transparent.
enum OverlayPicture : int {
  kOverlayBoulder = 0,   // 4 boulders
  kOverlayWeed = 4,      // 3 weed beds
  kOverlayLog = 7,       // 2 sunken logs
  kOverlayCount = 9,
};
std::vector<BitmapPicture> RenderOverlays(const TBPalette& palette);

}  // namespace rivers
