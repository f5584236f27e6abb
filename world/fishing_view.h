// The fishing view: a 14 x 14 tile window onto the river, turned so that the angler looks up the
// view, filled from the section map's screens, scrolled a tile at a time across screen seams and
// drawn incrementally into an 840 x 840 picture.
//
// Each view tile shows the world tile under its centre (ViewToWorld of the tile's middle), taken
// from the screen of the section-map cell there, counter-turned by the view's rotation. The
// origin is kept on the 60-unit grid, so view tiles and world tiles coincide.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "toolbox/core/tb_types.h"
#include "world/orientation.h"
#include "world/screen_library.h"
#include "world/world_coords.h"

class TBAnim;
class TBBuffer;
struct TBBitmap;

// A tile of the view: its turned number and record, the rotation (relative to the view) of the
// screen it came from, and its object's animation state.
struct ViewTile {
  uint16_t number = 0;
  TileRecord record;
  int sourceRotation = 0;
  bool dirty = true;
  TBAnim* anim = nullptr;   // loaded on first draw
  int frame = 0;
  bool objectPlaced = false;  // objectX/Y turned to the source screen
};

// One section-map cell as the view sees it (counter-turned by the view's rotation).
using ViewNeighbours = std::array<std::array<uint32_t, 3>, 3>;

class FishingView {
 public:
  FishingView() = default;
  ~FishingView();
  FishingView(const FishingView&) = delete;
  FishingView& operator=(const FishingView&) = delete;

  // The angler stands at (x, y) looking along heading: sets the rotation and the origin, reads the
  // neighbours (which may move the angler off an empty start screen) and fills every tile.
  void Enter(int32_t anglerX, int32_t anglerY, int heading);
  // Turns to a new heading around the angler and refills the view.
  void Turn(int heading);
  // Releases the object animations (leaving the fishing view).
  void Leave();

  // Fills the whole view from one screen (number with orientation code, as the view sees it).
  void LoadScreen(int number);
  // One row (or column) `index` of screen `number` as it lies after turning by its code.
  bool ReadScreenLine(int number, int index, bool asColumn, std::array<uint16_t, kScreenTiles>& tiles,
                      std::array<TileRecord, kScreenTiles>& records);
  // Re-reads the 3 x 3 cells around the angler's screen, in view order.
  void LoadNeighbours();
  // Moves the view one tile in view terms (the sign of dx or dy); false at the map's limits.
  bool ScrollView(int dx, int dy);

  // The world position under a view point, and back.
  TBPoint ViewToWorld(TBPoint view) const;
  TBPoint WorldToView(TBPoint world) const;
  // The centre of view tile position (row x 14 + column) in world units.
  TBPoint TileCentre(int position) const;

  // Among the listed features whose kind k has bit k of mask set, the one nearest to point
  // (octagonal distance; the first listed wins ties): point moves to its tile centre and its
  // kind is returned. None: point goes to the origin and 0 is returned.
  int NearestFeature(TBPoint& point, uint32_t mask) const;

  // Current across the screen under (x, y), its direction relative to the view.
  void CellCurrent(int32_t x, int32_t y, int& direction, int& speed) const;

  const std::array<ViewTile, kScreenTileCount>& tiles() const { return tiles_; }
  std::array<ViewTile, kScreenTileCount>& mutable_tiles() { return tiles_; }
  // Tile positions + 1 of the tiles with a feature, view order.
  const std::vector<uint8_t>& featureList() const { return features_; }
  const ViewNeighbours& neighbours() const { return neighbours_; }
  TBPoint origin() const { return origin_; }
  TBPoint angler() const { return angler_; }
  // The angler stepped to (x, y) within the view: the point the view turns around and every
  // drawing and fishing rule reads follows it (the tiles stay as they are).
  void StepAngler(TBPoint to) { angler_ = to; }
  int rotation() const { return rotation_; }
  int currentScreen() const { return current_screen_; }
  // Set when the origin moves, so an incremental redraw starts again.
  int originGeneration() const { return origin_generation_; }

 private:
  struct Source;
  Source SourceOf(int position) const;
  void Fill();
  void FillLine(bool column, int index);
  void Take(ViewTile& tile, uint16_t number, const TileRecord& record, int o, bool derive);
  void RebuildFeatures();
  void Release(ViewTile& tile);
  void SetOrigin(TBPoint origin);

  std::array<ViewTile, kScreenTileCount> tiles_{};
  std::vector<uint8_t> features_;
  ViewNeighbours neighbours_{};
  TBPoint origin_;
  TBPoint angler_;
  int rotation_ = 0;
  int current_screen_ = 0;
  int origin_generation_ = 0;
};

// The palette index at (x, y) (clamped into the bitmap) when it is a water colour (96..111 or
// 226..245), else 0.
int IsWaterPixel(const TBBitmap& bitmap, int32_t x, int32_t y);

// The fish-holding feature a tile gets from its overlay (picture + 1; 0 for none); kinds 7 and
// 3 depend on a random draw.
uint32_t FeatureFromOverlay(uint16_t overlay);
