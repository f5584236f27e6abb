// The lure in the water: where the cast puts it and how loudly, how it sinks, rises and dives by
// kind and line, how it drifts with the current, how the retrieve brings it to the rod tip and
// what it does that a fish can see (its action bits). The model and its units are written down
// in docs/lure-motion.md.
//
// Positions are river (world) pixels; depth is in the depth units of the river (about an inch
// each), kept also x 256; speeds are pixels per frame; the current is the world's current
// vector (1/16 pixel per frame).
#pragma once

#include <cstdint>

#include "fishing/lure_state.h"
#include "toolbox/core/tb_types.h"

struct FishRecord;

// Bit 0 of LureState::action: the lure moves through the water fast enough for its blade, lip,
// tail or hackle to work.
constexpr uint16_t kLureWorking = 1;

// Frames a splash value lasts before it falls by one.
constexpr int kSplashFadeFrames = 3;

// What moves the lure this frame: gathered from the cast and the fight by LureStep(), given
// directly by tests.
struct LurePull {
  TBPoint rodTip;            // world pixels
  int lineOut = 0;           // pixels of line between rod tip and lure
  int reelRate = 0;          // pixels of line the reel takes in this frame
  int extraTension = 0;      // the fight's pull carried to the lure
  bool sinkTipLine = false;  // the fly rod's line sinks at its tip
  const FishRecord* hooked = nullptr;  // while a fish is on, the lure goes where it goes
  int extraLength = 0;       // line hanging from the rod tip to the water, not reaching out
};

// The current at a river point in world terms (1/16 pixel per frame): the world answers in the
// shown fishing view's turn, and this turns it back.
void WorldCurrentAt(int32_t x, int32_t y, int& dx, int& dy);

// The cast states in which the lure lies in the water (the landing and everything after it).
bool CastHasLureInWater(int castState);

// The disturbance of the lure's entry: a fly lands softly (1 .. 3), a lure louder the harder it
// is thrown and the bigger it is (3 .. 7; 4 and more spooks fish near it).
int LandingSplash(const LureState& lure, int power, int powerMaximum);
// The lure enters the water at a point (world pixels) with a splash.
void LandLure(LureState& lure, TBPoint at, int splash);
// Out of the water (the line is in, or the lure was changed on a line that is out).
void LiftLure(LureState& lure);

// The deepest the lure may go this frame (whole depth units) over water of waterDepth, with
// bottomReading the depth sounder's bottom under it (drift baits ride above it).
int LureDepthLimit(const LureState& lure, int waterDepth, int bottomReading, bool sinkTipLine);

// One frame of the lure in the water (nothing while it is out): drift, reel, sink or rise,
// the depth limits, speed, water speed, action and the splash fading. Reads the depth and the
// current through the world seam (world/world_seam.h).
void MoveLure(LureState& lure, const LurePull& pull);

// The game's frame: lands the lure when the cast put it in the water, moves it while the line
// is out and lifts it when the line is in. Reads the cast (fishing/casting_game.h), the fight
// (fishing/fight_state.h) and the fishing view.
void LureStep();
