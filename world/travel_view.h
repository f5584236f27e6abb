// The travelling view: the river seen from above at half scale, the boat paddled and drifting
// with the current, the wading angler walking, the cost in game time of each screen passed.
#pragma once

#include <cstdint>

// Turning keys repeat at most this often.
constexpr uint32_t kTurnRepeatMs = 62;
// A clicked target keeps this far from the view's edges (view pixels).
constexpr int kTargetEdge = 96;
// On river 2, section 0, no target above this line.
constexpr int kClosedRiver = 2;
constexpr int32_t kClosedReachY = 54601;

// From the fishing view (or the map) into the travelling view; false without a play window.
bool EnterTravelView();
// Back to the fishing view at the angler's place when it may stop there, else the blocked
// message. True when the fishing view is shown.
bool StopToFish();
// The travelling view's frame: keys, paddle, current, clicks, the screen cost, the drawing.
void TravellingStep();
// The view's picture for the frame, at half scale, into the play window's buffer.
void DrawTravelView();
// The travelling view's world window and picture are dropped.
void CloseTravelView();

// The keys of a frame as requests: -1, 0 or +1.
struct TravelKeys {
  int turn = 0;
  int move = 0;
};
// Left, Home, End turn left; Right, PgUp, PgDn turn right; Up, Home, PgUp forward; Down, End,
// PgDn back. `held(vk)` says whether a key is down.
TravelKeys ReadTravelKeys(bool (*held)(int key));

// The boat's stroke for a turn request and the frame: turning strokes run 7 a frame, paddling
// max(3, speed / 256); a finished turning stroke turns the heading one of 16 steps.
void StrokeStep(struct AnglerState& angler);
// Frames in a stroke of the boat animations (each of the 3 frame ranges of a heading).
constexpr int kStrokeFrames = 4;
// The boat animation's frame for the angler's heading and stroke: 16 headings x 3 ranges
// (0 gliding, 1 stroke toward the right, 2 toward the left) x kStrokeFrames.
int BoatFrame(const struct AnglerState& angler);
// The walker's frame: 8 headings x kStrokeFrames steps.
int WalkerFrame(int heading, int step);
