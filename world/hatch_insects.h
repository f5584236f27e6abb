// The insects of a hatch: up to eight single pixels that come out on the fishing view's water,
// drift with the current for a while and then fly off the screen. They are drawn straight into
// the play window's buffer; the pixel an insect leaves is put back from the view picture.
#pragma once

#include <array>
#include <cstdint>

#include "toolbox/core/tb_types.h"

class TBBuffer;
struct TBBitmap;

constexpr int kHatchInsectSlots = 8;
constexpr int kHatchInsectLifetime = 128;  // frames

// What one frame of insects works on: the play window's buffer, the view picture behind it, the
// play window's scroll offset inside the picture, the view's origin and rotation (to find the
// current under an insect), and the day's hatch value and insect number.
struct HatchScene {
  TBBuffer* screen = nullptr;
  const TBBitmap* view = nullptr;
  TBPoint scroll;
  TBPoint origin;
  int rotation = 0;
  int hatch = 0;
  int insect = 0;
};

struct HatchInsect {
  int32_t x16 = 0, y16 = 0;                  // view position x 16
  int32_t previousX16 = 0, previousY16 = 0;  // before the last move
  int32_t screenX = 0, screenY = 0;          // where it was last drawn in the screen buffer
  int age = 0;                               // 0: a free slot
  int lifetime = 0;
  bool flying = false;
};

class HatchInsects {
 public:
  void Step(const HatchScene& scene);
  // Frees every slot and forgets the view origin (a new program state, for tests).
  void Reset();
  const std::array<HatchInsect, kHatchInsectSlots>& insects() const { return insects_; }

 private:
  void Place(HatchInsect& insect, const HatchScene& scene);
  // Moves a view position x 16 from the last frame's view to this frame's, over the same world point.
  void Carry(int32_t& x16, int32_t& y16, const HatchScene& scene) const;
  void Move(HatchInsect& insect, const HatchScene& scene, bool viewMoved);

  std::array<HatchInsect, kHatchInsectSlots> insects_{};
  TBPoint lastOrigin_{-1, -1};
  int lastRotation_ = 0;
  bool originSeen_ = false;
};

// The palette index an insect is drawn in.
uint8_t HatchInsectColour(int insect);

// The running game's insects.
HatchInsects& TheHatchInsects();
