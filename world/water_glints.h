// The glints that drift with the current on the travelling view's water: at most 140 particles
// spawned near the sparkle sources the view registers each frame, moved by the current, drawn
// through a ramp of the glint colours 100 .. 111 and restored before they move.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "toolbox/core/tb_types.h"

struct TBBitmap;

constexpr int kMaxGlints = 140;
constexpr int kMaxSparkleSources = 16;

class WaterGlints {
 public:
  // Whether the frame still has time for another particle (the game: less than 16 ms used).
  using Budget = std::function<bool()>;

  // Forgets every particle and source (the pixels are the caller's to redraw).
  void Reset();
  // The view's origin moved by (dx, dy) world units: the particles stay on their water.
  void Shift(int32_t dx, int32_t dy);
  // A place of the view (in view pixels) near which particles are born this frame.
  void AddSparkleSource(int32_t x, int32_t y);
  // One frame on the view picture (drawn at half scale from the world origin).
  void Step(TBBitmap& view, TBPoint origin, const Budget& budget);

  int LiveCount() const;

 private:
  struct Particle {
    bool live = false;
    bool drawn = false;
    int32_t x16 = 0;  // view position in 1/16 pixels
    int32_t y16 = 0;
    int age = 0;
    int life = 0;
    uint8_t under = 0;  // the pixel the glint covers
  };

  void Spawn(Particle& particle, TBBitmap& view);
  void Move(Particle& particle, TBBitmap& view, TBPoint origin, const Budget& budget);

  std::array<Particle, kMaxGlints> particles_{};
  std::array<TBPoint, kMaxSparkleSources> sources_{};
  int sourceCount_ = 0;
  TBPoint centre_;
  int countdown_ = 0;
};

// The travelling view's glints.
WaterGlints& TheWaterGlints();
