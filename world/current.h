// The current at a point: the screen's current blended with the four screens around the point,
// quickened around rocks in the fishing view, scaled by the depth, and for boats smoothed over
// calls. Vectors are in world units per step x 16.
#pragma once

#include <cstdint>

// Smoothing factors of the boats.
constexpr int kDriftBoatSmoothing = 853;
constexpr int kCanoeSmoothing = 938;

// Smoothing 0 gives the plain vector and leaves the boat's memory alone; a boat's smoothing
// gives its smoothed vector and moves its memory on.
void CurrentVector(int32_t x, int32_t y, int smoothing, int& dx, int& dy);

// An angle difference brought into -32767 .. 32768.
int AngleDifference(int difference);

// The speed added inside the picture of an object (37 for small rocks, 58 for large ones).
int ObjectCurrentBoost(int object);

// The boat's memory: the last direction and speed, and the push that eases a change of
// direction.
struct BoatCurrentState {
  bool started = false;
  int direction = 0;
  int speed = 0;
  int push = 0;
  int pushStep = 0;
};
const BoatCurrentState& BoatCurrent();
// Forgets the boat's memory (a new boat trip).
void ResetBoatCurrent();
