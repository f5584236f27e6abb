// The day's check-in point of a single-player tournament or career, and what coming near it
// does: the angler who drifts past it checks in at once, the angler coming up to it is asked
// once, and a map trip that reaches it goes to the check-in instead. A trip has no check-in.
// The competition's day plan sets the point (the access point where the day ends).
#pragma once

#include <cstdint>

// Within this distance in screens of the check-in screen the angler is near it.
constexpr int kCheckInReach = 7;
// A network game holds the angler this many frames at the point.
constexpr int kCheckInHoldFrames = 40;
// Menu command of the check-in; its parameter is 1 when the angler was forced to it.
constexpr uint32_t kCheckInCommand = 706;

struct CheckInPoint {
  bool set = false;
  int section = 0;
  int column = 0;
  int row = 0;
};

// The day's point; setting it starts the day's questions and notices again.
void SetCheckInPoint(int section, int column, int row);
void ClearCheckInPoint();
const CheckInPoint& TheCheckInPoint();

enum class CheckInNearness {
  kFar,
  kComing,  // near, downstream of the angler
  kPassed,  // near, upstream of the angler (the bearing to it a quarter turn or more off the current)
};
// Where a place at (x, y) of a section stands toward the point. `current` is the direction of the
// current in the place's screen (65536 a turn).
CheckInNearness JudgeCheckIn(const CheckInPoint& point, int section, int32_t x, int32_t y, int current);

// The travel view's check after the boat came into another screen (a single-player tournament or
// career with the clock running; a network game only holds the angler back once).
void CheckInNearby();
// Frames the angler is still held at the point; counts down one a call.
bool CheckInHoldsTheAngler();
// A map trip to (x, y) of a section, downstream: true when it reaches the check-in point, which
// then starts (or, in a network game, says why not); the trip is not made.
bool MapTripReachesCheckIn(int section, int32_t x, int32_t y);
