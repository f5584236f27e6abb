// The lure in the water, one for the angler: what the fish watch. Filled from the tackle when a
// cast starts or the tackle changes, moved each frame by the lure's motion (fishing/lure_motion).
#pragma once

#include <cstdint>

#include "fishing/tackle_catalogue.h"

// Bits of LureState::action (bit 0, the lure working, is in fishing/lure_motion.h).
constexpr uint16_t kLureReeling = 2;
constexpr uint16_t kLureSinking = 4;

struct LureState {
  // From the tackle.
  int picture = 0, category = 0, type = 0, size = 0, pattern = 0;
  int sinkFlag = 0, hatchMatch = 0, imitationClass = 0, secondClass = 0;
  int motionClass = 0;  // 4, 3, 1, 0 or -1 by kind (see FillLureFromTackle)
  bool fly = false;

  int32_t x = 0, y = 0;  // river position, pixels
  int32_t x16 = 0, y16 = 0;  // the same in 1/16 pixel, where the motion keeps it
  int depth = -1;        // whole depth units; negative: not in the water
  int depth256 = -256;   // the same x 256
  int speed = 0;         // pixels per frame
  int waterSpeed = 0;    // speed relative to the current, / 16
  uint16_t action = 0;
  int splash = 0;  // 0 none, 1 .. 3 fresh, 4 and more loud
  int splashAge = 0;  // frames since the splash last fell

  bool InWater() const { return depth >= 0; }
};

LureState& TheLure();
// Copies the tackle's fields and the motion class into the lure, keeping its place in the water.
void FillLureFromTackle(LureState& lure, const LureSelection& tackle, bool sinkTipLine);
