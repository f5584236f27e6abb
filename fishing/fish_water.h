// What the fish code asks of the river around the angler: depths, the flow, the holding features
// of the fishing view and where a view point lies in the river. The game answers from the world
// seam and the open fishing view; tests give a small water of their own.
#pragma once

#include <cstdint>

#include "toolbox/core/tb_types.h"

class FishWater {
 public:
  virtual ~FishWater() = default;
  // Depth of the water (depth units; 0 dry).
  virtual int Depth(TBPoint at) const = 0;
  // The angle the water flows toward (65536 a turn, world angles), and its speed 0 .. 15.
  virtual uint16_t FlowDirection(TBPoint at) const = 0;
  virtual int CurrentSpeed(TBPoint at) const = 0;
  // The holding feature of one of the kinds (bit k for kind k) nearest to `at`: `at` moves onto
  // it and true is returned; false when the view has none of them.
  virtual bool NearestFeature(TBPoint& at, uint32_t kinds) const = 0;
  // How many features of the kinds lie within `radius` (octagonal distance) of `at`.
  virtual int FeaturesNear(TBPoint at, int radius, uint32_t kinds) const = 0;
  // The river point under a fishing-view pixel (0 .. 839 each way, the angler looking up it).
  virtual TBPoint ViewToWorld(TBPoint view) const = 0;
  // The view pixel at the top left of the stocking area, the 840 x 420 band of the view just
  // ahead of the angler.
  virtual TBPoint StockingCorner() const { return {0, 0}; }
};

// The running game's water: the world seam and the fishing view as it is shown.
const FishWater& GameFishWater();
